#!/usr/bin/env python3
"""Start-up, memory and idle of the game beside its peers, measured fairly.

    python3 bench/startup.py WORK_FOLDER PROGRAMS.json

PROGRAMS.json maps a name to {"argv": [...], "env": {...}, "fresh_dir": PATH
or null}. bench/run.sh writes it. What "fair" means here:

- Programs take turns run by run (one round runs each once, in an order that
  rotates from round to round), so a change in the machine's load falls on
  all of them alike instead of on whichever ran during it.
- Ratios are medians of the ratios within each round, not ratios of medians
  taken at different times.
- Wall time and CPU time (user + system of the child, from wait4) are both
  kept; CPU time moves far less with the machine's load.
- Peak memory is the child's maximum resident set (wait4), from the same runs.
- Idle CPU is read from the nanosecond counters of /proc/PID/task/*/schedstat,
  not from 10 ms ticks.

A program with "fresh_dir" gets that folder emptied before every run (the
cold start: no font cache, no save record).

Writes WORK_FOLDER/startup.json.
"""

import json
import os
import shutil
import statistics
import subprocess
import sys
import time
from pathlib import Path

RUNS = int(os.environ.get("RUNS", "20"))
WARMUP = int(os.environ.get("WARMUP", "2"))
IDLE_RUNS = int(os.environ.get("IDLE_RUNS", "3"))
IDLE_SECONDS = float(os.environ.get("IDLE_SECONDS", "10"))
IDLE_SETTLE = 3.0


def run_once(prog):
    if prog.get("fresh_dir"):
        shutil.rmtree(prog["fresh_dir"], ignore_errors=True)
    env = dict(os.environ, **prog.get("env", {}))
    t0 = time.perf_counter()
    p = subprocess.Popen(prog["argv"], env=env, stdin=subprocess.DEVNULL,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, ru = os.wait4(p.pid, 0)
    wall = time.perf_counter() - t0
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit(f"startup: {' '.join(prog['argv'])} exited with {os.waitstatus_to_exitcode(status)}")
    return {"wall": wall, "cpu": ru.ru_utime + ru.ru_stime, "rss_kib": ru.ru_maxrss}


def cpu_ns(pid):
    total = 0
    for task in Path(f"/proc/{pid}/task").iterdir():
        try:
            total += int((task / "schedstat").read_text().split()[0])
        except (OSError, ValueError, IndexError):
            pass  # a thread that ended between the listing and the read
    return total


def idle_once(prog):
    if prog.get("fresh_dir"):
        shutil.rmtree(prog["fresh_dir"], ignore_errors=True)
    env = dict(os.environ, **prog.get("env", {}), BENCH_IDLE="1")
    argv = prog.get("idle_argv", prog["argv"])
    p = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(IDLE_SETTLE)
        if p.poll() is not None:
            raise SystemExit(f"startup: {' '.join(argv)} quit while it should idle")
        n0, t0 = cpu_ns(p.pid), time.perf_counter()
        time.sleep(IDLE_SECONDS)
        n1, t1 = cpu_ns(p.pid), time.perf_counter()
    finally:
        p.terminate()
        try:
            p.wait(timeout=5)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()
    return (n1 - n0) / 1e9 / (t1 - t0)  # share of one core


def main():
    work = Path(sys.argv[1])
    progs = json.loads(Path(sys.argv[2]).read_text())
    names = list(progs)
    for name in names:
        for _ in range(WARMUP):
            run_once(progs[name])
    rounds = []
    for r in range(RUNS):
        order = names[r % len(names):] + names[:r % len(names)]
        rounds.append({name: run_once(progs[name]) for name in order})
        print(f"  round {r + 1}/{RUNS}: " + ", ".join(
            f"{n} {rounds[-1][n]['wall'] * 1000:.0f} ms" for n in names), file=sys.stderr, flush=True)
    idle = {name: [] for name in names if progs[name].get("idle", True)}
    for _ in range(IDLE_RUNS):
        for name in idle:
            idle[name].append(idle_once(progs[name]))

    def med(name, key):
        return statistics.median(r[name][key] for r in rounds)

    def ratio(a, b, key):
        return statistics.median(r[a][key] / r[b][key] for r in rounds if r[b][key] > 0)

    out = {
        "runs": RUNS, "idle_runs": IDLE_RUNS, "idle_seconds": IDLE_SECONDS,
        "programs": {
            name: {
                "wall": med(name, "wall"), "cpu": med(name, "cpu"),
                "wall_p10": sorted(r[name]["wall"] for r in rounds)[len(rounds) // 10],
                "wall_p90": sorted(r[name]["wall"] for r in rounds)[min(len(rounds) - 1, len(rounds) * 9 // 10)],
                "rss_mib": statistics.median(r[name]["rss_kib"] for r in rounds) / 1024,
                "idle_share": statistics.median(idle[name]) if idle.get(name) else None,
            } for name in names
        },
        "ratios": {
            f"{a}/{b}": {"wall": ratio(a, b, "wall"), "cpu": ratio(a, b, "cpu")}
            for a in names for b in names if a != b
        },
        "rounds": rounds,
    }
    (work / "startup.json").write_text(json.dumps(out, indent=1))


if __name__ == "__main__":
    main()
