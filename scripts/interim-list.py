#!/usr/bin/env python3
"""Rewrites the list part of docs/interim.md from the *_interim.cpp files.

Every stand-in is an *_interim.cpp file. Each is listed on one line with what
its least body answers (the file's opening comment) and every function or
global it defines (read from its object in the build folder, build/ unless
one is given); the hand-written notes after the list are kept.

  scripts/interim-list.py [BUILD_DIR]"""
import pathlib, subprocess, sys

root = pathlib.Path(__file__).resolve().parent.parent
doc = root / "docs" / "interim.md"
head = ("# Interim pieces\n\nLeast bodies that stand in for subsystems not built yet. Each line goes when the real body lands "
        "(delete the function from its file, and the file when it is empty, then run `scripts/interim-list.py`).\n\n")
marker = "<!-- notes -->"
notes = ""
if doc.exists() and marker in doc.read_text():
    notes = doc.read_text().split(marker, 1)[1]

build = pathlib.Path(sys.argv[1]).resolve() if len(sys.argv) > 1 else root / "build"


def answers(f):
    """The file's opening comment, joined into one line."""
    said = []
    for line in f.read_text().splitlines():
        if not line.startswith("//"):
            break
        said.append(line[2:].strip())
    return " ".join(said)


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
doc.write_text(head + "\n".join(lines) + "\n\n" + marker + notes)
