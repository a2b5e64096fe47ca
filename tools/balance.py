#!/usr/bin/env python3
"""Plays the game with the bot many times over and writes docs/balance.md.

    python3 tools/balance.py [--build DIR] [--out FILE] [--jobs N] [--quick]

Every run goes through the real screens (`vorlune --bot ...`, headless, on
the fast clock). Three sets of runs:

  campaigns     the careful player on fresh saves, always at the hardest
                difficulty open: how many runs until each difficulty falls,
                and what it had bought by then;
  naive         the player who always goes on, on fresh saves;
  fixed builds  the frugal player (careful in a run, buys nothing) on saves
                prepared with a given hero and talent levels: what a build
                is worth at a difficulty.

Any bot failure (a crash, a broken rule, a stuck screen) fails the command.
"""

import argparse
import concurrent.futures
import datetime
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

RUN_RE = re.compile(
    r"^run (\d+) (\w+) difficulty (\d): (cleared|fell) on floor (\d+), gold earned (\d+) \(left (\d+)\), "
    r"devoured (\d+), sweeps (\d+), wishes (\d+), diamonds \+(-?\d+) -(\d+), (\d+) s$")
DETAIL_RE = re.compile(r"^  hero (\S+) kinds (\S+) bought (.+)$")
PACE_RE = re.compile(r"^  pace(.*) \| devour (\d+) sweep (\d+) full (\d+) hp (-?[\d.]+)$")

HEROES = {1: "无名食客", 2: "铁胃骑士", 3: "嗜血游侠", 4: "影舞者", 5: "贪金商人", 6: "噬渊者"}
TALENTS = ["坚韧之躯", "锋利獠牙", "厚皮老茧", "贪婪之心"]
DIFF = {1: "普通", 2: "困难", 3: "地狱"}
LARVA = "噬星幼虫"


def save_record(hero, talents, passed):
    """A save record between runs: the hero owned and current, talent levels."""
    return {
        "monsterObjIds": [0] * 5, "starNums": [0] * 5, "currHeroId": hero, "floorNum": 0,
        "mapMstDts": [[], []], "cleanMode": 0, "gold": 0, "wishId": 0, "diamond": 0,
        "talLvls": talents, "passDiffNum": passed, "currDiffNum": 0,
        "haveHeros": sorted({1, hero}), "adTimes": 0,
        "saveTime": datetime.date.today().isoformat(),
    }


class Job:
    def __init__(self, kind, label, policy, difficulty, seed, runs, save=None):
        self.kind, self.label, self.policy = kind, label, policy
        self.difficulty, self.seed, self.runs, self.save = difficulty, seed, runs, save
        self.records = []
        self.first_clear = {}
        self.error = None


def play(binary, job, tmp):
    folder = os.path.join(tmp, f"{job.kind}-{job.label}-{job.seed}")
    os.makedirs(folder, exist_ok=True)
    if job.save:
        with open(os.path.join(folder, "save.json"), "w", encoding="utf-8") as f:
            json.dump(job.save, f, ensure_ascii=False)
    cmd = [binary, "--bot", job.policy, "--runs", str(job.runs), "--difficulty", str(job.difficulty),
           "--seed", str(job.seed), "--save-dir", folder]
    p = subprocess.run(cmd, capture_output=True, text=True, stdin=subprocess.DEVNULL)
    last = None
    for line in p.stdout.splitlines():
        m = RUN_RE.match(line)
        if m:
            last = {
                "run": int(m[1]), "difficulty": int(m[3]), "cleared": m[4] == "cleared",
                "floor": int(m[5]), "gold": int(m[6]), "left": int(m[7]), "devoured": int(m[8]), "sweeps": int(m[9]),
                "wishes": int(m[10]), "diamonds": int(m[11]), "spent": int(m[12]), "seconds": int(m[13]),
                "hero": "", "kinds": [], "bought": [],
                "fights": [], "on_devour": 0, "on_sweeps": 0, "full": 0, "hp_end": -1.0,
            }
            job.records.append(last)
            continue
        m = DETAIL_RE.match(line)
        if m and last is not None:
            last["hero"] = m[1]
            last["kinds"] = [] if m[2] == "-" else m[2].split(",")
            last["bought"] = [] if m[3] == "-" else m[3].split(",")
            continue
        m = PACE_RE.match(line)
        if m and last is not None:
            for f in m[1].split():
                floor, rounds, secs = f.split(":")
                last["fights"].append((int(floor), int(rounds), float(secs)))
            last["on_devour"], last["on_sweeps"] = int(m[2]), int(m[3])
            last["full"], last["hp_end"] = int(m[4]), float(m[5])
    if p.returncode != 0 or len(job.records) != job.runs:
        job.error = f"{' '.join(cmd)}\nexit {p.returncode}\n{p.stderr.strip()[-2000:]}"
    return job


