#!/usr/bin/env python3
"""`nimbeo --convert-to csv` on small files whose formulas name huge ranges or build long
texts: each must finish quickly in little memory (goal: 50 ms and 50 MB a process).

usage: bench/oversized_ranges.py [NIMBEO] [--runs N]
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time

CASES = [
    ("concat over a missing sheet", "=CONCATENER(Z!A1:XFD1048576)"),
    ("count over a missing sheet", "=NBVAL(Z!A1:XFD1048576)"),
    ("concat over a whole column", "abc,=CONCATENER(A1:A1048576;A1:A99999999)"),
    ("blanks of the whole sheet", "x,=NB.VIDE(A2:XFD1048576)"),
    ("sum of the whole sheet", "x,=SOMME(A2:XFD1048576)"),
    ("substitution past 32,767 characters", "a" * 200 + ',"=SUBSTITUTE(A1;""a"";A1)"'),
    ("join past 32,767 characters", "x" * 20000 + ",=A1&A1"),
]


def run_once(nimbeo, source, outdir):
    start = time.perf_counter()
    subprocess.run([nimbeo, "--convert-to", "csv", "--outdir", outdir, source], check=True, stdout=subprocess.DEVNULL)
    return (time.perf_counter() - start) * 1000


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser()
    parser.add_argument("nimbeo", nargs="?", default=os.path.join(here, "build/release/shell/nimbeo"))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as root:
        for name, csv in CASES:
            source = os.path.join(root, "case.csv")
            with open(source, "w", encoding="utf-8", newline="") as out:
                out.write(csv)
            # One process per case, so the peak memory is this case's own.
            probe = subprocess.run(
                ["python3", "-c",
                 "import resource,subprocess,sys;subprocess.run(sys.argv[1:],check=True,stdout=subprocess.DEVNULL);"
                 "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)",
                 args.nimbeo, "--convert-to", "csv", "--outdir", os.path.join(root, "out"), source],
                check=True, capture_output=True, text=True)
            peak_mb = int(probe.stdout.strip()) / 1024
            samples = [run_once(args.nimbeo, source, os.path.join(root, "out")) for _ in range(args.runs)]
            print("%-40s median %6.1f ms  peak %5.1f MB" % (name, statistics.median(samples), peak_mb))


if __name__ == "__main__":
    main()
