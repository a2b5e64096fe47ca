#!/usr/bin/env python3
"""The sounds measured: sizes, levels, loop seams, and what sound costs the
window (start-up to the first frame and idle CPU with the music playing).

    python3 bench/sound.py WORK_FOLDER VORLUNE_BINARY     (bench/sound.sh runs it)

Levels and seams are read from the shipped Ogg Opus files decoded back to
48 kHz WAV by opusdec, so they are what the game plays, codec and all:

- peak and RMS of every sound, in dBFS; a peak at 0 dBFS would be clipping;
- a loop's seam: the step from its last sample to its first, beside the
  steps between neighbouring samples anywhere inside it (the 99.9th
  percentile and the largest). A seam no bigger than the steps inside is
  not heard as a click.

Frames: the window's own count of what it presented over a span of seconds
after it opened (--count-frames-from), in one run: on the idle start screen
it must be 0 once it is at rest, music or not; its opening and a fight beside
it show what moving costs.

Start-up and idle run bench/startup.py on the same binary three ways: no
sound device (SDL's audio driver set to one that does not exist), a device
(SDL's "disk" driver writing to /dev/null, so its thread really mixes), and
a device with the music switched off.

Writes WORK_FOLDER/sound.json and prints the section for docs/performance.md.
"""

import array
import gzip
import json
import math
import os
import re
import subprocess
import sys
import time
import wave
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SOUNDS = ROOT / "res" / "Sounds"


def decode(ogg, out):
    subprocess.run(["opusdec", "--quiet", "--rate", "48000", str(ogg), str(out)], check=True)
    with wave.open(str(out)) as w:
        a = array.array("h", w.readframes(w.getnframes()))
        ch = w.getnchannels()
    if ch == 2:
        a = a[0::2]
    return [x / 32768.0 for x in a]


def db(x):
    return 20 * math.log10(x) if x > 0 else float("-inf")


def levels(work):
    rows = []
    for ogg in sorted(SOUNDS.glob("*.ogg")):
        s = decode(ogg, work / (ogg.stem + ".wav"))
        peak = max(abs(x) for x in s)
        rms = math.sqrt(sum(x * x for x in s) / len(s))
        row = {"name": ogg.stem, "bytes": ogg.stat().st_size, "seconds": len(s) / 48000,
               "peak_db": db(peak), "rms_db": db(rms)}
        if ogg.stem.startswith("music_"):
            steps = sorted(abs(s[i] - s[i - 1]) for i in range(1, len(s)))
            row["seam"] = abs(s[0] - s[-1])
            row["step_p999"] = steps[int(len(steps) * 0.999)]
            row["step_max"] = steps[-1]
        rows.append(row)
    return rows


def sizes():
    files = sorted(SOUNDS.glob("*.ogg"))
    raw = sum(f.stat().st_size for f in files)
    packed = b"".join(f.read_bytes() for f in files)
    return {"files": len(files), "bytes": raw, "gzip_bytes": len(gzip.compress(packed, 9))}


