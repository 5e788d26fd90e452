#!/usr/bin/env python3
"""One table of every benchmark's median, from Google Benchmark JSON files; written as JSON and compared
with an earlier table when one is given (more than 20 % slower is a regression)."""
import argparse
import json
import sys

UNITS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
ALLOC_COUNTERS = ("allocs_per_frame", "allocs_per_call")
THRESHOLD = 0.20
# A frame of the battle scene against the naive draw of 2,000 sprites, on the same renderer in one run.
RATIOS = (("BM_BattleSceneFrame/", "BM_NaiveSprites/", 0.25),)
IDLE_GOAL = 5.0  # per cent of a core for a still screen


def medians(paths):
    rows = {}
    for path in paths:
        with open(path) as f:
            report = json.load(f)
        executable = path.rsplit("/", 1)[-1].removesuffix(".json")
        for b in report.get("benchmarks", []):
            # With repetitions only the aggregates are reported; a single run has no "median" row.
            if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
                continue
            name = b.get("run_name", b["name"])
            if "cpu_percent" in b:  # written by scripts/idle_cpu
                rows[name] = {"executable": executable, "cpu_percent": b["cpu_percent"]}
                continue
            row = {"executable": executable,
                   "median_ns": b["real_time"] * UNITS[b.get("time_unit", "ns")],
                   "median_cpu_ns": b.get("cpu_time", 0.0) * UNITS[b.get("time_unit", "ns")]}
            for counter in ALLOC_COUNTERS:
                if counter in b:
                    row[counter] = b[counter]
            rows[name] = row
    return rows


def human(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.3f} {unit}"
    return f"{ns:.1f} ns"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--out", required=True)
    parser.add_argument("--compare")
    parser.add_argument("results", nargs="+")
    args = parser.parse_args()

    rows = medians(args.results)
    earlier = {}
    if args.compare:
        with open(args.compare) as f:
            earlier = json.load(f).get("benchmarks", {})

    width = max([len(n) for n in rows] + [9])
    header = f"{'benchmark':<{width}}  {'median':>12}  {'allocs/frame':>12}"
    if earlier:
        header += f"  {'earlier':>12}  {'change':>8}"
    print(header)
    print("-" * len(header))
    regressions = []
    for name in sorted(rows):
        row = rows[name]
        if "cpu_percent" in row:
            continue
        allocs = next((row[c] for c in ALLOC_COUNTERS if c in row), None)
        line = f"{name:<{width}}  {human(row['median_ns']):>12}  {'' if allocs is None else f'{allocs:.2f}':>12}"
        if earlier:
            before = earlier.get(name)
            if before and before.get("median_ns"):
                change = row["median_ns"] / before["median_ns"] - 1.0
                flag = "  REGRESSION" if change > THRESHOLD else ""
                line += f"  {human(before['median_ns']):>12}  {change * 100:+7.1f}%{flag}"
                if flag:
                    regressions.append(name)
            else:
                line += f"  {'(new)':>12}"
        print(line)

    ratio_rows = []
    for scene, naive, goal in RATIOS:
        for name in sorted(rows):
            if not name.startswith(scene):
                continue
            other = rows.get(naive + name[len(scene):])
            if other and other.get("median_ns"):
                ratio = rows[name]["median_ns"] / other["median_ns"]
                # The accelerated renderer draws on threads of its own: the main thread's CPU time is
                # only a part of its frame, so both are shown; the goal is on real time.
                cpu = (rows[name].get("median_cpu_ns", 0.0) / other["median_cpu_ns"]
                       if other.get("median_cpu_ns") else None)
                ratio_rows.append((f"{name} / {naive.rstrip('/')}", ratio, cpu, goal))
    if ratio_rows:
        print()
        for label, ratio, cpu, goal in ratio_rows:
            verdict = "ok" if ratio <= goal else "over the goal"
            cpu_text = "" if cpu is None else f"  (CPU time {cpu:.2f})"
            print(f"ratio  {label:<{width + 20}}  {ratio:6.2f}  (goal <= {goal:.2f}: {verdict}){cpu_text}")
    idle = [(name, rows[name]["cpu_percent"]) for name in sorted(rows) if "cpu_percent" in rows[name]]
    if idle:
        print()
        for name, share in idle:
            before = earlier.get(name, {}).get("cpu_percent")
            verdict = "ok" if share <= IDLE_GOAL else "over the goal"
            line = f"idle   {name:<{width + 20}}  {share:5.1f} % of a core  (goal <= {IDLE_GOAL:.0f} %: {verdict})"
            if before is not None:
                line += f"  earlier {before:.1f} %"
            print(line)

    with open(args.out, "w") as f:
        json.dump({"benchmarks": rows}, f, indent=1, sort_keys=True)
    print(f"\nwritten to {args.out}")
    if regressions:
        print(f"{len(regressions)} benchmark(s) more than {THRESHOLD:.0%} slower than {args.compare}: "
              + ", ".join(regressions), file=sys.stderr)
        return 3
    return 0


if __name__ == "__main__":
    sys.exit(main())
