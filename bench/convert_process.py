#!/usr/bin/env python3
"""`nimbeo --convert-to csv` as a whole process on a 500 x 26 sheet of mixed formulas
(the sheet of BM_MixedSheetToCsv: sums over ranges, lookups, IF chains, text functions).

usage: bench/convert_process.py [NIMBEO] [--runs N]
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time

ROWS, COLS = 500, 26


def cell(row, col):
    if col < 6:
        return str((row * 7 + col * 13) % 97) + (",5" if col == 5 else "")
    kind = col % 5
    if kind == 0:
        return "=SUM(A%d:F%d)" % (max(1, row - 5), row)
    if kind == 1:
        return "=VLOOKUP(%d;A1:F500;3)" % ((row * 11) % 97)
    if kind == 2:
        return '=IF(A%d>50;"haut";IF(A%d>20;"moyen";"bas"))' % (row, row)
    if kind == 3:
        return '=UPPER(LEFT(CONCAT("réf-";B%d;"-";C%d);8))' % (row, row)
    return '=COUNTIF(A1:A500;">%d")+MATCH(%d;A1:A500;0)' % (row % 90, row % 97)


def field(text):
    if any(c in text for c in ',"\r\n'):
        return '"' + text.replace('"', '""') + '"'
    return text


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser()
    parser.add_argument("nimbeo", nargs="?", default=os.path.join(here, "build/release/shell/nimbeo"))
    parser.add_argument("--runs", type=int, default=9)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as root:
        source = os.path.join(root, "mixed.csv")
        with open(source, "w", encoding="utf-8", newline="") as out:
            out.write("\r\n".join(",".join(field(cell(r, c)) for c in range(COLS)) for r in range(1, ROWS + 1)))
        outdir = os.path.join(root, "out")
        samples = []
        for _ in range(args.runs):
            start = time.perf_counter()
            subprocess.run([args.nimbeo, "--convert-to", "csv", "--outdir", outdir, source], check=True,
                           stdout=subprocess.DEVNULL)
            samples.append((time.perf_counter() - start) * 1000)
        print("convert 500 x 26 mixed sheet: median %.1f ms over %d runs" % (statistics.median(samples), args.runs))


if __name__ == "__main__":
    main()