def costs(work, binary):
    save = lambda name: str(work / name)
    def prog(name, env, settings=None):
        d = work / name
        d.mkdir(exist_ok=True)
        if settings is not None:
            (d / "settings.json").write_text(json.dumps(settings))
        return {"argv": [binary, "--quit-after-first-frame", "--save-dir", str(d)],
                "idle_argv": [binary, "--window", "--save-dir", str(d)], "env": env}
    progs = {
        "no device": prog("none", {"SDL_AUDIODRIVER": "nosuchdriver"}),
        "device": prog("disk", {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": "/dev/null"}),
        "device, music off": prog("quiet", {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": "/dev/null"},
                                  {"music": False}),
    }
    (work / "progs.json").write_text(json.dumps(progs))
    subprocess.run([sys.executable, str(ROOT / "bench" / "startup.py"), str(work), str(work / "progs.json")],
                   check=True)
    return json.loads((work / "startup.json").read_text())


def frames(work, binary):
    """Frames the window presents over a span of seconds after it opens,
    counted by the window itself in one run (--count-frames-from), with the
    share of a core the process used meanwhile: the start screen from 1 s
    to 5 s (the hero's breaths when it opens), the start screen at rest
    from 8 s to 18 s with the music playing and with it off, and the first
    fight of a new run from 1 s to 4 s, while the blows land."""
    sys.path.insert(0, str(ROOT / "bench"))
    from startup import cpu_ns
    cases = (("start screen, opening", 1, 5, [], {}),
             ("start screen, at rest", 8, 18, [], {}),
             ("start screen, at rest, music off", 8, 18, [], {"music": False}),
             ("a new run's first fight", 1, 4, ["--new-run", "1", "--seed", "3"], {}))
    out = {}
    for i, (name, since, until, extra, settings) in enumerate(cases):
        d = work / f"frames-{i}"
        d.mkdir()
        (d / "settings.json").write_text(json.dumps(settings))
        env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE="/dev/null")
        argv = [binary, "--window", "--run-for", str(until), "--count-frames-from", str(since),
                "--save-dir", str(d)] + extra
        t_start = time.perf_counter()
        p = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # CPU inside the counted span, clear of the start-up and the quit.
        time.sleep(since + 0.5)
        n0, t0 = cpu_ns(p.pid), time.perf_counter()
        time.sleep(max(0.0, t_start + until - 0.5 - time.perf_counter()))
        n1, t1 = cpu_ns(p.pid), time.perf_counter()
        if p.wait() != 0:
            raise SystemExit(f"sound: {' '.join(argv)} failed")
        line = [l for l in (d / "vorlune.log").read_text().splitlines() if " frames drawn" in l][-1]
        m = re.search(r"window: (\d+) frames drawn, (\d+) of them after [\d.]+ s, (\d+) frame steps", line)
        out[name] = {"from": since, "to": until, "drawn": int(m[1]), "drawn_in_span": int(m[2]), "steps": int(m[3]),
                     "cpu_share": (n1 - n0) / 1e9 / (t1 - t0)}
    return out


def main():
    work = Path(sys.argv[1])
    binary = sys.argv[2]
    out = {"sizes": sizes(), "levels": levels(work), "costs": costs(work, binary),
           "frames": frames(work, binary)}
    (work / "sound.json").write_text(json.dumps(out, indent=1))
    s, c = out["sizes"], out["costs"]
    p = c["programs"]
    print("<!-- bench/sound.sh: begin -->")
    print("## Sound\n")
    print(f"Measured by `bash bench/sound.sh` ({c['runs']} start-ups each, idle {c['idle_seconds']:.0f} s "
          f"x {c['idle_runs']}; under Xvfb, no sound server on this machine: \"device\" is SDL's disk "
          "driver writing to /dev/null, whose thread mixes in real time like a sound card's).\n")
    print("| | no device | device | device, music off |")
    print("|---|---|---|---|")
    print("| start-up to the first frame, median wall (ms) | " + " | ".join(
        f"{p[n]['wall'] * 1000:.0f}" for n in ("no device", "device", "device, music off")) + " |")
    print("| start-up, median CPU (ms) | " + " | ".join(
        f"{p[n]['cpu'] * 1000:.0f}" for n in ("no device", "device", "device, music off")) + " |")
    print("| idle on the start screen (% of one core) | " + " | ".join(
        f"{p[n]['idle_share'] * 100:.2f} %" for n in ("no device", "device", "device, music off")) + " |")
    r = c["ratios"]["device/no device"]
    print(f"\nStart-up with a device / without, median of the per-round ratios: wall {r['wall']:.3f}, "
          f"CPU {r['cpu']:.3f}.\n")
    print("Frames the window presented over a span after it opened, counted by the window in one run each "
          "(the sound device on; CPU: the process's share of a core over the span):\n")
    print("| | span | frames presented | per second | CPU (% of a core) | all presented / frame steps in the run |")
    print("|---|---|---|---|---|---|")
    for name, f in out["frames"].items():
        span = f["to"] - f["from"]
        print(f"| {name} | {f['from']}-{f['to']} s | {f['drawn_in_span']} | {f['drawn_in_span'] / span:.1f} | "
              f"{f['cpu_share'] * 100:.2f} % | {f['drawn']} / {f['steps']} |")
    print()
    print(f"Download: {s['files']} files, {s['bytes'] / 1024:.1f} KiB "
          f"({s['gzip_bytes'] / 1024:.1f} KiB gzipped; Opus does not compress further).\n")
    print("| sound | bytes | seconds | peak (dBFS) | RMS (dBFS) | seam / 99.9 % step / largest step |")
    print("|---|---|---|---|---|---|")
    for row in out["levels"]:
        seam = (f"{row['seam']:.4f} / {row['step_p999']:.4f} / {row['step_max']:.4f}"
                if "seam" in row else "")
        print(f"| {row['name']} | {row['bytes']} | {row['seconds']:.2f} | {row['peak_db']:.1f} | "
              f"{row['rms_db']:.1f} | {seam} |")
    print("<!-- bench/sound.sh: end -->")


if __name__ == "__main__":
    main()