def jobs_for(quick):
    seeds = range(1, 4 if quick else 31)
    runs = 25 if quick else 60
    fixed_runs = 8 if quick else 50
    jobs = [Job("campaign", "careful", "careful", 3, s, runs) for s in seeds]
    jobs += [Job("naive", "naive", "naive", 1, s, 10 if quick else 15) for s in range(1, 3 if quick else 11)]
    # Fixed builds: (name, talent levels, difficulties).
    builds = [("bare", [0, 0, 0, 0], [1, 2]), ("lv2", [2, 2, 2, 2], [2, 3]), ("lv5", [5, 5, 5, 5], [3])]
    for hero in HEROES:
        for name, tal, diffs in builds:
            for d in diffs:
                jobs.append(Job("fixed", f"{name}-h{hero}-d{d}", "frugal", d, 100 + hero, fixed_runs,
                                save_record(hero, tal, 3)))
    # One talent raised alone, the free hero, hard: which talent carries a build.
    for i, _ in enumerate(TALENTS):
        tal = [0, 0, 0, 0]
        tal[i] = 5
        jobs.append(Job("talent", f"t{i}", "frugal", 2, 200 + i, fixed_runs, save_record(1, tal, 3)))
    return jobs


def pct(a, b):
    return f"{100 * a / b:.0f}%" if b else "–"


def quantiles(v):
    v = sorted(v)
    if not v:
        return "–", "–"
    q = lambda p: v[min(len(v) - 1, int(p * (len(v) - 1) + 0.5))]
    return f"{statistics.median(v):g}", f"{q(0.1)}–{q(0.9)}"


def q90(v):
    v = sorted(v)
    return v[min(len(v) - 1, int(0.9 * (len(v) - 1) + 0.5))] if v else None


def pacing(jobs):
    """Per (difficulty, policy): how a run feels minute by minute."""
    groups = {}
    for j in jobs:
        if j.kind not in ("campaign", "naive"):
            continue
        for r in j.records:
            groups.setdefault((r["difficulty"], j.policy), []).append(r)
    return dict(sorted(groups.items()))


