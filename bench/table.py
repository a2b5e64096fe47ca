#!/usr/bin/env python3
"""Turns the measurements bench/run.sh left in a folder into the table it
prints and into docs/performance.md.

    python3 bench/table.py WORK_FOLDER OUT.md
"""
import json
import re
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

    old = out.read_text() if out.exists() else "# Performance\n"
    engine_only = not (work / "startup.json").exists()
    rows = []

    def row(figure, ours, love, godot, r_love, r_godot, target):
        rows.append((figure, ours, love, godot, r_love, r_godot, target))

    def verdict(value, target):
        return "met" if value <= target else "**missed**"

    if engine_only:
        # ENGINE_ONLY=1: rows (1)-(4) stay as the last full run measured
        # them (they need a quiet machine), and say so.
        kept = [l for l in old.splitlines() if l.startswith(("| (1", "| (2", "| (3", "| (4"))]
        if not kept:
            sys.exit("table.py: no start-up rows to keep; run the whole bench")
        lines = old.splitlines()
        at = next((i for i, l in enumerate(lines) if l.startswith(("Run on ", "> Run on "))), None)
        earlier = ""
        if at is not None:
            para = []
            for l in lines[at:]:
                if not l.strip() or l.startswith("|"):
                    break
                para.append(l.removeprefix("> "))
            earlier = " ".join(para)
        rows += [tuple(c.strip() for c in l.strip("|").split("|")) for l in kept]
        idle = re.search(r"for (\d+) s", next((l for l in kept if l.startswith("| (3")), ""))
        idle_s = float(idle.group(1)) if idle else float(machine.get("idle_seconds", 5))
    else:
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
    clock = float(tp["clock_runs_per_s"])
    step_us, other_us = float(tp["us_per_fight_step"]), float(tp["us_per_other_step"])
    fight_us = float(tp["us_per_fight"])
    save_share, step_share = float(tp["save_share"]), float(tp["step_share"])
    row("(5a) CPU per `Engine::Step` mid-fight, 1/60 s steps, no renderer",
        f"{step_us:.1f} µs ({step_us / 16667 * 100:.3f} % of a 60 fps frame; outside fights {other_us:.1f} µs)",
        "", "", "", "", f"≤ 50 µs: {verdict(step_us, 50)}")
    writes = float(tp.get("writes_per_fight", "nan"))
    write_us = float(tp.get("us_per_write", "nan"))
    row("(5b) scene CPU per fight, fast clock, a player's taps only",
        f"{fight_us:.0f} µs, {float(tp['advances_per_fight']):.0f} clock advances a fight"
        + (f", {float(tp['us_in_fight']):.0f} µs of it while the fight is on (the rest: the result, "
           f"下一层, a new run)" if "us_in_fight" in tp else "")
        + f"; "
        f"{writes:.2f} record writes a fight at {write_us:.0f} µs each, "
        f"so {fight_us - writes * write_us:.0f} µs without them"
        + (f" ({float(tp['us_per_fight_in_memory']):.0f} µs with the save folder in memory)"
           if "us_per_fight_in_memory" in tp else ""),
        "", "", "", "", f"≤ 20 µs: {verdict(fight_us, 20)}")
    kernel_us = float(tp.get("us_per_write_kernel", "nan"))
    runs_in_memory = float(tp.get("clock_runs_per_s_in_memory", "nan"))
    row("(5c) bot soak: complete runs through the screens, one core",
        f"{clock:.1f} runs/s; the record's writes {save_share * 100:.0f} % ({tp['saves_per_run']} a run at "
        f"{write_us:.0f} µs, {kernel_us:.0f} µs of it in the kernel's syncs and swap; most inside the "
        f"engine's steps, which are {step_share * 100:.0f} % in all); outside the steps the bot's "
        f"looking and the handlers of its taps. With the save folder in memory: {runs_in_memory:.1f} runs/s",
        "", "", "", "", f"≥ 150 runs/s: {verdict(-clock, -150)}"
        + (f" (in memory: {verdict(-runs_in_memory, -150)})" if runs_in_memory == runs_in_memory else ""))
    header = ("figure", "vorlune", "LÖVE 11", "Godot 3", "ours / LÖVE", "ours / Godot", "target")
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(r) + " |" for r in rows]
    table = "\n".join(lines)
    print(table)

    runs = machine["runs"]
    if engine_only:
        when = (f"Rows (5) run on {machine['date']}: {machine['cpu']}, {machine['cores']} cores, "
                f"{machine['mem']}; {machine['os']}; commit {machine['commit']} "
                f"(`ENGINE_ONLY=1 bash bench/run.sh`). Rows (1)–(4) are kept from the last whole "
                f"run, which said:\n\n> {earlier}")
    else:
        when = f"""Run on {machine['date']}: {machine['cpu']}, {machine['cores']} cores,
{machine['mem']}; {machine['os']}; no GPU: GL programs draw through
{machine['gl']} under Xvfb. Peers: love {machine['love']}, godot3
{machine['godot3']} (Debian packages); commit {machine['commit']}; CJK face
{machine['font']}. {runs} rounds."""
    doc = f"""The last run of `bash bench/run.sh` (it installs what it needs with apt-get,
builds a release build in `build-bench/`, runs everything under one Xvfb
display and rewrites this section). It is not part of CI.

{when}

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

## The engine's own figures (5a, 5b) and the soak (5c)

- (5a) The game as the app starts it headless (a fresh save record, the
  tables, the scene), and a player who taps only what a run needs to go on
  (开始游戏, the easiest difficulty, 下一层, the result's close) — not the bot,
  whose looking at labels would be measured with it. The engine steps at a
  fixed 1/60 s; each step's CPU is read from the thread's clock, and the
  steps taken while a fight is on are averaged (3000 of them, the median of
  {tp['batches']} such runs). No renderer: the drawing is the window's and
  the page's and is measured there.
- (5b) The same player on the fast clock (`Engine::AdvanceToNextEvent`, the
  clock jumping from one due tween or timed call to the next): the thread's
  CPU over 300 fights, divided by the fights; "clock advances" are the
  jumps a fight takes, the blows' tweens and timed calls among them. "While
  the fight is on" is the CPU from the step that starts a fight to the one
  that ends it (the clock is read there only). "Without them" takes off the
  writes at the soak's time for one; the same fights are also played with
  the save folder in memory (`/dev/shm`), where a synced write costs
  little.
- (5c) The bot (`src/bot/`, policy `{tp['policy']}`, difficulty
  {tp['difficulty']}, seed {tp['seed']}) playing {tp['runs_per_batch']}
  complete runs in a row through the real screens, {tp['batches']} times on
  fresh save records; the batches must play the same runs, the median CPU
  time is taken. The runs ended on floor {tp['floors_mean']} on average
  ({tp['cleared']} of {tp['runs_per_batch']} cleared all twenty),
  {tp['game_seconds_per_run']} game seconds each, {tp['saves_per_run']}
  records written a run. "inside the engine's steps" is the steady-clock
  time in `Engine::Step`; "the record's writes" are the CPU of one write
  (the last record written again into a folder of its own, timed alone)
  times the writes the run made; most are `SaveSoon`'s, made inside a
  step; their kernel part is the thread's system time over 2000 such
  writes (the kernel splits user and system time by its clock ticks). Outside the steps: the bot's looking and the screens' handlers
  of its taps. The same batches are played once more with the save folder
  in memory.
- The fights of (5c) are also computed again by the battle units alone from
  recorded numbers and draws: every fight must end the same way, or the
  benchmark fails ({tp['disagreements']} disagreements this time,
  {tp['stray_draws']} draws outside a fight). This is a check of the rules'
  independence from the scene, no longer a figure: a ratio of whole bot
  runs to bare arithmetic measures the bot as much as the engine.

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
    if begin in old and end in old:
        new = old[:old.index(begin)] + block + old[old.index(end) + len(end):]
    else:
        new = old.rstrip() + "\n\n" + block + "\n"
    out.write_text(new)
    print(f"\nwritten to {out}")


if __name__ == "__main__":
    main()
