#!/usr/bin/env python3
"""The range run against single runs of the batch command, design by design.

Makes N random plausible designs (the generator of compare_batch.py), writes them as one table,
runs `rurozorer-batch --range` on it, then runs `rurozorer-batch [--search] REQUEST.ini` on each
design alone and compares every result column of its row with the control's text the single run
prints, and the error column with the single run's error. A design that stopped leaves the results
it never reached empty (the window keeps its captions there): those cells are not compared.
Prints the differences and exits 1 when there is any.

    tools/regress/compare_range.py --batch build/bin/rurozorer-batch --count 300 [--search]

Only the Python 3 standard library is used.
"""
import argparse
import csv
import io
import os
import random
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare_batch import design  # noqa: E402

ENV = dict(os.environ, QT_QPA_PLATFORM="offscreen")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--batch", required=True)
    parser.add_argument("--count", type=int, default=300)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--search", action="store_true")
    args = parser.parse_args()

    designs = [design(random.Random(args.seed * 100003 + i)) for i in range(args.count)]
    # Every design's keys in its own order; a column of the table per key, in order of first use.
    columns = []
    for p in designs:
        for key in p:
            if key not in columns:
                columns.append(key)
    differences = 0
    with tempfile.TemporaryDirectory() as work:
        table = os.path.join(work, "designs.csv")
        with open(table, "w", encoding="utf-8-sig", newline="") as f:
            writer = csv.writer(f, delimiter=";", lineterminator="\r\n")
            writer.writerow(columns)
            for p in designs:
                writer.writerow([p.get(c, "") for c in columns])
        out = os.path.join(work, "results.csv")
        extra = ["--search"] if args.search else []
        subprocess.run([args.batch, "--range", table, "--out", out] + extra, check=True, env=ENV)
        with open(out, encoding="utf-8-sig", newline="") as f:
            rows = list(csv.reader(f, delimiter=";"))
        header = rows[0]
        first_result = len(columns)
        error_column = header.index("error")
        for i, p in enumerate(designs):
            # The request holds the cells the range run entered: non-empty ones, in column order.
            request = os.path.join(work, "request.ini")
            with open(request, "w", encoding="utf-8") as f:
                f.write("[Parameters]\r\n")
                for c in columns:
                    if p.get(c, ""):
                        f.write(f"{c}={p[c]}\r\n")
            single = subprocess.run([args.batch] + extra + [request], capture_output=True, env=ENV)
            printed = dict(line.split("=", 1) for line in single.stdout.decode("utf-8").splitlines() if "=" in line)
            error = ""
            for line in single.stderr.decode("utf-8").splitlines():
                if line.startswith("error: "):
                    error = line[len("error: "):]
            row = rows[i + 1]
            stopped = row[error_column] != ""
            if error and row[error_column] != error:
                differences += 1
                print(f"design {i}: error {row[error_column]!r} against {error!r}")
            for c in range(first_result, error_column):
                if stopped and row[c] == "":
                    continue
                if row[c] != printed.get(header[c]):
                    differences += 1
                    print(f"design {i}: {header[c]} {row[c]!r} against {printed.get(header[c])!r}")
    print(f"{args.count} designs, {differences} differences")
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
