#!/usr/bin/env python3
"""Turns the measurements bench/run.sh left in a folder into the table it
prints and into docs/performance.md.

    python3 bench/table.py WORK_FOLDER OUT.md
"""
import json
import statistics
import sys
from pathlib import Path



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

    su = json.loads((work / "startup.json").read_text())
    P, R = su["programs"], su["ratios"]
    idle_s = su["idle_seconds"]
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

    def ms(name):
        return f"{P[name]['wall'] * 1000:.0f} ms (CPU {P[name]['cpu'] * 1000:.0f} ms)"

    def rr(a, b):
        x = R[f"{a}/{b}"]
        return x["wall"], f"{x['wall']:.2f} (CPU {x['cpu']:.2f})"

    fl, fl_s = rr("vorlune", "floor")
    lo, lo_s = rr("vorlune", "love")
    go, go_s = rr("vorlune", "godot3")
    co, co_s = rr("vorlune-cold", "floor")
    gl_l, gl_s = rr("vorlune-gl", "love")
    row("(1) start to first frame, median wall (CPU)", ms("vorlune"), ms("love"), ms("godot3"), lo_s, go_s,
        f"≤ 0.5 × LÖVE: {verdict(lo, 0.5)}")
    row("(1a) the same, bare-SDL floor: window + CJK label + background", ms("floor"), "", "",
        f"ours / floor {fl_s}", "", f"≤ 1.05 × floor: {verdict(fl, 1.05)}")
    row("(1b) cold start: no font cache, no save record", ms("vorlune-cold"), "", "",
        f"cold / floor {co_s}", "", f"≤ 1.3 × floor: {verdict(co, 1.3)}")
    row("(1c) ours through SDL's opengl renderer (llvmpipe), like the peers", ms("vorlune-gl"), "", "",
        gl_s, "", "no target")
    rss = {k: P[k]["rss_mib"] for k in P}
    m_l, m_g = rss["vorlune"] / rss["love"], rss["vorlune"] / rss["godot3"]
    row(
        "(2) peak resident memory to first frame, median",
        f"{rss['vorlune']:.1f} MiB (floor {rss['floor']:.1f}, opengl {rss['vorlune-gl']:.1f})",
        f"{rss['love']:.1f} MiB",
        f"{rss['godot3']:.1f} MiB",
        f"{m_l:.2f}",
        f"{m_g:.2f}",
        f"≤ 0.5 × LÖVE: {verdict(m_l, 0.5)}",
    )
    idle = {k: (P[k]["idle_share"] or 0) * 100 for k in P}
    i_l = idle["vorlune"] / idle["love"] if idle["love"] else 0
    row(
        f"(3) CPU idle on the first screen for {idle_s:.0f} s, median (% of one core)",
        f"{idle['vorlune']:.3f} % (floor {idle['floor']:.3f} %)",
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
    doc = f"""The last run of `bash bench/run.sh` (it installs what it needs with apt-get,
builds a release build in `build-bench/`, runs everything under one Xvfb
display and rewrites this section). It is not part of CI.

Run on {machine['date']}: {machine['cpu']}, {machine['cores']} cores,
{machine['mem']}; {machine['os']}; no GPU: GL programs draw through
{machine['gl']} under Xvfb. Peers: love {machine['love']}, godot3
{machine['godot3']} (Debian packages); commit {machine['commit']}; CJK face
{machine['font']}. {runs} rounds.

{table}

## What is measured

- **vorlune**: `vorlune --quit-after-first-frame` with a kept save folder:
  the process starts, loads the save record and every content table, opens
  the Chinese face (from the font cache beside the save record), opens the
  window, steps the first frame, draws and presents it, saves and quits. On
  a machine without a GPU render node it draws through SDL's software
  renderer; **vorlune-gl** is the same with `SDL_RENDER_DRIVER=opengl`
  (llvmpipe, as the peers draw). **vorlune-cold** starts every run with an
  empty save folder: no font cache, no save record.
- **floor** (`bench/floor/floor.c`, built by the bench): the least a program
  can do for the same first frame: a window of the size the game picks,
  the game's 720 × 1280 background decoded with SDL_image, one Chinese
  label in the same CJK face through SDL_ttf, one present, quit; the same
  renderer choice as the game.
- **LÖVE** (`bench/peers/love`) and **Godot 3** (`bench/peers/godot`): one
  Chinese label in the same CJK face file; both quit once their first frame
  is presented, as the game does.
- (1) `bench/startup.py`: the programs take turns run by run, in an order
  that rotates every round, after two warm-up runs each; wall time from
  fork to exit and the child's CPU time (user + system, from `wait4`). Each
  ratio is the median of the ratios within a round, so that a change in the
  machine's load falls on both sides of it.
- (2) The child's maximum resident set (`wait4`), median over the same runs.
- (3) The program is started and left alone on its first screen (the peers
  and the floor with `BENCH_IDLE=1`: LÖVE in its own main loop, Godot in
  its own); after 3 s the nanosecond CPU counters of all its threads
  (`/proc/PID/task/*/schedstat`) are read, again {idle_s:.0f} s later.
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
    # The bench owns its section only: other measurements (the page, the
    # build, sound) keep theirs in the same file.
    begin, end = "<!-- bench/run.sh: begin -->", "<!-- bench/run.sh: end -->"
    block = f"{begin}\n{doc.rstrip()}\n{end}"
    old = out.read_text() if out.exists() else "# Performance\n"
    if begin in old and end in old:
        new = old[:old.index(begin)] + block + old[old.index(end) + len(end):]
    else:
        new = old.rstrip() + "\n\n" + block + "\n"
    out.write_text(new)
    print(f"\nwritten to {out}")


if __name__ == "__main__":
    main()
