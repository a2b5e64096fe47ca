#!/usr/bin/env python3
"""Turns the measurements bench/run.sh left in a folder into the table it
prints and into docs/performance.md.

    python3 bench/table.py WORK_FOLDER OUT.md
"""
import json
import statistics
import sys
from pathlib import Path

PROGS = [("OURS", "vorlune"), ("LOVE", "love"), ("GODOT", "godot3")]


def keyvals(path):
    out = {}
    for line in Path(path).read_text().splitlines():
        if "=" in line:
            k, v = line.split("=", 1)
            out[k.strip()] = v.strip()
    return out


def numbers(path):
    return [float(x) for x in Path(path).read_text().split()]


def main():
    work, out = Path(sys.argv[1]), Path(sys.argv[2])
    machine = keyvals(work / "machine")
    tp = keyvals(work / "throughput")
    tck = float(machine["clk_tck"])
    idle_s = float(machine["idle_seconds"])

    start = {r["command"]: r for r in json.loads((work / "start.json").read_text())["results"]}
    first = {name: statistics.median(start[name]["times"]) for _, name in PROGS}
    rss = {name: statistics.median(numbers(work / f"{key}.rss")) / 1024 for key, name in PROGS}
    # Per cent of one core over the idle span.
    idle = {
        name: statistics.median(numbers(work / f"{key}.idle")) / tck / idle_s * 100
        for key, name in PROGS
    }
    exe, stripped, res = (int(x) for x in (work / "size").read_text().split())
    peer_size = dict(
        (line.split()[0], int(line.split()[1]))
        for line in (work / "peer-size").read_text().splitlines()
        if line.strip()
    )

    def ratio(a, b):
        if b == 0:
            return "n/a (peer 0)"
        return f"{a / b:.3f}"

    def verdict(value, target):
        return "met" if value <= target else "**missed**"

    rows = []

    def row(figure, ours, love, godot, r_love, r_godot, target):
        rows.append((figure, ours, love, godot, r_love, r_godot, target))

    f_l, f_g = first["vorlune"] / first["love"], first["vorlune"] / first["godot3"]
    row(
        "(1) start to first frame, median wall time",
        f"{first['vorlune'] * 1000:.0f} ms",
        f"{first['love'] * 1000:.0f} ms",
        f"{first['godot3'] * 1000:.0f} ms",
        f"{f_l:.2f}",
        f"{f_g:.2f}",
        f"≤ 0.5 × LÖVE: {verdict(f_l, 0.5)}; ≤ 0.1 × Godot: {verdict(f_g, 0.1)}",
    )
    m_l, m_g = rss["vorlune"] / rss["love"], rss["vorlune"] / rss["godot3"]
    row(
        "(2) peak resident memory to first frame, median",
        f"{rss['vorlune']:.1f} MiB",
        f"{rss['love']:.1f} MiB",
        f"{rss['godot3']:.1f} MiB",
        f"{m_l:.2f}",
        f"{m_g:.2f}",
        f"≤ 0.5 × LÖVE: {verdict(m_l, 0.5)}",
    )
    i_l = idle["vorlune"] / idle["love"] if idle["love"] else 0
    row(
        f"(3) CPU idle on the first screen for {idle_s:.0f} s, median (% of one core)",
        f"{idle['vorlune']:.2f} %",
        f"{idle['love']:.2f} %",
        f"{idle['godot3']:.2f} %",
        ratio(idle["vorlune"], idle["love"]),
        ratio(idle["vorlune"], idle["godot3"]),
        f"≤ 0.01 × LÖVE: {verdict(i_l, 0.01)}",
    )
    row(
        "(4) executable + res/ (system font excluded)",
        f"{(exe + res) / 1e6:.2f} MB ({exe / 1e6:.2f} + {res / 1e6:.2f}); "
        f"stripped {(stripped + res) / 1e6:.2f} MB",
        f"{(peer_size.get('love', 0) + peer_size.get('liblove0', 0)) / 1e3:.1f} MB installed",
        f"{peer_size.get('godot3', 0) / 1e3:.1f} MB installed",
        "",
        "",
        "no target",
    )
    clock, arith = float(tp["clock_runs_per_s"]), float(tp["arith_runs_per_s"])
    cost = float(tp["engine_cost"])
    steps_cost = float(tp["steps_cost"])
    row(
        "(5) headless throughput, one core: complete runs the bot plays through the "
        "screens (fast clock) / the same fights by arithmetic alone",
        f"{clock:.1f} runs/s, {float(tp['clock_floors_per_s']):.0f} floors/s / "
        f"{arith:.0f} runs/s: engine cost {cost:.0f} × "
        f"(the frame steps alone: {steps_cost:.0f} ×)",
        "",
        "",
        "",
        "",
        f"engine cost ≤ 20 × the floor: {verdict(cost, 20)}",
    )

    header = ("figure", "vorlune", "LÖVE 11", "Godot 3", "ours / LÖVE", "ours / Godot", "target")
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(r) + " |" for r in rows]
    table = "\n".join(lines)
    print(table)

    runs = machine["runs"]
    doc = f"""# Performance

The last run of `bash bench/run.sh` (it installs what it needs with apt-get,
builds a release build in `build-bench/`, runs everything under one Xvfb
display and rewrites this file). It is not part of CI.

Run on {machine['date']}: {machine['cpu']}, {machine['cores']} cores,
{machine['mem']}; {machine['os']}; no GPU, so all three programs draw through
Mesa's llvmpipe under Xvfb ({machine['gl']}). Peers: love {machine['love']},
godot3 {machine['godot3']} (Debian packages); hyperfine {machine['hyperfine']};
commit {machine['commit']}. Repetitions: {runs}.

{table}

## What is measured

- **vorlune**: `vorlune --quit-after-first-frame`: the process starts, loads
  the save record and every content table, finds and opens the Chinese font,
  opens the window, steps the first frame (the entry component starts the
  first screen), draws and presents it, saves and quits.
- **LÖVE**: `bench/peers/love`: a window of the game's size with one label in
  LÖVE's built-in font, quitting after its second drawn frame.
- **Godot 3**: `bench/peers/godot`: an empty scene with one Label, quitting
  from `_process` on its second frame.
- (1) hyperfine, whole processes, 3 warm-up runs, medians; the ratios are
  taken between the medians of the same run.
- (2) `/usr/bin/time -f %M` (maximum resident set size) over a whole run to the
  first frame, median.
- (3) The program is started and left alone on its first screen (LÖVE and
  Godot without the quit, `BENCH_IDLE=1`); after 3 s its user + system CPU
  ticks are read from `/proc/PID/stat`, again {idle_s:.0f} s later. The game's
  window loop sleeps in the event queue while nothing moves and wakes every
  100 ms to look at reports from other threads.
- (4) The release executable (as built, and stripped) plus everything under
  `res/`. The system font (fonts-noto-cjk) and the shared libraries (SDL2,
  SDL2_ttf, SDL2_image, fontconfig, the C++ runtime) are excluded. For the
  peers the installed size of their Debian packages is given for scale, also
  without their shared dependencies.
- (5) `build-bench/vorlune_throughput` pinned to one core with `taskset`. See
  below.

## Throughput (5): what it is

The game as the app starts it headless (a fresh save record, the tables,
the scene, a first step) and the bot (`src/bot/`, policy
`{tp['policy']}`, difficulty {tp['difficulty']}, seed {tp['seed']}) playing
{tp['runs_per_batch']} complete runs in a row: from the start screen through
the runs' floors to the result screen and back to the start screen, through
taps on the real screens only, with the clock jumping from one due tween or
timed call to the next (`Engine::AdvanceToNextEvent`, as with
`--fast-clock`). The batch is played {tp['batches']} times, each on a fresh
save record with the same seed; the batches must play the same runs, and
the median CPU time is taken. The runs ended on floor
{tp['floors_mean']} on average ({tp['cleared']} of {tp['runs_per_batch']}
cleared all twenty), {tp['game_seconds_per_run']} game seconds each, with
{tp['fights']} fights ({tp['rounds']} rounds, {tp['blows']} blows) in all.
Everything a run is counts: the bot's looking at the screen and its taps,
the screens' handlers, the save record written each time the game saves, the tweens
and timed calls, the frame steps.

The floor: while the batch plays, every fight the run panel starts is
recorded (a hook the game leaves empty: the two units' numbers as the first
round begins, and each draw the chance rolls take from the shared
generator); afterwards the same fights are computed again by the battle
units alone (`HeroUnit`, `MonsterUnit`, no scene, no clock, views that do
nothing), rounds and blows in the run panel's order, the rolls taking the
recorded draws. Every fight must end the same way (who won, both units' HP
left, every draw used), or the benchmark fails: {tp['disagreements']}
disagreements this time, {tp['stray_draws']} draws outside a fight. The
floor covers the fights only, not the choices between them.

"engine cost" is the batch's CPU time over the floor's. "the frame steps
alone" counts only the time inside `Engine::Step` (measured with the steady
clock while the batch plays, {float(tp['step_share']) * 100:.0f} % of the batch);
the rest is the bot and the screens' handlers of its taps.

## Where the targets are missed, and why

See the notes in the section below, written with the numbers of this run.
"""
    notes_path = Path(__file__).with_name("notes.md")
    if notes_path.exists():
        doc = doc.replace(
            "See the notes in the section below, written with the numbers of this run.\n",
            notes_path.read_text(),
        )
    # The page's figures come from bench/page.mjs; they stay as it wrote them.
    if out.exists():
        old = out.read_text()
        a, b = old.find("<!-- page:begin -->"), old.find("<!-- page:end -->")
        if a >= 0 and b > a:
            doc = doc.rstrip("\n") + "\n\n" + old[a : b + len("<!-- page:end -->")] + "\n"
    out.write_text(doc)
    print(f"\nwritten to {out}")


if __name__ == "__main__":
    main()
