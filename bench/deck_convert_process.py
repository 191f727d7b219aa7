#!/usr/bin/env python3
"""`nimbeo --convert-to pdf` on the 50-slide presentation of fifty_slides_pptx.py as a whole
process, beside another office suite's headless conversion of the same file.

usage: bench/deck_convert_process.py [NIMBEO] [--runs N]
                                     [--other "soffice --headless --convert-to pdf --outdir {outdir} {file}"]
"""
import argparse
import os
import shlex
import statistics
import subprocess
import tempfile
import time

import fifty_slides_pptx


def timed(command, runs):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("nimbeo", nargs="?", default="build/bench/shell/nimbeo")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--other")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as work:
        source = os.path.join(work, "fifty.pptx")
        fifty_slides_pptx.write(source)
        ours = timed([args.nimbeo, "--convert-to", "pdf", "--outdir", os.path.join(work, "nimbeo"), source], args.runs)
        print(f"nimbeo: {ours * 1000:.0f} ms (median of {args.runs})")
        if args.other:
            outdir = os.path.join(work, "other")
            command = [part.format(outdir=outdir, file=source) for part in shlex.split(args.other)]
            theirs = timed(command, args.runs)
            print(f"other:  {theirs * 1000:.0f} ms, {theirs / ours:.1f} x nimbeo")


if __name__ == "__main__":
    main()
