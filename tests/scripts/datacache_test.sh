#!/usr/bin/env bash
# datacache_test.sh SCRIPT WORK: the data cache (cmake/datacache.sh) makes a
# step's files once for two build folders, makes them again when an input
# changes, never hands out an entry a failed step left, and without a cache
# makes them every time.
set -euo pipefail
script=$1 work=$2
rm -rf "$work"
mkdir -p "$work/src/sub" "$work/a" "$work/b" "$work/c"
cache=$work/cache
echo one >"$work/src/sub/input.txt"
echo font >"$work/font"
# The step counts its runs and writes two files from its input.
cat >"$work/gen.sh" <<'EOF'
#!/usr/bin/env bash
set -euo pipefail
echo run >>"$RUNS"
mkdir -p "$1/deep"
cp "$2/sub/input.txt" "$1/made.txt"
echo "from $(cat "$2/sub/input.txt")" >"$1/deep/more.txt"
EOF
export RUNS=$work/runs
: >"$RUNS"
fail() {
  echo "datacache_test: $*" >&2
  exit 1
}
step() {  # step CACHE DEST
  bash "$script" "$1" gen "$2" --tree "$work/src" --file "$work/font" -- bash "$work/gen.sh" @OUT@ "$work/src"
}
runs() { wc -l <"$RUNS" | tr -d ' '; }

step "$cache" "$work/a" >/dev/null
[ "$(runs)" = 1 ] || fail "the first build did not make the files"
[ "$(cat "$work/a/made.txt")" = one ] || fail "the first build's file is not the step's"
[ "$(cat "$work/a/deep/more.txt")" = "from one" ] || fail "a file below a folder of the step was not delivered"
out=$(step "$cache" "$work/b")
[ "$(runs)" = 1 ] || fail "the second build made the files again"
[[ $out == *"from the data cache"* ]] || fail "the second build did not say it copied them"
cmp -s "$work/a/made.txt" "$work/b/made.txt" && cmp -s "$work/a/deep/more.txt" "$work/b/deep/more.txt" ||
  fail "the second build's files differ from the first's"
[ -z "$(ls -A "$work/b" | grep '^\.gen\.')" ] || fail "the step's work folder was left in the build folder"

# Another input's bytes: made again, and the new files delivered.
echo two >"$work/src/sub/input.txt"
step "$cache" "$work/b" >/dev/null
[ "$(runs)" = 2 ] || fail "a changed input under the tree did not make the files again"
[ "$(cat "$work/b/made.txt")" = two ] || fail "the files of the changed input were not delivered"
echo other >"$work/font"
step "$cache" "$work/b" >/dev/null
[ "$(runs)" = 3 ] || fail "a changed --file did not make the files again"
# A new file under the tree is an input too.
echo new >"$work/src/sub/added.txt"
step "$cache" "$work/b" >/dev/null
[ "$(runs)" = 4 ] || fail "a file added under the tree did not make the files again"
# Back to inputs seen before: their entry serves.
rm "$work/src/sub/added.txt"
step "$cache" "$work/c" >/dev/null
[ "$(runs)" = 4 ] || fail "inputs seen before made the files again"

# A step that fails stores nothing and fails the build.
cat >"$work/bad.sh" <<'EOF'
#!/usr/bin/env bash
echo half >"$1/made.txt"
exit 3
EOF
if bash "$script" "$cache" bad "$work/c" --tree "$work/src" -- bash "$work/bad.sh" @OUT@ 2>/dev/null; then
  fail "a failing step reported success"
fi
[ -z "$(ls -d "$cache"/bad-* 2>/dev/null)" ] || fail "a failing step left an entry"

# Without a cache ('-') the files are made every time.
step - "$work/c" >/dev/null
step - "$work/c" >/dev/null
[ "$(runs)" = 6 ] || fail "without a cache the files were not made each time"
echo "data cache: made once, again on a changed input, never from a failed step"