def pacing_verdicts(groups):
    """The pacing targets, over the careful player's runs."""
    careful = {d: rs for (d, pol), rs in groups.items() if pol == "careful"}
    worst_med, worst_p90, where = 0, 0, ""
    for d, rs in careful.items():
        for floor in range(1, 21):
            rounds = [f[1] for r in rs for f in r["fights"] if f[0] == floor]
            if len(rounds) < 3:
                continue
            med, p90 = statistics.median(rounds), q90(rounds)
            if (med, p90) > (worst_med, worst_p90):
                worst_med, worst_p90, where = med, p90, f"{DIFF[d]} floor {floor}"
    times = {d: statistics.median([r["seconds"] for r in rs]) for d, rs in careful.items() if rs}
    unspent = {}
    for d, rs in careful.items():
        shares = [r["left"] / r["gold"] for r in rs if r["gold"] > 0]
        if shares:
            unspent[d] = statistics.median(shares)
    hp = [r["hp_end"] for rs in careful.values() for r in rs if r["cleared"] and r["hp_end"] >= 0]
    at20 = [r for rs in careful.values() for r in rs if r["floor"] == 20]
    lost20 = sum(1 for r in at20 if not r["cleared"])
    out = []
    out.append(("Fights do not drag", "median ≤ 5 rounds and p90 ≤ 9 rounds on every floor and difficulty",
                f"longest floor: {where or '–'}, median {worst_med:g}, p90 {worst_p90}",
                worst_med <= 5 and worst_p90 <= 9))
    out.append(("A run fits a break", "median game time of a run ≤ 6 minutes on every difficulty",
                ", ".join(f"{DIFF[d]} {t / 60:.1f} min" for d, t in times.items()),
                bool(times) and max(times.values()) <= 360))
    out.append(("Gold matters", "median gold left unspent at a run's end ≤ 25% of the gold earned, every difficulty",
                ", ".join(f"{DIFF[d]} {pct(u, 1)}" for d, u in unspent.items()),
                bool(unspent) and max(unspent.values()) <= 0.25))
    out.append(("The last floor threatens", "winning runs end the floor-20 fight with a median ≤ 60% of "
                "the hero's HP; at least a tenth of the runs that reach floor 20 lose there",
                f"HP share median {pct(statistics.median(hp), 1) if hp else '–'} over {len(hp)} wins; "
                f"lost on floor 20: {lost20}/{len(at20)}",
                bool(hp) and statistics.median(hp) <= 0.6 and at20 and lost20 >= 0.1 * len(at20)))
    return out


def pacing_section(groups, w):
    w("## Pacing: fights, time and gold")
    w("")
    w("Over every run of the careful campaigns and the naive player, by the difficulty played. A "
      "fight is the first fight of a floor (a sweep's monster falls to the first blow by rule and "
      "is left out); its length in rounds is the hero's blows (the hero strikes first in every "
      "round), its time is game seconds at speed 1 from the first round's wait to the last blow.")
    w("")
    keys = list(groups)
    w("| floor | " + " | ".join(f"{DIFF[d]} {pol}" for d, pol in keys) + " |")
    w("|---|" + "---|" * len(keys))
    for floor in range(1, 21):
        cells = []
        for k in keys:
            fs = [f for r in groups[k] for f in r["fights"] if f[0] == floor]
            if not fs:
                cells.append("–")
                continue
            rounds = [f[1] for f in fs]
            secs = [f[2] for f in fs]
            cells.append(f"{statistics.median(rounds):g} / {q90(rounds)} ({statistics.median(secs):.0f} s)")
        w(f"| {floor} | " + " | ".join(cells) + " |")
    w("")
    w("Each cell: median / p90 rounds (median seconds) of that floor's fight.")
    w("")
    w("| difficulty | policy | runs | run time median | p90 | gold earned | on devouring | on sweeps "
      "| left | left share | slots full on floor | floor-20 HP left (wins) | lost on floor 20 |")
    w("|---|---|---|---|---|---|---|---|---|---|---|---|---|")
    for (d, pol), rs in groups.items():
        secs = [r["seconds"] for r in rs]
        med = lambda key: statistics.median([r[key] for r in rs])
        shares = [r["left"] / r["gold"] for r in rs if r["gold"] > 0]
        full = [r["full"] for r in rs if r["full"] > 0]
        hp = [r["hp_end"] for r in rs if r["cleared"] and r["hp_end"] >= 0]
        at20 = [r for r in rs if r["floor"] == 20]
        w(f"| {DIFF[d]} | {pol} | {len(rs)} | {statistics.median(secs) / 60:.1f} min | {q90(secs) / 60:.1f} min "
          f"| {med('gold'):g} | {med('on_devour'):g} | {med('on_sweeps'):g} | {med('left'):g} "
          f"| {pct(statistics.median(shares), 1) if shares else '–'} "
          f"| {statistics.median(full) if full else 'never'} ({len(full)}/{len(rs)}) "
          f"| {pct(statistics.median(hp), 1) if hp else '–'} "
          f"| {sum(1 for r in at20 if not r['cleared'])}/{len(at20)} |")
    w("")


