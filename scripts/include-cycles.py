#!/usr/bin/env python3
"""Prints the include loops of the game and the engine.

Reads the #include "..." lines of every header and source under Assets/Scripts and Engine,
joins each header with its own .cpp into one unit (a class and its body belong together),
and prints every strongly connected component of more than two units. A pair is let pass:
two classes that know each other can be worth it, and so is a group listed in BELONG_TOGETHER.
Exits 1 when a larger loop exists (a ctest runs it).

    scripts/include-cycles.py [--all] [--units NAME...]

--all prints pairs too; --units prints what the named units include inside their loop.
"""
import argparse
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SEARCH = [os.path.join(ROOT, "Assets", "Scripts"), ROOT]  # include roots, as the build has them
TREES = [os.path.join(ROOT, "Assets", "Scripts"), os.path.join(ROOT, "Engine")]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
# Units that are one thing split over files, let pass like a pair: an object, its components
# and its place in the tree (a transform walks its object's children; a component reaches its
# object) are the engine's object model.
BELONG_TOGETHER = [
    {"Engine/Core/Component", "Engine/Core/GameObject", "Engine/Core/Transform"},
]


def unit_of(path):
    """Assets/Scripts/Global/GameMode.cpp -> Global/GameMode (the .h and .cpp share it)."""
    rel = os.path.relpath(path, ROOT)
    if rel.startswith(os.path.join("Assets", "Scripts") + os.sep):
        rel = os.path.relpath(path, SEARCH[0])
    return os.path.splitext(rel)[0]


def resolve(name, here):
    for base in [os.path.dirname(here)] + SEARCH:
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(candidate):
            return candidate
    return None


def read_graph():
    graph = {}
    for tree in TREES:
        for folder, _, files in os.walk(tree):
            for file in files:
                if not file.endswith((".h", ".hpp", ".cpp")):
                    continue
                path = os.path.join(folder, file)
                unit = unit_of(path)
                edges = graph.setdefault(unit, set())
                with open(path, encoding="utf-8", errors="replace") as f:
                    for line in f:
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        target = resolve(m.group(1), path)
                        if target and unit_of(target) != unit:
                            edges.add(unit_of(target))
    return graph


def strongly_connected(graph):
    """Tarjan's algorithm, iterative (the graph is a few hundred units deep at most)."""
    index, low, on_stack, stack, result = {}, {}, set(), [], []
    counter = 0
    for start in sorted(graph):
        if start in index:
            continue
        work = [(start, iter(sorted(graph.get(start, ()))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = counter
                    counter += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph.get(child, ())))))
                elif child in on_stack:
                    low[node] = min(low[node], index[child])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                result.append(sorted(component))
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--all", action="store_true", help="print loops of two units as well")
    parser.add_argument("--units", nargs="*", default=[], help="show these units' includes in their loop")
    args = parser.parse_args()

    graph = read_graph()
    loops = [c for c in strongly_connected(graph) if len(c) > 1]
    large = [c for c in loops if len(c) > 2 and set(c) not in BELONG_TOGETHER]
    for component in sorted(loops, key=len, reverse=True):
        if (len(component) <= 2 or set(component) in BELONG_TOGETHER) and not args.all:
            continue
        print(f"loop of {len(component)} units:")
        members = set(component)
        for unit in component:
            inside = sorted(graph[unit] & members)
            if not args.units or unit in args.units:
                print(f"  {unit} -> {', '.join(inside)}")
    if not large:
        print("no include loop larger than a pair")
    return 1 if large else 0


if __name__ == "__main__":
    sys.exit(main())
