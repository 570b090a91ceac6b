#!/usr/bin/env python3
"""Rewrites the list part of docs/interim.md from the *_interim.cpp files.

Every function or global an interim file defines (read from its object in
build/) is listed under that file; the hand-written notes after the list are kept."""
import pathlib, subprocess

root = pathlib.Path(__file__).resolve().parent.parent
doc = root / "docs" / "interim.md"
head = ("# Interim pieces\n\nLeast bodies that stand in for subsystems not built yet. Each line goes when the real body lands "
        "(delete the function from its file, and the file when it is empty, then run `scripts/interim-list.py`).\n\n")
marker = "<!-- notes -->"
notes = ""
if doc.exists() and marker in doc.read_text():
    notes = doc.read_text().split(marker, 1)[1]

# The defined external symbols of each interim file's object, from a build in build/.
objs = {o.name[:-len(".cpp.o")]: o for o in (root / "build").glob("src/**/*_interim.cpp.o")}
lines = []
for f in sorted(root.glob("src/**/*_interim.cpp")):
    obj = next((o for o in (root / "build").glob(f"src/**/{f.relative_to(root / 'src')}.o")), None)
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
        raise SystemExit(f"interim-list: no object for {rel} under build/ (build build/ first)")
    lines.append(f"- `{rel}`: " + ", ".join(f"`{n}`" for n in sorted(set(names))))
doc.write_text(head + "\n".join(lines) + "\n\n" + marker + notes)
