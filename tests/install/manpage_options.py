#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Compares the options a manual page names with those of the program's --help.

    manpage_options.py MANPAGE HELPTEXT

MANPAGE is a roff source (gzip-compressed or not), HELPTEXT the output of
"moonparallax --help" in the page's language. Every option of --help must have an
entry (a .TP tag) in the page's options section with the same value name, every
entry there must be an option of --help, and every double-dash option the page
mentions anywhere (synopsis, examples, ...) must be one of --help. Prints each
difference and exits with 1 when there is one.
"""
import gzip
import re
import sys


def read_text(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    return data.decode("utf-8")


def roff_arguments(line):
    """The arguments of a roff macro line, quotes removed, in order."""
    return [a if q == "" else q for q, a in re.findall(r'"([^"]*)"|(\S+)', line)]


def plain(text):
    """Roff escapes of option words made plain: \\- is a hyphen, font changes go."""
    text = re.sub(r"\\f[BIRP]", "", text)
    return text.replace("\\-", "-").replace("\\&", "")


def page_entries(page):
    """The option entries of the options section: (name, value or "")."""
    lines = page.splitlines()
    entries = []
    in_options = False
    for i, line in enumerate(lines):
        if line.startswith(".SH"):
            title = " ".join(roff_arguments(line)[1:])
            in_options = title in ("OPTIONS", "OPTIONEN")
            continue
        if not in_options or line != ".TP" or i + 1 >= len(lines):
            continue
        tag = lines[i + 1]
        macro, *args = roff_arguments(tag)
        # Alternating-font macros (.BR, .BI) join their arguments without blanks.
        text = plain("".join(args) if macro in (".BR", ".BI", ".IR", ".RB") else " ".join(args))
        match = re.match(r"^(-[^\s,]+(?:, -[^\s,]+)*)(?: (.*))?$", text)
        if not match:
            continue
        for name in match.group(1).split(", "):
            entries.append((name, (match.group(2) or "").strip()))
    return entries


def page_mentions(page):
    """Every double-dash option word anywhere in the page."""
    return set(re.findall(r"--[a-z][a-z-]*", plain(page)))


def help_entries(help_text):
    """The options of --help: (name, value or "")."""
    entries = []
    for line in help_text.splitlines():
        match = re.match(r"^  (-[^\s,]+)(?:, (-[^\s,]+))?(?: <([^>]+)>)?(?:\s|$)", line)
        if match:
            for name in match.group(1, 2):
                if name:
                    entries.append((name, match.group(3) or ""))
    return entries


def main():
    page_path, help_path = sys.argv[1:3]
    page = read_text(page_path)
    with open(help_path, encoding="utf-8") as f:
        help_text = f.read()
    documented = dict(page_entries(page))
    offered = dict(help_entries(help_text))
    faults = []
    if not offered:
        faults.append(f"{help_path} lists no options")
    for name, value in sorted(offered.items()):
        if name not in documented:
            faults.append(f"--help offers {name}, the page's options do not name it")
        elif documented[name] != value:
            faults.append(f"{name}: --help's value is <{value}>, the page's \"{documented[name]}\"")
    for name in sorted(documented.keys() - offered.keys()):
        faults.append(f"the page's options name {name}, which --help does not offer")
    offered_long = {name for name in offered if name.startswith("--")}
    for name in sorted(page_mentions(page) - offered_long):
        faults.append(f"the page mentions {name}, which --help does not offer")
    for fault in faults:
        print(f"{page_path}: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
