#!/usr/bin/env python3
"""`nimbeo --convert-to csv` as a whole process on a sheet of 26 columns of mixed formulas
(sums over ranges, lookups, IF chains, text functions, criteria), at several row counts;
optionally the same files through another office suite's headless conversion.

usage: bench/convert_process.py [NIMBEO] [--rows 500 5000 ...] [--cols 26] [--runs N]
                                [--other "soffice --headless --convert-to csv --outdir {outdir} {file}"]
                                [--files N]
--files N converts N copies in one process and reports its peak beside the single file's.
"""
import argparse
import os
import shlex
import statistics
import subprocess
import tempfile
import time

def cell(row, col, rows):
    if col < 6:
        return str((row * 7 + col * 13) % 97) + (",5" if col == 5 else "")
    kind = col % 5
    if kind == 0:
        return "=SUM(A%d:F%d)" % (max(1, row - 5), row)
    if kind == 1:
        return "=VLOOKUP(%d;A1:F%d;3)" % ((row * 11) % 97, rows)
    if kind == 2:
        return '=IF(A%d>50;"haut";IF(A%d>20;"moyen";"bas"))' % (row, row)
    if kind == 3:
        return '=UPPER(LEFT(CONCAT("réf-";B%d;"-";C%d);8))' % (row, row)
    return '=COUNTIF(A1:A%d;">%d")+MATCH(%d;A1:A%d;0)' % (rows, row % 90, row % 97, rows)


def field(text):
    if any(c in text for c in ',"\r\n'):
        return '"' + text.replace('"', '""') + '"'
    return text


def write_sheet(path, rows, cols=26):
    with open(path, "w", encoding="utf-8", newline="") as out:
        out.write("\r\n".join(",".join(field(cell(r, c, rows)) for c in range(cols)) for r in range(1, rows + 1)))


def timed(command):
    """Wall time in seconds and peak memory in MiB of one process (its own children included)."""
    probe = ("import resource,subprocess,sys,time;t=time.perf_counter();"
             "subprocess.run(sys.argv[1:],check=True,stdout=subprocess.DEVNULL,stderr=subprocess.DEVNULL);"
             "print(time.perf_counter()-t, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)")
    out = subprocess.run(["python3", "-c", probe] + command, check=True, capture_output=True, text=True).stdout.split()
    return float(out[0]), int(out[1]) / 1024


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser()
    parser.add_argument("nimbeo", nargs="?", default=os.path.join(here, "build/release/shell/nimbeo"))
    parser.add_argument("--rows", type=int, nargs="+", default=[500])
    parser.add_argument("--cols", type=int, default=26, help="6 columns of data, then formulas")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--other", help="command of the other suite, with {file} and {outdir}")
    parser.add_argument("--files", type=int, default=0)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as root:
        for rows in args.rows:
            source = os.path.join(root, "mixed%d.csv" % rows)
            write_sheet(source, rows, args.cols)
            outdir = os.path.join(root, "out")
            runs = args.runs if rows <= 50000 else 1
            samples = [timed([args.nimbeo, "--convert-to", "csv", "--outdir", outdir, source]) for _ in range(runs)]
            seconds = statistics.median(s[0] for s in samples)
            peak = max(s[1] for s in samples)
            line = "%7d rows x %d: nimbeo %8.3f s  peak %7.1f MiB  (%.0f bytes a cell)" % (
                rows, args.cols, seconds, peak, peak * 1024 * 1024 / (rows * args.cols))
            if args.other:
                command = [part.format(file=source, outdir=os.path.join(root, "other")) for part in shlex.split(args.other)]
                other = timed(command)
                line += "  | other %8.3f s  peak %7.1f MiB  (%.1f x)" % (other[0], other[1], other[0] / seconds)
            print(line, flush=True)
            if args.files:
                copies = []
                for i in range(args.files):
                    copy = os.path.join(root, "copy%d.csv" % i)
                    os.link(source, copy)
                    copies.append(copy)
                many = timed([args.nimbeo, "--convert-to", "csv", "--outdir", outdir] + copies)
                print("        %d files in one process: %.3f s  peak %.1f MiB (one file: %.1f MiB)" % (
                    args.files, many[0], many[1], peak), flush=True)
                for copy in copies:
                    os.remove(copy)


if __name__ == "__main__":
    main()
