#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026-2027 The moonparallax developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The English translation file is complete and in step with the sources.

Every message of translations/moonparallax_en.ts has a finished, non-empty
translation (no "unfinished", "vanished" or "obsolete" entry) that keeps the
source's %1..%9 placeholders and its leading and trailing blanks (texts are
joined from pieces). With LUPDATE given, lupdate is run over the sources into a
copy of the file, and the copy must hold exactly the committed messages: a text
wrapped for translation since the file was last updated is caught here too.

Usage: translations_complete.py TS_FILE [LUPDATE SOURCE...]
"""
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def messages(ts_file):
    """(context, source) -> (translation text, type attribute) of every message."""
    found = {}
    for context in ET.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            found[(name, message.findtext("source"))] = (
                translation.text or "" if translation is not None else "",
                translation.get("type") if translation is not None else "missing",
            )
    return found


def main():
    ts_file = sys.argv[1]
    faults = []
    committed = messages(ts_file)
    if not committed:
        faults.append("no messages at all")
    for (context, source), (text, kind) in sorted(committed.items()):
        where = f"{context}: {source!r}"
        if kind is not None:
            faults.append(f"{where} is {kind}")
        elif not text.strip():
            faults.append(f"{where} has an empty translation")
        elif sorted(re.findall(r"%\d", source)) != sorted(re.findall(r"%\d", text)):
            faults.append(f"{where}: the placeholders differ in {text!r}")
        elif (source[:1] == " ") != (text[:1] == " ") or (source[-1:] == " ") != (text[-1:] == " "):
            faults.append(f"{where}: the blanks at the ends differ in {text!r}")

    if len(sys.argv) > 2:
        lupdate, sources = sys.argv[2], sys.argv[3:]
        with tempfile.TemporaryDirectory() as work:
            copy = f"{work}/moonparallax_en.ts"
            shutil.copyfile(ts_file, copy)
            subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none", *sources,
                            "-ts", copy], check=True)
            current = messages(copy)
        for key in sorted(current.keys() - committed.keys()):
            faults.append(f"{key[0]}: {key[1]!r} is in the sources but not in the file "
                          "(cmake --build BUILD --target update_translations, then translate)")
        for key in sorted(committed.keys() - current.keys()):
            faults.append(f"{key[0]}: {key[1]!r} is no longer in the sources")

    for fault in faults:
        print("FAIL:", fault, file=sys.stderr)
    if faults:
        return 1
    print(f"PASS: {len(committed)} messages, every one translated and in step with the sources")
    return 0


if __name__ == "__main__":
    sys.exit(main())
