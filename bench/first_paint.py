#!/usr/bin/env python3
"""Process start to first painted page, as whole processes.

Each run starts `nimbeo --screenshot`, which exits once the first page has painted; the
time is measured from before the start to the exit, so it is an upper bound that also
holds the 50 ms settle delay, the PNG write and the teardown.

usage: bench/first_paint.py [NIMBEO] [--runs N]
"""
import argparse
import json
import os
import sqlite3
import statistics
import subprocess
import tempfile
import time

SIGNED_IN = {"state": {"user": {"id": "u1", "name": "Marie Curie", "email": "marie@example.org"},
                       "isAuthenticated": True}, "version": 0}


def write_store(data_dir, entries):
    os.makedirs(data_dir, exist_ok=True)
    db = sqlite3.connect(os.path.join(data_dir, "storage.sqlite3"))
    db.execute("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)")
    for key, value in entries.items():
        db.execute("INSERT OR REPLACE INTO kv(key, value) VALUES(?, ?)", (key, json.dumps(value)))
    db.commit()
    db.close()


def library(count, body_bytes):
    paragraph = "Lorem ipsum dolor sit amet, consectetur adipiscing elit. " * (body_bytes // 58 + 1)
    docs = []
    for i in range(count):
        stamp = "2026-%02d-%02dT10:00:00.000Z" % (i % 12 + 1, i % 28 + 1)
        docs.append({"id": "doc-%d" % i, "title": "Rapport %d" % i, "type": ["writer", "sheets", "deck"][i % 3],
                     "content": "<p>%s</p>" % paragraph[:body_bytes], "createdAt": stamp, "updatedAt": stamp})
    return {"state": {"docs": docs, "loaded": True}, "version": 0}


def median_ms(nimbeo, data_dir, route, runs):
    samples = []
    shot = os.path.join(data_dir, "shot.png")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run([nimbeo, "--data-dir", data_dir, "--route", route, "--screenshot", shot],
                       check=True, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        samples.append((time.perf_counter() - start) * 1000)
    return statistics.median(samples)


def main():
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser()
    parser.add_argument("nimbeo", nargs="?", default=os.path.join(here, "build/release/shell/nimbeo"))
    parser.add_argument("--runs", type=int, default=9)
    args = parser.parse_args()

    with tempfile.TemporaryDirectory() as root:
        cases = [
            ("empty data directory, /login", os.path.join(root, "empty"), "/", {}),
            ("500 library records, launcher", os.path.join(root, "records"), "/dashboard",
             {"vellum-auth": SIGNED_IN, "vellum-documents": library(500, 400)}),
            ("50 MB stored, launcher", os.path.join(root, "large"), "/dashboard",
             {"vellum-auth": SIGNED_IN, "vellum-documents": library(5000, 10_000)}),
        ]
        for label, data_dir, route, entries in cases:
            if entries:
                write_store(data_dir, entries)
            else:
                os.makedirs(data_dir)
            print("%-34s median %7.1f ms over %d runs" % (label, median_ms(args.nimbeo, data_dir, route, args.runs),
                                                        args.runs))


if __name__ == "__main__":
    main()
