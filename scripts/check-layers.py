#!/usr/bin/env python3
"""Fails when the source tree's layers point the wrong way.

- engine/ includes nothing of game/, content/, bot/ or app/;
- game/ includes nothing of content/, bot/ or app/;
- no two folders of game/ include each other, directly or round a longer circle.

Each fault is printed with the files that make it.  Usage: check-layers.py [ROOT]
"""

import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCES = (".hpp", ".cpp", ".h", ".inl")
# What each top folder may not include.
FORBIDDEN = {
    "engine": ("game/", "content/", "bot/", "app/"),
    "game": ("content/", "bot/", "app/"),
}


def includes(root, top):
    """Yields (file relative to root, included path) for every quoted include under top."""
    base = os.path.join(root, top)
    for folder, _, files in os.walk(base):
        for name in sorted(files):
            if not name.endswith(SOURCES):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root)
            with open(path, encoding="utf-8", errors="replace") as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if m:
                        yield rel, m.group(1)


def feature_of(rel):
    """The game/ folder a file belongs to (game/yard/crane/X.cpp -> yard)."""
    parts = rel.split("/")
    return parts[1] if len(parts) > 2 else None


def circles(edges):
    """Strongly connected groups of more than one folder (Tarjan), each sorted."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for v in sorted(edges):
        if v not in index:
            visit(v)
    return groups


def shortest_cycles(edges, group):
    """A shortest circle through each folder of the group, each told once."""
    members, seen, found = set(group), set(), []
    for start in group:
        previous, queue = {start: None}, [start]
        cycle = None
        while queue and cycle is None:
            nxt = []
            for v in queue:
                for w in sorted(edges[v]):
                    if w == start:
                        cycle = [v]
                        break
                    if w in members and w not in previous:
                        previous[w] = v
                        nxt.append(w)
                if cycle:
                    break
            queue = nxt
        while cycle and previous[cycle[-1]] is not None:
            cycle.append(previous[cycle[-1]])
        cycle = list(reversed(cycle))
        key = frozenset(zip(cycle, cycle[1:] + cycle[:1]))
        if key not in seen:
            seen.add(key)
            found.append(cycle)
    return found


def check(root):
    faults = []
    for top, banned in FORBIDDEN.items():
        for rel, inc in includes(root, top):
            if inc.startswith(banned):
                faults.append(f"{rel} includes {inc}: {top}/ must not reach {inc.split('/')[0]}/")

    # edges[a][b] = the files of folder a that include something of folder b
    edges = defaultdict(lambda: defaultdict(list))
    for rel, inc in includes(root, "game"):
        if not inc.startswith("game/"):
            continue
        src, dst = feature_of(rel), feature_of(inc)
        if src and dst and src != dst:
            edges[src][dst].append(f"{rel} -> {inc}")
    for group in circles(edges):
        lines = [f"include circle between game/ folders {', '.join(group)}:"]
        for cycle in shortest_cycles(edges, group):
            lines.append("  " + " -> ".join(cycle + [cycle[0]]))
            for a, b in zip(cycle, cycle[1:] + cycle[:1]):
                files = edges[a][b]
                more = f" (and {len(files) - 1} more)" if len(files) > 1 else ""
                lines.append(f"      {files[0]}{more}")
        faults.append("\n".join(lines))
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    faults = check(os.path.abspath(root))
    for fault in faults:
        print(fault)
    if faults:
        print(f"check-layers: {len(faults)} fault(s)")
        return 1
    print("check-layers: engine/ and game/ point one way, no circles between game/ folders")
    return 0


if __name__ == "__main__":
    sys.exit(main())