def owned_before(records, upto):
    """Talent levels and heroes bought in the runs before run `upto` (inclusive)."""
    talents, heroes = 0, []
    for r in records:
        if r["run"] > upto:
            break
        for b in r["bought"]:
            name = b.split("@")[0]
            if " Lv." in name:
                talents += 1
            else:
                heroes.append(name)
    return talents, heroes


def report(jobs, args, started):
    camp = [j for j in jobs if j.kind == "campaign"]
    naive = [j for j in jobs if j.kind == "naive"]
    fixed = {j.label: j for j in jobs if j.kind == "fixed"}
    talent = [j for j in jobs if j.kind == "talent"]
    total_runs = sum(len(j.records) for j in jobs)
    out = []
    w = out.append

    # --- campaigns ---
    firsts = {1: [], 2: [], 3: []}
    rows = []
    hard_bought = []   # per campaign that cleared 困难: had it bought anything by then
    hell_levels = []   # talent levels bought by the first 地狱 clear
    hell_heroes = []   # heroes bought by then
    for j in camp:
        first = {}
        for r in j.records:
            if r["cleared"] and r["difficulty"] not in first:
                first[r["difficulty"]] = r["run"]
        cells = []
        for d in (1, 2, 3):
            if d in first:
                firsts[d].append(first[d])
                t, h = owned_before(j.records, first[d])
                cells.append(f"{first[d]} ({t} talent levels{', ' + '/'.join(h) if h else ''})")
                if d == 2:
                    hard_bought.append(t > 0 or bool(h))
                if d == 3:
                    hell_levels.append(t)
                    hell_heroes.append(len(h))
            else:
                cells.append(f"not in {len(j.records)}")
        rows.append(f"| {j.seed} | " + " | ".join(cells) + " |")

    def fixed_rate(name, hero, d):
        j = fixed.get(f"{name}-h{hero}-d{d}")
        if not j or not j.records:
            return 0, 0
        return sum(r["cleared"] for r in j.records), len(j.records)

    # --- verdicts ---
    verdicts = []
    # A run's outcome is a draw, so each target is a share of campaigns or
    # of runs, never "always": a rare lucky run is part of the game.
    n1 = firsts[1]
    on_first = sum(1 for x in n1 if x == 1)
    by10 = sum(1 for x in n1 if x <= 10)
    ok1 = (len(n1) == len(camp) and n1 and statistics.median(n1) <= 4 and by10 >= 0.9 * len(camp)
           and on_first < len(n1))
    verdicts.append((
        "普通: a careful new player clears it within the first few runs, but not always in the first",
        "median run of the first clear ≤ 4; at least 90% of the campaigns clear it by run 10; "
        "not every campaign clears it in run 1",
        f"first clear median run {statistics.median(n1) if n1 else '–'}, range "
        f"{min(n1) if n1 else '–'}–{max(n1) if n1 else '–'}; by run 10: {by10}/{len(camp)}; "
        f"in run 1: {on_first}/{len(camp)}", ok1))
    bh, bn = fixed_rate("bare", 1, 2)
    bought = sum(hard_bought)
    ok2 = (bn and bh / bn <= 0.05 and len(firsts[2]) == len(camp) and bought >= 0.9 * len(hard_bought))
    verdicts.append((
        "困难: needs talents or a bought hero first",
        "the free hero with no talents clears ≤ 5% of its runs; at least 90% of the campaigns' first "
        "clears came after buying talents or a hero; every campaign clears it in the end",
        f"free hero, no talents: {pct(bh, bn)} ({bh}/{bn}); first clears after buying: "
        f"{bought}/{len(hard_bought)}; cleared in {len(firsts[2])}/{len(camp)} campaigns, "
        f"median run {statistics.median(firsts[2]) if firsts[2] else '–'}", ok2))
    mid = [fixed_rate("lv2", h, 3) for h in HEROES]
    top = [fixed_rate("lv5", h, 3) for h in HEROES]
    mid_rate = sum(a for a, _ in mid) / max(1, sum(b for _, b in mid))
    top_rate = sum(a for a, _ in top) / max(1, sum(b for _, b in top))
    most = sum(1 for t in hell_levels if t >= 10)
    ok3 = (mid_rate <= 0.05 and top_rate >= 0.15 and hell_levels and statistics.median(hell_levels) >= 12
           and most >= 0.9 * len(hell_levels) and min(hell_heroes) >= 1)
    verdicts.append((
        "地狱: needs most talents raised and a strong build",
        "all talents at level 2 clear ≤ 5% (every hero together), at level 5 ≥ 15%; the campaigns' "
        "first clears come with a median of at least 12 of the 20 talent levels, at least 90% of them "
        "with 10 or more, and every one with a bought hero",
        f"level 2: {pct(mid_rate, 1)}; level 5: {pct(top_rate, 1)}; cleared in {len(firsts[3])}/{len(camp)} "
        f"campaigns, median {statistics.median(hell_levels) if hell_levels else '–'} talent levels, "
        f"{most}/{len(hell_levels)} with 10 or more, fewest {min(hell_levels) if hell_levels else '–'}; "
        f"heroes bought by then: {min(hell_heroes) if hell_heroes else '–'} to "
        f"{max(hell_heroes) if hell_heroes else '–'}", ok3))
    # Dominance: heroes on the strong hell build, kinds over winning runs, single talents.
    rates = sorted((a / b if b else 0) for a, b in top)
    best_hero_share = 0
    wins_by_hero = {}
    for j in list(fixed.values()) + camp:
        for r in j.records:
            if r["cleared"] and r["difficulty"] >= 2:
                wins_by_hero[r["hero"]] = wins_by_hero.get(r["hero"], 0) + 1
    all_wins = sum(wins_by_hero.values())
    if all_wins:
        best_hero_share = max(wins_by_hero.values()) / all_wins
    win_runs = [r for j in jobs for r in j.records if r["cleared"] and r["difficulty"] >= 2]
    kind_share = {}
    # The star larva is never kept (it gives a star to a kind held), so it is
    # no part of a build.
    for r in win_runs:
        for k in set(r["kinds"]) - {LARVA}:
            kind_share[k] = kind_share.get(k, 0) + 1
    top_kind = max(kind_share.items(), key=lambda kv: kv[1]) if kind_share else ("–", 0)
    t_rates = [(sum(r["cleared"] for r in j.records) / len(j.records)) if j.records else 0 for j in talent]
    ok4 = (best_hero_share <= 0.4 and (not win_runs or top_kind[1] / len(win_runs) < 0.9)
           and (not t_rates or sorted(t_rates)[-1] <= sorted(t_rates)[-2] + 0.25))
    verdicts.append((
        "No single hero, kind or talent dominates every winning build",
        "no hero takes more than 40% of the wins on 困难 and 地狱; no monster kind (the star larva aside: it "
        "is never kept) is in 90% of the winning runs; the best single talent clears 困难 at most 25 points above the second best",
        f"top hero share {pct(best_hero_share, 1)}; most common kind in wins: {top_kind[0]} in "
        f"{pct(top_kind[1], len(win_runs))} of {len(win_runs)}; single talents on 困难: "
        + ", ".join(f"{TALENTS[i]} {pct(x, 1)}" for i, x in enumerate(t_rates)), ok4))

    groups = pacing(jobs)
    verdicts.extend(pacing_verdicts(groups))

    elapsed = (datetime.datetime.now(datetime.timezone.utc).replace(tzinfo=None) - started).total_seconds()
    w("# Balance")
    w("")
    w("Regenerated by `bash tools/balance.sh` (it builds the game and runs "
      "`python3 tools/balance.py`). The bot plays through the real screens, headless, on the fast "
      "clock: taps on buttons and cells, reading the labels. Any bot failure — a crash, gold or "
      "diamonds below zero, two blow chains at once, a save record that does not read back, a "
      "screen stuck for 90 s of game time — fails the command.")
    w("")
    w(f"Last run: {started:%Y-%m-%d %H:%M} UTC, commit {git_commit()}, {total_runs} complete runs "
      f"in {elapsed:.0f} s on {args.jobs} processes, no failure.{' (quick set)' if args.quick else ''}")
    w("")
    w("## Targets")
    w("")
    w("| target | measured as | figures | met |")
    w("|---|---|---|---|")
    for name, how, fig, ok in verdicts:
        w(f"| {name} | {how} | {fig} | {'yes' if ok else '**no**'} |")
    w("")
    w("## The policies")
    w("")
    w("- **careful**: devours monsters that are not of the commonest grade (any on floors 1–3) and "
      "kinds it already holds, while 30 gold are left (once its five slots are taken, only kinds it "
      "holds and the star larva); sweeps a floor up to twice (four times under a wish or once the "
      "slots are full, hunting stars for the kinds held) while a devour stays affordable; waits for "
      "a floor's drop once, then acts as soon as the choice bar is in; at a wish pool takes a wish that brings back "
      "kinds it has devoured (their family, the devoured ones, the star larva), else trades it for "
      "50 gold; takes a star on the star-up choice. Between runs it has a goal, drawn at random: "
      "talent levels (the cheapest first, as many as the diamonds buy) or one hero it saves up for; "
      "then it plays one of its heroes, any of them. It watches no videos (no revive, no doubling).")
    w("- **naive**: always goes on to the next floor; never devours, sweeps or buys.")
    w("- **frugal**: careful in a run, buys nothing, plays the hero the save holds.")
    w("")
    w(f"## Fresh saves: runs until the first clear ({len(camp)} campaigns)")
    w("")
    w("The careful player, always at the hardest difficulty open (a new save has only 普通). "
      "Each cell: the run of the first clear, with what had been bought up to that run.")
    w("")
    w("| seed | 普通 | 困难 | 地狱 |")
    w("|---|---|---|---|")
    out.extend(rows)
    w("")
    w("## Every run, by difficulty and policy")
    w("")
    w("| difficulty | policy | runs | cleared | clear rate | floor median | floor 10–90% | gold/run | diamonds/run |")
    w("|---|---|---|---|---|---|---|---|---|")
    for d in (1, 2, 3):
        for label, js in (("careful (campaigns)", camp), ("naive", naive)):
            rs = [r for j in js for r in j.records if r["difficulty"] == d]
            if not rs:
                continue
            med, spread = quantiles([r["floor"] for r in rs])
            c = sum(r["cleared"] for r in rs)
            w(f"| {DIFF[d]} | {label} | {len(rs)} | {c} | {pct(c, len(rs))} | {med} | {spread} | "
              f"{statistics.mean(r['gold'] for r in rs):.0f} | {statistics.mean(r['diamonds'] for r in rs):.0f} |")
    w("")
    pacing_section(groups, w)
    w("## Fixed builds (frugal player)")
    w("")
    w("Clear rate over the runs of each cell; in brackets the median floor reached. Talents: all "
      "four at the level given.")
    w("")
    w("| hero | no talents, 普通 | no talents, 困难 | level 2, 困难 | level 2, 地狱 | level 5, 地狱 |")
    w("|---|---|---|---|---|---|")
    for h, name in HEROES.items():
        cells = []
        for b, d in (("bare", 1), ("bare", 2), ("lv2", 2), ("lv2", 3), ("lv5", 3)):
            j = fixed.get(f"{b}-h{h}-d{d}")
            rs = j.records if j else []
            c = sum(r["cleared"] for r in rs)
            cells.append(f"{pct(c, len(rs))} ({quantiles([r['floor'] for r in rs])[0]})")
        w(f"| {name} | " + " | ".join(cells) + " |")
    w("")
    w("One talent at level 5, the others at 0, the free hero, 困难:")
    w("")
    w("| talent | clear rate | floor median |")
    w("|---|---|---|")
    for i, j in enumerate(talent):
        c = sum(r["cleared"] for r in j.records)
        w(f"| {TALENTS[i]} | {pct(c, len(j.records))} | {quantiles([r['floor'] for r in j.records])[0]} |")
    w("")
    w("## Who wins")
    w("")
    w(f"Heroes in the {all_wins} cleared runs on 困难 and 地狱 (campaigns and fixed builds):")
    w("")
    w("| hero | wins | share |")
    w("|---|---|---|")
    for hname, c in sorted(wins_by_hero.items(), key=lambda kv: (-kv[1], kv[0])):
        w(f"| {hname} | {c} | {pct(c, all_wins)} |")
    w("")
    all_hard = [r for j in jobs for r in j.records if r["difficulty"] >= 2]
    kind_all = {}
    for r in all_hard:
        for k in set(r["kinds"]):
            kind_all[k] = kind_all.get(k, 0) + 1
    w("Monster kinds devoured in those winning runs (share of the winning runs that devoured the kind "
      "at least once, next to its share over all runs on 困难 and 地狱), the twelve most common:")
    w("")
    w("| kind | in winning runs | in all runs |")
    w("|---|---|---|")
    # Ties go by name: the kinds are counted from sets, whose order changes
    # with Python's string hashing from one run of this script to the next.
    for k, c in sorted(kind_share.items(), key=lambda kv: (-kv[1], kv[0]))[:12]:
        w(f"| {k} | {pct(c, len(win_runs))} | {pct(kind_all.get(k, 0), len(all_hard))} |")
    w("")
    w("## Commands")
    w("")
    w("    bash tools/balance.sh            # builds, plays everything above, rewrites this file")
    w("    python3 tools/balance.py --build build --quick   # a smaller set")
    w("    ./build/vorlune --bot careful --runs 60 --difficulty 3 --seed 1   # one campaign, one line a run")
    w("    python3 tools/balance.py --build build-asan --out /tmp/balance-asan.md   # the same runs under the")
    w("                                      # address and undefined-behaviour sanitizers, assertions on")
    w("")
    w("")
    w("The runs replay exactly from their seeds: the sanitizer build plays the same runs to the same figures.")
    w("")
    w("Seeds: campaigns 1–30, naive 1–10, fixed builds 101–106 (by hero), single talents 200–203. "
      "The reasons behind the table changes are in `docs/content.md`.")
    return "\n".join(out) + "\n", all(v[3] for v in verdicts)


