#!/usr/bin/env python3
"""`nimbeo --convert-to csv` as a whole process on a sheet of 26 columns of mixed formulas
(sums over ranges, lookups, IF chains, text functions, criteria), at several row counts;
optionally the same files through another office suite's headless conversion.

usage: bench/convert_process.py [NIMBEO] [--rows 500 5000 ...] [--cols 26] [--runs N]
                                [--other "soffice --headless --convert-to csv --outdir {outdir} {file}"]
                                [--files N] [--sheets N]
--files N converts N copies in one process and reports its peak beside the single file's.
--sheets N converts an XLSX workbook of N copies of the sheet instead of the CSV file (the
workbook is written by nimbeo itself, formulas with their values, then its sheet repeated).
"""
import argparse
import os
import shlex
import statistics
import subprocess
import tempfile
import time
import zipfile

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


def write_workbook(nimbeo, csv_path, path, sheets):
    """An XLSX of `sheets` copies of the sheet nimbeo writes for the CSV file."""
    single = os.path.join(os.path.dirname(path), "single")
    subprocess.run([nimbeo, "--convert-to", "xlsx", "--outdir", single, csv_path], check=True, stdout=subprocess.DEVNULL)
    source = zipfile.ZipFile(os.path.join(single, os.path.splitext(os.path.basename(csv_path))[0] + ".xlsx"))
    sheet = source.read("xl/worksheets/sheet1.xml")
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as out:
        for name in source.namelist():
            data = source.read(name)
            if name == "xl/workbook.xml":
                entries = "".join('<sheet name="Feuil%d" sheetId="%d" r:id="rIdS%d"/>' % (i, i, i) for i in range(1, sheets + 1))
                data = data.decode().split("<sheets>")[0].encode() + ("<sheets>%s</sheets>" % entries).encode() + \
                    data.decode().split("</sheets>")[1].encode()
            elif name == "xl/_rels/workbook.xml.rels":
                rels = "".join('<Relationship Id="rIdS%d" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
                               'relationships/worksheet" Target="worksheets/sheet%d.xml"/>' % (i, i) for i in range(1, sheets + 1))
                data = data.replace(b"</Relationships>", rels.encode() + b"</Relationships>")
            elif name == "[Content_Types].xml":
                types = "".join('<Override PartName="/xl/worksheets/sheet%d.xml" ContentType="application/'
                                'vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>' % i for i in range(2, sheets + 1))
                data = data.replace(b"</Types>", types.encode() + b"</Types>")
            elif name.startswith("xl/worksheets/"):
                continue
            out.writestr(name, data)
        for i in range(1, sheets + 1):
            out.writestr("xl/worksheets/sheet%d.xml" % i, sheet)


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
    parser.add_argument("--sheets", type=int, default=0)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as root:
        for rows in args.rows:
            source = os.path.join(root, "mixed%d.csv" % rows)
            write_sheet(source, rows, args.cols)
            cells = rows * args.cols
            if args.sheets:
                workbook = os.path.join(root, "mixed%d.xlsx" % rows)
                write_workbook(args.nimbeo, source, workbook, args.sheets)
                source = workbook
                cells *= args.sheets
            outdir = os.path.join(root, "out")
            runs = args.runs if rows <= 50000 else 1
            samples = [timed([args.nimbeo, "--convert-to", "csv", "--outdir", outdir, source]) for _ in range(runs)]
            seconds = statistics.median(s[0] for s in samples)
            peak = max(s[1] for s in samples)
            line = "%7d rows x %d%s: nimbeo %8.3f s  peak %7.1f MiB  (%.0f bytes a cell)" % (
                rows, args.cols, " x %d sheets" % args.sheets if args.sheets else "", seconds, peak, peak * 1024 * 1024 / cells)
            if args.other:
                command = [part.format(file=source, outdir=os.path.join(root, "other")) for part in shlex.split(args.other)]
                other = timed(command)
                line += "  | other %8.3f s  peak %7.1f MiB  (%.1f x)" % (other[0], other[1], other[0] / seconds)
            print(line, flush=True)
            if args.files:
                copies = []
                for i in range(args.files):
                    copy = os.path.join(root, "copy%d%s" % (i, os.path.splitext(source)[1]))
                    os.link(source, copy)
                    copies.append(copy)
                many = timed([args.nimbeo, "--convert-to", "csv", "--outdir", outdir] + copies)
                print("        %d files in one process: %.3f s  peak %.1f MiB (one file: %.1f MiB)" % (
                    args.files, many[0], many[1], peak), flush=True)
                for copy in copies:
                    os.remove(copy)


if __name__ == "__main__":
    main()
