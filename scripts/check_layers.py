#!/usr/bin/env python3
"""The layer rules of src/, checked on every test run where CMake alone cannot hold them.

Layers, lowest first:
  1. platform: the Windows seams (a header with a *_win32.cpp beside it, a header that includes
     <windows.h>, every *_win32.cpp), the headers of the types a seam header names (reg_value.h),
     and the foundation every layer shares (core/, text/, platform/)
  2. domain: the areas (reg, power, tweaks, clean, game, sysfacts, startup, updater, ...)
  3. app: src/app, the app core that the window and the command line drive
  4. views: src/ui, page models and drawing; cli: src/cli, the command line (the app core's other
     front end; it and the views never include each other)
  5. host: the program's start (the .cpp files at the top of src/: main_win32.cpp and the console
     twin console_main_win32.cpp with its logic, console_twin*) and the window (host/)

A file includes only files of its own layer or a lower one; a view never includes a seam or any
Windows header; only views and the host include Dear ImGui; no two areas of the domain include
each other, directly or around a circle; and no two files include each other's modules (a module
is foo.h with foo.cpp and foo_win32.cpp).

Usage: check_layers.py [SRC_DIR]. Exit code 0 when every rule holds, 1 with the breaches listed.
"""
import os
import re
import sys

FOUNDATION = ("core/", "text/", "platform/")
RANKS = {"platform": 1, "domain": 2, "app": 3, "views": 4, "cli": 4, "host": 5}
IMGUI = re.compile(r"^imgui(_internal|_impl_\w+)?\.h$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def source_files(src):
    for folder, _, names in os.walk(src):
        for name in names:
            if name.endswith((".h", ".cpp", ".inc")):
                yield os.path.relpath(os.path.join(folder, name), src).replace(os.sep, "/")


def includes(src, path):
    with open(os.path.join(src, path), encoding="utf-8") as f:
        return INCLUDE.findall(f.read())


def is_host(path):
    return path.startswith("host/") or path == "console_twin.h" or ("/" not in path and path.endswith(".cpp"))


def is_seam(src, path, texts):
    if is_host(path):
        return False
    if path.endswith("_win32.cpp"):
        return True
    if path.endswith(".h"):
        if os.path.exists(os.path.join(src, path[:-2] + "_win32.cpp")):
            return True
        return any(kind == "<" and name.lower() == "windows.h" for kind, name in texts[path])
    return False


def seam_types(texts, seams):
    """The headers a seam header includes (the types it names), and theirs in turn."""
    found, todo = set(), [path for path in seams if path.endswith(".h")]
    while todo:
        for kind, name in texts[todo.pop()]:
            if kind == '"' and name in texts and name not in seams and name not in found:
                found.add(name)
                todo.append(name)
    return found


def layer(path, seams, types=frozenset()):
    if is_host(path):
        return "host"
    if path in seams or path in types or path.startswith(FOUNDATION):
        return "platform"
    if path.startswith("app/"):
        return "app"
    if path.startswith("ui/"):
        return "views"
    if path.startswith("cli/"):
        return "cli"
    return "domain"


def module(path):
    stem = path.rsplit(".", 1)[0]
    return stem[: -len("_win32")] if stem.endswith("_win32") else stem


def area(path):
    return path.split("/", 1)[0] if "/" in path else ""


def cycles(graph):
    """The strongly connected components with more than one node (Tarjan, iterative)."""
    index, low, on_stack, stack, found, counter = {}, {}, set(), [], [], [0]
    for root in sorted(graph):
        if root in index:
            continue
        work = [(root, iter(sorted(graph[root])))]
        index[root] = low[root] = counter[0]
        counter[0] += 1
        stack.append(root)
        on_stack.add(root)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is not None:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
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
                if len(component) > 1:
                    found.append(sorted(component))
    return found


def check(src):
    files = sorted(source_files(src))
    texts = {path: includes(src, path) for path in files}
    seams = {path for path in files if is_seam(src, path, texts)}
    types = seam_types(texts, seams)
    breaches = []
    modules, areas = {}, {}
    for path in files:
        own = layer(path, seams, types)
        for kind, name in texts[path]:
            if kind == "<":
                if IMGUI.match(name) and own not in ("views", "host"):
                    breaches.append(f"{path} ({own}) includes Dear ImGui <{name}>")
                if name.lower() == "windows.h" and own == "views":
                    breaches.append(f"{path} (views) includes <{name}>")
                continue
            if IMGUI.match(name):
                if own not in ("views", "host"):
                    breaches.append(f'{path} ({own}) includes Dear ImGui "{name}"')
                continue
            if name not in texts:
                continue  # generated or outside src/ (resource ids)
            theirs = layer(name, seams, types)
            if own != "host" and RANKS[theirs] > RANKS[own]:
                breaches.append(f"{path} ({own}) includes {name} ({theirs}), a higher layer")
            if {own, theirs} == {"views", "cli"}:
                breaches.append(f"{path} ({own}) includes {name} ({theirs}): the two front ends stay apart")
            if own == "views" and name in seams:
                breaches.append(f"{path} (views) includes the Windows seam {name}")
            if module(name) != module(path):
                modules.setdefault(module(path), set()).add(module(name))
            if own == "domain" and theirs == "domain" and area(name) != area(path):
                areas.setdefault(area(path), set()).add(area(name))
    for component in cycles(modules):
        breaches.append("modules that include each other: " + " -> ".join(component))
    for component in cycles(areas):
        breaches.append("areas that include each other: " + ", ".join(component))
    return files, seams, types, breaches


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    files, seams, types, breaches = check(src)
    counts = {}
    for path in files:
        counts[layer(path, seams, types)] = counts.get(layer(path, seams, types), 0) + 1
    print("layers: " + ", ".join(f"{name} {counts.get(name, 0)}" for name in RANKS) + f" files ({len(seams)} seam files)")
    for breach in breaches:
        print("BREACH: " + breach)
    if breaches:
        print(f"{len(breaches)} layer rule(s) broken")
        return 1
    print("every include goes down or sideways; no include circles between modules or areas")
    return 0


if __name__ == "__main__":
    sys.exit(main())
