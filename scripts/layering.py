#!/usr/bin/env python3
"""Checks that src/ includes run down the layout's order, never up it.

Each folder of src/ has a rank (the order the subsystems are built in: the
runtime first, the online menus last); a file may include a header of its own
rank or below. The includes that already ran up when the check came are listed
in scripts/layering-known.txt; a new one fails. Mending one of them: delete its
line (`--update` rewrites the list from the tree, so only use it to drop lines).

  scripts/layering.py            check; exit 1 on an include not in the list
  scripts/layering.py --update   rewrite the list from the tree as it is
  scripts/layering.py --root DIR check the checkout at DIR"""
import pathlib, re, sys

# Longest prefix wins. The host seam is below everything: every layer may ask
# the operating system through it. main.cpp and the top-level tables that must
# see every subsystem sit above everything.
RANKS = [
    ("platform/host/", 0),
    ("runtime/", 1),
    ("platform/", 2),
    ("database/", 3),
    ("match/core/", 4),
    ("match/control/", 5),
    ("match/actions/", 6),
    ("match/ai/", 10),
    ("match/teamai/", 11),
    ("match/setpiece/", 12),
    ("match/scenes/", 13),
    ("match/camera/", 15),
    ("render/", 16),
    ("ui/", 17),
    ("sound/", 18),
    ("commentary/", 19),
    ("matchui/", 20),
    ("modes/", 22),
    ("save/", 29),
    ("net/", 30),
    ("top/", 99),
    ("main.cpp", 99),
]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def rank(rel):
    best = None
    for prefix, r in RANKS:
        if rel.startswith(prefix) and (best is None or len(prefix) > len(best[0])):
            best = (prefix, r)
    return best


def upward(src):
    """Every (file, header) pair of src/ whose header ranks above its file."""
    pairs = set()
    for f in sorted(src.rglob("*")):
        if f.suffix not in (".cpp", ".h", ".inc") or not f.is_file():
            continue
        rel = f.relative_to(src).as_posix()
        mine = rank(rel)
        if mine is None:
            continue
        for inc in INCLUDE.findall(f.read_text(errors="replace")):
            # a header beside the file, named without its folder
            if not (src / inc).exists() and (f.parent / inc).exists():
                inc = (f.parent / inc).relative_to(src).as_posix()
            theirs = rank(inc)
            if theirs is not None and theirs[1] > mine[1]:
                pairs.add(f"{rel} -> {inc}")
    return pairs


def main(argv):
    root = pathlib.Path(__file__).resolve().parent.parent
    if "--root" in argv:
        i = argv.index("--root")
        if i + 1 >= len(argv):
            print("layering: --root needs a folder", file=sys.stderr)
            return 2
        root = pathlib.Path(argv[i + 1])
    src = root / "src"
    known_file = root / "scripts" / "layering-known.txt"
    if not src.is_dir():
        print(f"layering: no src/ under {root}", file=sys.stderr)
        return 2
    found = upward(src)
    if "--update" in argv:
        head = known_file.read_text().splitlines(True)[0] if known_file.exists() else "# Includes that run up the layout's order (scripts/layering.py).\n"
        known_file.write_text(head + "".join(p + "\n" for p in sorted(found)))
        print(f"layering: {len(found)} known upward includes written")
        return 0
    known = set()
    if known_file.exists():
        known = {l.strip() for l in known_file.read_text().splitlines() if l.strip() and not l.startswith("#")}
    new = sorted(found - known)
    for p in new:
        f, inc = p.split(" -> ")
        print(f"layering: {f} includes {inc}, a layer above it ({rank(inc)[0]} over {rank(f)[0]})")
    gone = len(known - found)
    if gone:
        print(f"layering: {gone} listed upward includes are gone; drop them with --update")
    return 1 if new else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
