#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Compares two outputs of "moonparallax --table" field by field.

    compare_tables.py [--tolerance T] EXPECTED ACTUAL

Both tables must have the same lines; in each line the fields (the values of the
"# key=value" header lines and the comma-separated columns of the rows) must
match: numbers within T (absolute, default 1e-9: the program's degrees, hours and
Julian days printed by two platforms whose long double differs in its last bits),
every other field byte for byte. Prints the largest difference of each column and
every field out of tolerance; exits with 1 when there is one.
"""
import argparse
import math
import sys


def fields(line):
    """The named fields of one line: [(name, text)]; a header line "# k=v" gives
    one field named k, any other line its comma-separated fields numbered."""
    if line.startswith("#") and "=" in line:
        key, value = line[1:].split("=", 1)
        return [(key.strip(), value)]
    return [(str(i), text) for i, text in enumerate(line.split(","))]


def number(text):
    try:
        value = float(text)
    except ValueError:
        return None
    return value if math.isfinite(value) else None


def compare(expected, actual, tolerance):
    """Returns (faults, largest difference per column name)."""
    faults = []
    largest = {}
    if len(expected) != len(actual):
        faults.append(f"{len(expected)} lines expected, {len(actual)} found")
    columns = []
    for n, (line_e, line_a) in enumerate(zip(expected, actual), start=1):
        fe, fa = fields(line_e), fields(line_a)
        if [k for k, _ in fe] != [k for k, _ in fa]:
            faults.append(f"line {n}: fields differ: {line_e!r} / {line_a!r}")
            continue
        if not line_e.startswith("#") and number(fe[0][1]) is None:
            columns = [text for _, text in fe]  # the header row names the columns
        for (key, te), (_, ta) in zip(fe, fa):
            name = columns[int(key)] if key.isdigit() and int(key) < len(columns) else key
            ve, va = number(te), number(ta)
            if ve is None or va is None:
                if te != ta:
                    faults.append(f"line {n}, {name}: {te!r} / {ta!r}")
                continue
            diff = abs(ve - va)
            largest[name] = max(largest.get(name, 0.0), diff)
            if diff > tolerance:
                faults.append(f"line {n}, {name}: {te} / {ta} (difference {diff:.3g})")
    return faults, largest


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tolerance", type=float, default=1e-9)
    parser.add_argument("expected")
    parser.add_argument("actual")
    args = parser.parse_args()
    tables = []
    for path in (args.expected, args.actual):
        with open(path, encoding="utf-8") as f:
            tables.append(f.read().splitlines())
    faults, largest = compare(tables[0], tables[1], args.tolerance)
    worst = max(largest.items(), key=lambda kv: kv[1], default=("-", 0.0))
    print(f"{args.actual}: {len(tables[1])} lines, largest difference {worst[1]:.3g} ({worst[0]})")
    for fault in faults:
        print(f"  {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