def git_commit():
    try:
        return subprocess.run(["git", "-C", HERE, "rev-parse", "--short", "HEAD"], capture_output=True,
                              text=True).stdout.strip() or "?"
    except OSError:
        return "?"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(HERE, "build"))
    ap.add_argument("--out", default=os.path.join(HERE, "docs", "balance.md"))
    ap.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) - 1))
    ap.add_argument("--quick", action="store_true")
    ap.add_argument("--only", default="", help="comma-separated sets: campaign,naive,fixed,talent")
    args = ap.parse_args()
    binary = os.path.join(args.build, "vorlune")
    started = datetime.datetime.now(datetime.timezone.utc).replace(tzinfo=None)
    jobs = jobs_for(args.quick)
    if args.only:
        jobs = [j for j in jobs if j.kind in args.only.split(",")]
    with tempfile.TemporaryDirectory() as tmp, concurrent.futures.ThreadPoolExecutor(args.jobs) as ex:
        done = list(ex.map(lambda j: play(binary, j, tmp), jobs))
    failed = [j for j in done if j.error]
    for j in failed:
        print(f"bot failed ({j.kind} {j.label} seed {j.seed}):\n{j.error}", file=sys.stderr)
    if failed:
        return 1
    text, met = report(done, args, started)
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(text)
    print(f"wrote {args.out}: {sum(len(j.records) for j in done)} runs, targets {'met' if met else 'NOT all met'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
