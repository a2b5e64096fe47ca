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

Frames: the window's own count (its log's last line) after 4 s and after
14 s on the start screen; the difference is what 10 s of idling drew.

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
import subprocess
import sys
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


def frames_while_idle(work, binary):
    """Frames the window draws on the start screen between 4 s and 14 s
    after it opens, with the music playing and with it off."""
    out = {}
    for name, settings in (("music", {}), ("music off", {"music": False})):
        drawn = []
        for seconds in (4, 14):
            d = work / f"frames-{len(out)}-{seconds}"
            d.mkdir()
            (d / "settings.json").write_text(json.dumps(settings))
            env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE="/dev/null")
            subprocess.run([binary, "--window", "--run-for", str(seconds), "--save-dir", str(d)], env=env,
                           check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            log = (d / "vorlune.log").read_text()
            drawn.append(int(log.split(" frames drawn")[0].rsplit("window: ", 1)[1]))
        out[name] = drawn[1] - drawn[0]
    return out


def main():
    work = Path(sys.argv[1])
    binary = sys.argv[2]
    out = {"sizes": sizes(), "levels": levels(work), "costs": costs(work, binary),
           "idle_frames": frames_while_idle(work, binary)}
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
    f = out["idle_frames"]
    print(f"| frames drawn on the start screen from 4 s to 14 s | | {f['music']} | {f['music off']} |")
    r = c["ratios"]["device/no device"]
    print(f"\nStart-up with a device / without, median of the per-round ratios: wall {r['wall']:.3f}, "
          f"CPU {r['cpu']:.3f}.\n")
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
