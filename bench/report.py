#!/usr/bin/env python3
"""Runs corvo_bench and prints the comparisons as ratios of medians.

    bench/report.py BUILD/bench/corvo_bench [--repetitions N] [--filter REGEX]

Run it with OMP_THREAD_LIMIT=1 in the environment so that the text recogniser
it is compared with keeps to one thread (the script sets it for the run).
"""
import argparse
import json
import os
import subprocess
import sys


def run(binary, repetitions, regex):
    env = dict(os.environ, OMP_THREAD_LIMIT="1")
    out = subprocess.run(
        [binary, f"--benchmark_repetitions={repetitions}", "--benchmark_report_aggregates_only=true",
         # Repetitions of different benchmarks in random order, so that a slow minute of a shared machine
         # does not fall on one side of a comparison only.
         "--benchmark_enable_random_interleaving=true",
         "--benchmark_format=json", f"--benchmark_filter={regex}"],
        env=env, check=True, capture_output=True, text=True).stdout
    medians = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            # Benchmarks timed by the wall clock carry it in their name.
            medians[b["run_name"].removesuffix("/real_time")] = b
    return medians


def us(b):
    # Wall time: the general library's matching runs on several threads, our searches on one.
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b["time_unit"]]
    return b["real_time"] * scale


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("--repetitions", type=int, default=9)
    ap.add_argument("--filter", default=".")
    args = ap.parse_args()
    m = run(args.binary, args.repetitions, args.filter)

    rows = sorted({k.split("/", 1)[1] for k in m if k.startswith(("Exact/", "Fuzzy15/", "MatchTemplate/"))})
    if rows:
        print("Template search, median wall time in microseconds; ratio = matchTemplate / ours")
        print(f"  {'template/window/region/content/match/tolerance':52} {'exact':>9} {'fuzzy':>9} {'matchT':>10} {'x exact':>8} {'x fuzzy':>8}")
        for r in rows:
            e, f, c = (m.get(f"{p}/{r}") for p in ("Exact", "Fuzzy15", "MatchTemplate"))
            cells = [f"{us(x):9.1f}" if x else f"{'-':>9}" for x in (e, f)]
            cells.append(f"{us(c):10.1f}" if c else f"{'-':>10}")
            ratios = [f"{us(c) / us(x):8.0f}" if (c and x) else f"{'-':>8}" for x in (e, f)]
            print(f"  {r:52} {' '.join(cells)} {' '.join(ratios)}")
        for t in ("11x11", "23x23"):
            flat = m.get(f"Exact/{t}/1920x1080/quarter/flat-border/end/t25")
            game = m.get(f"Exact/{t}/1920x1080/quarter/game-like/end/t25")
            if flat and game:
                print(f"  worst case / game-like, exact {t}: {us(flat) / us(game):.2f}")
        for k in sorted(m):
            if k.startswith("PlainExact/") or k.startswith("PlainFuzzy15/"):
                fast = m.get(k.replace("PlainExact/", "Exact/").replace("PlainFuzzy15/", "Fuzzy15/"))
                if fast:
                    print(f"  plain {k.split('/', 1)[1]} {'fuzzy' if 'Fuzzy' in k else 'exact'}: "
                          f"{us(m[k]):.0f} us, {us(m[k]) / us(fast):.1f} x the vector search")

    ours, theirs = m.get("BM_DigitsSimulatedGame"), m.get("BM_DigitsSimulatedGameTesseract")
    if ours and theirs:
        a, b = ours["per_read"] * 1e6, theirs["per_read"] * 1e6
        print(f"Digits: ours {a:.2f} us per read, {ours['right']:.0f} of {ours['reads']:.0f} right; "
              f"Tesseract {b:.0f} us per read, {theirs['right']:.0f} of {theirs['reads']:.0f} right; "
              f"{b / a:.0f} x faster")

    p, c = m.get("BM_ReadPassSettled_FrozenCard1024x768"), m.get("BM_WindowImageCopy_Frozen1024x768")
    if p and c:
        print(f"Settled read pass 1024 x 768: {us(p):.0f} us with the copy, copy {us(c):.0f} us; "
              f"the pass after the copy is {(us(p) - us(c)) / us(c):.2f} x the copy")
    d = m.get("BM_ReadPassSettled_FrozenCardOnDemand1024x768")
    if d and c:
        print(f"Settled read pass copying what it reads: {us(d):.0f} us, {us(d) / us(c):.2f} x one whole copy")
    for k in sorted(m):
        if k.startswith(("BM_ReadWindowImageOnce", "BM_ReadPass", "BM_ReadCard", "BM_Display", "BM_UpdateStat")):
            print(f"{k}: {us(m[k]):.1f} us")
    return 0


if __name__ == "__main__":
    sys.exit(main())
