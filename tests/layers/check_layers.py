#!/usr/bin/env python3
"""Checks every quoted #include between the source folders against the layers' rules.

usage: check_layers.py SOURCE_DIR [--cycles FILE]

A folder is a library's area: "engine/scene", "backend/sdl", "Classes/board", "tools/sim/harness".
Each layer may include only the layers its rule names, and the edges that close a cycle between
folders today are listed in allowed_cycles.txt: a new one fails, so no new cycle appears.
"""
import os
import re
import sys

# Which layers each layer's sources may include ("self" is implied).
RULES = {
    "engine": {"engine"},
    "backend/headless": {"engine"},
    "backend/gles2": {"engine"},
    "backend/stb": {"engine"},
    "backend/sdl": {"engine", "backend/gles2"},
    "backend/web": {"engine", "backend/gles2", "backend/stb"},
    "Classes": {"Classes", "engine"},
    "tools/sim": {"tools/sim", "Classes", "engine", "backend/headless"},
    "proj.linux": {"proj.linux", "Classes", "engine", "backend/headless", "backend/gles2",
                   "backend/sdl"},
    "proj.android": {"proj.android", "Classes", "engine"},
    # The web program drives the desktop's host pieces, which build without SDL.
    "proj.web": {"proj.web", "proj.linux", "Classes", "engine", "backend/headless",
                 "backend/web"},
}
LAYER_ROOTS = ["backend/headless", "backend/gles2", "backend/sdl", "backend/stb", "backend/web",
               "tools/sim", "engine", "Classes", "proj.linux", "proj.android", "proj.web"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def layer_of(path):
    for root in LAYER_ROOTS:
        if path == root or path.startswith(root + "/"):
            return root
    return None


def folder_of(path):
    """The area a file belongs to: its layer plus the first folder below it."""
    layer = layer_of(path)
    rest = path[len(layer) + 1:] if layer else path
    parts = rest.split("/")
    return layer + ("/" + parts[0] if len(parts) > 1 else "") if layer else os.path.dirname(path)


def resolve(source_dir, including, spelled):
    """The repository path an include reaches, as the build's include roots find it."""
    beside = os.path.normpath(os.path.join(os.path.dirname(including), spelled))
    candidates = [beside]
    if spelled.startswith(("engine/", "backend/")):
        candidates.append(spelled)
    candidates += [os.path.join("Classes", spelled), os.path.join("tools/sim", spelled)]
    if including.startswith("proj.web/"):
        candidates.append(os.path.join("proj.linux", spelled))
    for candidate in candidates:
        if os.path.isfile(os.path.join(source_dir, candidate)):
            return candidate
    return None


def sources(source_dir):
    for top in LAYER_ROOTS:
        for folder, _, files in os.walk(os.path.join(source_dir, top)):
            for name in files:
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(folder, name), source_dir)


def strongly_connected(edges):
    """Tarjan's algorithm over {node: set(next)}; returns {node: component id}."""
    index, low, on_stack, stack, component = {}, {}, set(), [], {}
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in edges.get(node, ()):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component[member] = node
                if member == node:
                    break

    sys.setrecursionlimit(10000)
    for node in list(edges):
        if node not in index:
            visit(node)
    return component


def main():
    args = sys.argv[1:]
    if not args:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    source_dir = args[0]
    cycles_file = os.path.join(os.path.dirname(os.path.abspath(__file__)), "allowed_cycles.txt")
    if args[1:2] == ["--cycles"] and len(args) > 2:
        cycles_file = args[2]
    problems = []
    edges = {}
    for path in sorted(sources(source_dir)):
        layer = layer_of(path)
        with open(os.path.join(source_dir, path), encoding="utf-8") as handle:
            text = handle.read()
        for spelled in INCLUDE.findall(text):
            target = resolve(source_dir, path, spelled)
            if target is None:
                continue
            target_layer = layer_of(target)
            if target_layer is None:
                problems.append(f'{path}: includes "{spelled}" ({target}), which belongs to no '
                                f'library; move what it offers into one')
                continue
            if target_layer != layer and target_layer not in RULES[layer]:
                allowed = ", ".join(sorted(RULES[layer]))
                problems.append(f'{path}: includes "{spelled}": {layer} may include only '
                                f'{allowed}; reach {target_layer} through an interface of those')
            source_folder, target_folder = folder_of(path), folder_of(target)
            if source_folder != target_folder:
                edges.setdefault(source_folder, set()).add(target_folder)
                edges.setdefault(target_folder, set())
    component = strongly_connected(edges)
    cyclic = {f"{a} -> {b}" for a, nexts in edges.items() for b in nexts
              if component[a] == component[b]}
    try:
        with open(cycles_file, encoding="utf-8") as handle:
            frozen = {line.strip() for line in handle
                      if line.strip() and not line.startswith("#")}
    except OSError as error:
        print(f"check_layers: cannot read the allowed cycles {cycles_file}: {error}",
              file=sys.stderr)
        return 2
    for edge in sorted(cyclic - frozen):
        problems.append(f"new include cycle between folders: {edge} closes a loop; include the "
                        f"other way round only, or move the shared part into one of them")
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include problem(s); the layers and their rules are in "
              f"docs/architecture.md")
        return 1
    gone = sorted(frozen - cyclic)
    print(f"every include keeps to its layer; {len(cyclic)} include edges in the allowed cycles"
          + (f" ({len(gone)} listed edges no longer close a cycle: drop them from "
             f"{os.path.basename(cycles_file)})" if gone else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
