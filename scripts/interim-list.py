#!/usr/bin/env python3
"""Rewrites the list part of docs/interim.md from the *_interim.cpp files.

Every stand-in is an *_interim.cpp file. Each is listed on one line with what
its least body answers (the file's opening comment) and every function or
global it defines (read from its object in the build folder, build/ unless
one is given). The page holds nothing else: the readings behind the built
code are in docs/readings.md.

  scripts/interim-list.py [BUILD_DIR]       rewrite the page from a build
  scripts/interim-list.py --check [--root DIR]
      without a build: exit 1 unless the page lists every stand-in once, each
      with its file's answer, and holds nothing else"""
import pathlib, re, subprocess, sys

args = sys.argv[1:]
check = "--check" in args
if check:
    args.remove("--check")
root = pathlib.Path(__file__).resolve().parent.parent
if "--root" in args:
    at = args.index("--root")
    root = pathlib.Path(args[at + 1]).resolve()
    del args[at:at + 2]
doc = root / "docs" / "interim.md"
head = ("# Interim pieces\n\nLeast bodies that stand in for subsystems not built yet. Each line goes when the real body lands "
        "(delete the function from its file, and the file when it is empty, then run `scripts/interim-list.py`).\n\n")

build = pathlib.Path(args[0]).resolve() if args else root / "build"


def answers(f):
    """The file's opening comment, joined into one line."""
    said = []
    for line in f.read_text().splitlines():
        if not line.startswith("//"):
            break
        said.append(line[2:].strip())
    return " ".join(said)


def checked():
    """The page's faults against the tree, one line each."""
    faults = []
    text = doc.read_text() if doc.exists() else ""
    if not text.startswith(head):
        faults.append("docs/interim.md: the heading is not the list's own")
    files = {str(f.relative_to(root)): f for f in sorted(root.glob("src/**/*_interim.cpp"))}
    seen = set()
    for n, line in enumerate(text[len(head):].splitlines() if text.startswith(head) else [], 1):
        if not line:
            continue
        m = re.match(r"- `([^`]+)`: (.*)$", line)
        if not m:
            faults.append(f"docs/interim.md: line {n} of the list is not a stand-in's line")
            continue
        rel, rest = m.groups()
        if rel not in files:
            faults.append(f"docs/interim.md: {rel} is not a stand-in file of the tree")
        elif rel in seen:
            faults.append(f"docs/interim.md: {rel} is listed twice")
        else:
            said = answers(files[rel])
            if not said:
                faults.append(f"{rel}: its opening comment does not say what it answers")
            elif not rest.endswith(f". {said}"):
                faults.append(f"docs/interim.md: {rel}'s line does not say what its file's comment answers")
        seen.add(rel)
    for rel in files:
        if rel not in seen:
            faults.append(f"docs/interim.md: {rel} is not listed")
    return faults


if check:
    faults = checked()
    for f in faults:
        print("interim-list:", f)
    sys.exit(1 if faults else 0)

# The defined external symbols of each interim file's object, from the build.
lines = []
for f in sorted(root.glob("src/**/*_interim.cpp")):
    obj = next((o for o in build.glob(f"src/**/{f.relative_to(root / 'src')}.o")), None)
    names = []
    if obj:
        out = subprocess.run(["nm", "-C", "--defined-only", "-g", str(obj)], capture_output=True, text=True).stdout
        for line in out.splitlines():
            parts = line.split(" ", 2)
            # (a sanitizer build adds its own __odr_asan markers: not ours)
            if len(parts) == 3 and parts[1] in "TDBR" and not parts[2].startswith("__"):
                names.append(parts[2].split("(")[0])
    rel = f.relative_to(root)
    if not obj:
        # Without its object the file's names are unknown: listing it empty
        # would lose them, so nothing is written.
        raise SystemExit(f"interim-list: no object for {rel} under {build} (build it first)")
    said = answers(f)
    lines.append(f"- `{rel}`: " + ", ".join(f"`{n}`" for n in sorted(set(names))) + (f". {said}" if said else ""))
doc.write_text(head + "\n".join(lines) + "\n")
