#!/usr/bin/env bash
# Plays seeded computer-against-computer matches in parallel and sums their
# figures per match: goals, shots, shots on target, goals per shot on target,
# fouls, cards, cards per foul, pass completion, corners and offsides, the
# shots a real minute, the longest restart and the longest an outfield player
# stood still.
#
#   scripts/match-figures.sh [--build DIR] [--first SEED] [--count N]
#                            [--length K] [--level L] [--jobs J]
#
# By default 40 matches from seed 5001 at the longest length (17) and the
# default level on the optimised build, eight at a time.
set -euo pipefail

build=build first=5001 count=40 length=17 level="" jobs=8
while [ $# -gt 0 ]; do
    case "$1" in
    --build) build=$2; shift 2 ;;
    --first) first=$2; shift 2 ;;
    --count) count=$2; shift 2 ;;
    --length) length=$2; shift 2 ;;
    --level) level=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done

run="$build/c9-matchrun"
[ -x "$run" ] || { echo "no $run: build the optimised game first" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

export run length level out
seq "$first" $((first + count - 1)) | xargs -P "$jobs" -I{} sh -c \
    '"$run" --matches 1 --seed {} --length "$length" ${level:+--level "$level"} > "$out/{}.txt" 2>&1'

python3 - "$out" <<'EOF'
import os, re, sys

rows = ("goals", "shots", "shots on target", "fouls", "yellow cards", "red cards", "passes tried", "passes completed",
        "corners", "offsides")
total = dict.fromkeys(rows, 0.0)
matches = 0
real = 0.0
longest = still = 0.0
for name in sorted(os.listdir(sys.argv[1])):
    text = open(os.path.join(sys.argv[1], name), encoding="utf-8", errors="replace").read()
    block = text.split("all matches")[-1]
    for row in rows:
        m = re.search(r"^\s*" + re.escape(row) + r"\s+\d+\s+\d+\s+([\d.]+)", block, re.M)
        if m:
            total[row] += float(m.group(1))
    m = re.search(r"^\s*real minutes\s+([\d.]+)", block, re.M)
    if m:
        real += float(m.group(1))
    m = re.search(r"longest restart ([\d.]+) s", block)
    if m:
        longest = max(longest, float(m.group(1)))
    m = re.search(r"longest outfield still ([\d.]+) s", block)
    if m:
        still = max(still, float(m.group(1)))
    matches += 1

if not matches:
    sys.exit("no match played")
per = {k: v / matches for k, v in total.items()}
cards = per["yellow cards"] + per["red cards"]
print(f"matches                  {matches}")
print(f"goals                    {per['goals']:.2f}")
print(f"shots                    {per['shots']:.2f}")
print(f"shots on target          {per['shots on target']:.2f}")
print(f"goals per on target      {total['goals'] / max(total['shots on target'], 1):.3f}")
print(f"fouls                    {per['fouls']:.1f}")
print(f"cards                    {cards:.2f}")
print(f"cards per foul           {cards / max(per['fouls'], 1e-9):.3f}")
print(f"pass completion          {100 * total['passes completed'] / max(total['passes tried'], 1):.1f} %")
print(f"corners                  {per['corners']:.2f}")
print(f"offsides                 {per['offsides']:.2f}")
print(f"shots a real minute      {total['shots'] / real if real > 0 else 0.0:.3f}")
print(f"longest restart          {longest:.1f} s")
print(f"longest outfield still   {still:.1f} s")
EOF
