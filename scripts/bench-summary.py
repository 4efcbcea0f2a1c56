#!/usr/bin/env python3
"""Reads the outputs scripts/bench.sh kept (one file per benchmark run) and prints each figure
the frame is held to, its target, and whether it is met. A figure whose benchmark did not run
or printed nothing readable shows as missing."""
import pathlib
import re
import sys

folder = pathlib.Path(sys.argv[1])


def text(name):
    path = folder / f"{name}.txt"
    return path.read_text() if path.exists() else ""


def row_figure(output, row, column):
    """A column (0 median, 1 p99, 2 mean) of a row of ArenaStress's cost table."""
    m = re.search(rf"^\s+{re.escape(row)}\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)", output, re.M)
    return float(m.group(column + 1)) if m else None


def match(pattern, output, group=1):
    m = re.search(pattern, output, re.M)
    return float(m.group(group)) if m else None


stress, large = text("ArenaStress"), text("ArenaStress-large")
engine, plays = text("EngineBench"), text("PlayAllocations")

# (figure, value, unit, target, met when the value is at most the target (else at least))
figures = [
    ("stress arena: whole frame, median", row_figure(stress, "whole frame", 0), "ms", 2.5, True),
    ("stress arena: whole frame, p99", row_figure(stress, "whole frame", 1), "ms", 4.0, True),
    ("stress arena: logic + physics vs query floor", match(r"logic \+ physics.*?([\d.]+)x$", stress), "x", 2.5, True),
    ("stress arena: heap allocations per frame", match(r"heap allocations per frame: ([\d.]+)", stress), "", 0.0, True),
    ("large wave: whole frame, p99", row_figure(large, "whole frame", 1), "ms", 16.7, True),
    ("2,000 sprites vs raw SDL loop (median)", match(r"manual_time_median.*x_floor=([\d.]+)", engine), "x", 1.0, True),
]
for game in ("brakkus", "quellan"):
    figures.append((f"{game}: frames allocating nothing, headless",
                    match(rf"^\s+{game}\s+([\d.]+)% of", plays), "%", 99.0, False))
menus = text("menu-cpu")
for m in re.finditer(r"^(\S+)\s+battery saver (on|off)\s+(\d+)% of a core\s+\(target (\d+)%", menus, re.M):
    figures.append((f"menus in a window: {m.group(1)}, battery saver {m.group(2)}", float(m.group(3)), "%",
                    float(m.group(4)), True))

print("figures against their targets (a busy machine slows the milliseconds; the ratios hold better):")
for name, value, unit, target, at_most in figures:
    bound = f"{'<=' if at_most else '>='} {target:g}{unit}"
    if value is None:
        print(f"  {name:48s} {'missing':>10s}   target {bound}")
        continue
    met = value <= target if at_most else value >= target
    print(f"  {name:48s} {value:10.2f}{unit:2s} target {bound:10s} {'met' if met else 'NOT MET'}")
