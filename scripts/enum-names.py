#!/usr/bin/env python3
"""Writes enumeration fields of the scene and template files as names instead of numbers.

    python3 scripts/enum-names.py [build/enum_fields]          # rewrite Assets/ in place
    python3 scripts/enum-names.py --check [build/enum_fields]  # fail if a file still holds a number

Which fields are enumerations, and their names in value order, come from the game itself
(the enum_fields program lists every registered component's enumeration fields). Only the
numbers change: each is replaced where it stands, so the rest of a file keeps its layout.
A value that is neither a known name nor a number in range is reported and left alone.
"""
import json
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "Assets"


class Value:
    """A parsed JSON value with the span of its text in the file."""

    def __init__(self, kind, data, start, end):
        self.kind, self.data, self.start, self.end = kind, data, start, end


def parse(text):
    """JSON into Values: objects as lists of (key, Value), lists as lists of Value."""
    decoder = json.JSONDecoder()
    ws = re.compile(r"[ \t\r\n]*")

    def skip(i):
        return ws.match(text, i).end()

    def value(i):
        i = skip(i)
        if text[i] == "{":
            items, i = [], skip(i + 1)
            start = i - 1
            while text[i] != "}":
                key, i = decoder.raw_decode(text, i)
                i = skip(i)
                assert text[i] == ":"
                item, i = value(i + 1)
                items.append((key, item))
                i = skip(i)
                if text[i] == ",":
                    i = skip(i + 1)
            return Value("object", items, start, i + 1), i + 1
        if text[i] == "[":
            items, start, i = [], i, skip(i + 1)
            while text[i] != "]":
                item, i = value(i)
                items.append(item)
                i = skip(i)
                if text[i] == ",":
                    i = skip(i + 1)
            return Value("list", items, start, i + 1), i + 1
        data, end = decoder.raw_decode(text, i)
        return Value("scalar", data, i, end), end

    root, _ = value(0)
    return root


def name_for(value, names, where, problems):
    """The name to write for a scalar enumeration value, or None to leave it."""
    v = value.data
    if isinstance(v, str):
        if v not in names:
            problems.append(f"{where}: unknown name {json.dumps(v)}")
        return None
    if isinstance(v, int) and not isinstance(v, bool) and 0 <= v < len(names):
        return names[v]
    problems.append(f"{where}: {json.dumps(v)} is not one of the {len(names)} values")
    return None


def convert(value, shape, where, edits, problems):
    if isinstance(shape, list):
        if value.kind == "scalar":
            name = name_for(value, shape, where, problems)
            if name is not None:
                edits.append((value.start, value.end, json.dumps(name)))
        else:
            problems.append(f"{where}: expected a name")
    elif "each" in shape and value.kind == "list":
        for i, item in enumerate(value.data):
            convert(item, shape["each"], f"{where}[{i}]", edits, problems)
    elif "fields" in shape and value.kind == "object":
        for key, item in value.data:
            if key in shape["fields"]:
                convert(item, shape["fields"][key], f"{where}.{key}", edits, problems)


def walk(value, fields, where, edits, problems):
    """Finds components ({"type": ..., fields}) anywhere in the file and converts their fields."""
    if value.kind == "object":
        keys = dict(value.data)
        kind = keys.get("type")
        shapes = fields.get(kind.data, {}) if kind is not None and isinstance(kind.data, str) else {}
        for key, item in value.data:
            if key in shapes:
                convert(item, shapes[key], f"{where}{kind.data}.{key}", edits, problems)
            else:
                walk(item, fields, where, edits, problems)
    elif value.kind == "list":
        for item in value.data:
            walk(item, fields, where, edits, problems)


def rewrite(text, fields, where, problems):
    edits = []
    walk(parse(text), fields, where, edits, problems)
    for start, end, new in sorted(edits, reverse=True):
        text = text[:start] + new + text[end:]
    return text


def data_files():
    for path in sorted(ASSETS.rglob("*.json")):
        if path.name.endswith((".scene.json", ".prefab.json")):
            yield path


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    program = args[0] if args else str(ROOT / "build" / "enum_fields")
    fields = json.loads(subprocess.run([program], check=True, capture_output=True, text=True).stdout)
    problems, changed = [], []
    for path in data_files():
        rel = path.relative_to(ROOT)
        text = path.read_text()
        new = rewrite(text, fields, f"{rel}: ", problems)
        if new != text:
            changed.append(str(rel))
            if not check:
                path.write_text(new)
    if problems:
        print("enumeration values not understood:\n  " + "\n  ".join(problems), file=sys.stderr)
    if check and changed:
        print("enumeration fields given as numbers in:\n  " + "\n  ".join(changed), file=sys.stderr)
        return 1
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
