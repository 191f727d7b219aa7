#!/usr/bin/env python3
"""`nimbeo --convert-to` on a 100-page DOCX (headings, lists, tables, pictures) as a whole
process, beside another office suite's headless conversion of the same file.

usage: bench/document_convert_process.py [NIMBEO] [--runs N] [--formats pdf docx txt]
                                         [--other "soffice --headless --convert-to {format} --outdir {outdir} {file}"]
The DOCX is written by nimbeo itself from generated Markdown, so both programs read the
same file.
"""
import argparse
import base64
import os
import shlex
import statistics
import struct
import subprocess
import tempfile
import time
import zlib


def png(width, height):
    raw = b"".join(b"\x00" + bytes([37, 99, 235]) * width for _ in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


def hundred_pages():
    picture = "data:image/png;base64," + base64.b64encode(png(320, 200)).decode()
    sentence = "Le rapport présente les résultats de l'année et les perspectives des équipes, "
    out = []
    for chapter in range(1, 26):
        out.append(f"# Chapitre {chapter}\n")
        for part in range(1, 4):
            out.append(f"## Partie {chapter}.{part}\n")
            for _ in range(4):
                out.append(sentence * 10 + "**en gras** et *en italique*.\n")
            out.append("- premier point\n  - sous-point\n- deuxième point\n- troisième point\n")
        out.append("| A | B | C | D |\n|---|---|---|---|\n" + "".join(f"| c{r}1 | c{r}2 | c{r}3 | c{r}4 |\n" for r in range(7)))
        out.append(f"![Figure {chapter}]({picture})\n")
    return "\n".join(out)


def seconds(command):
    start = time.perf_counter()
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.perf_counter() - start


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser()
    parser.add_argument("nimbeo", nargs="?", default=os.path.join(here, "build/release/shell/nimbeo"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--formats", nargs="+", default=["pdf", "docx", "txt"])
    parser.add_argument("--other", help="command of the other suite, with {format}, {file} and {outdir}")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as root:
        source = os.path.join(root, "rapport.md")
        with open(source, "w", encoding="utf-8") as f:
            f.write(hundred_pages())
        subprocess.run([args.nimbeo, "--convert-to", "docx", "--outdir", root, source], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        docx = os.path.join(root, "rapport.docx")
        for fmt in args.formats:
            ours = statistics.median(seconds([args.nimbeo, "--convert-to", fmt, "--outdir", os.path.join(root, "ours"), docx])
                                     for _ in range(args.runs))
            line = f"{fmt:5} nimbeo {ours:7.3f} s"
            if args.other:
                command = [p.format(format=fmt, file=docx, outdir=os.path.join(root, "other")) for p in shlex.split(args.other)]
                seconds(command)  # the first start of the other suite sets up its profile
                other = statistics.median(seconds(command) for _ in range(args.runs))
                line += f"  | other {other:7.3f} s  ({other / ours:.1f} x)"
            print(line, flush=True)


if __name__ == "__main__":
    main()
