#!/usr/bin/env bash
# datacache.sh CACHE NAME DEST [--tree DIR | --file FILE | --deb PACKAGE]... -- COMMAND...
#
# Runs one generated-data step through a cache shared by every build folder:
# the three builds of a test run (and any clone) make the same data from the
# same sources, so the first to need it makes it and the others copy it.
# The entry's key hashes the step's inputs: every file below each --tree
# (named relative to it), each --file's bytes, each --deb package's installed
# version and the command line (a path reduced to its last part, so that
# another build folder or clone asks for the same entry). COMMAND writes into
# the folder @OUT@ stands for; its files are then copied into DEST. CACHE '-'
# makes the data every time, as a build without the cache would.
set -euo pipefail
if [ $# -lt 4 ]; then
  echo "usage: datacache.sh CACHE NAME DEST [--tree DIR|--file FILE|--deb PACKAGE]... -- COMMAND..." >&2
  exit 2
fi
cache=$1 name=$2 dest=$3
shift 3
trees=() files=() debs=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  if [ $# -lt 2 ]; then
    echo "datacache.sh: $1 needs a value" >&2
    exit 2
  fi
  case $1 in
    --tree) trees+=("$2") ;;
    --file) files+=("$2") ;;
    --deb) debs+=("$2") ;;
    *) echo "datacache.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
  shift 2
done
if [ $# -lt 2 ]; then
  echo "datacache.sh: no command after --" >&2
  exit 2
fi
shift
cmd=("$@")

key() {
  local t f a
  echo "step $name"
  for a in "${cmd[@]}"; do
    case $a in
      /*) echo "arg ${a##*/}" ;;
      *) echo "arg $a" ;;
    esac
  done
  for t in "${trees[@]}"; do
    echo "tree ${t##*/}"
    # Every file, in an order that does not depend on the locale or the file system.
    (cd "$t" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum)
  done
  for f in "${files[@]}"; do
    echo "file ${f##*/} $(sha256sum <"$f" | cut -d' ' -f1)"
  done
  if ((${#debs[@]})); then
    dpkg-query -W -f='deb ${Package} ${Version}\n' "${debs[@]}" 2>/dev/null || echo "deb unknown"
  fi
}

mkdir -p "$dest"
out=$(mktemp -d "$dest/.$name.XXXXXX")
trap 'rm -rf "$out"' EXIT
run=("${cmd[@]//@OUT@/$out}")

# Copies a folder's files into DEST, each new, so the build sees them as made now.
deliver() {
  cp -R "$1/." "$dest/"
}

if [ -z "$cache" ] || [ "$cache" = - ]; then
  "${run[@]}"
  deliver "$out"
  exit 0
fi

sum=$(key | sha256sum | cut -c1-32)
entry=$cache/$name-$sum
if [ -f "$entry/.complete" ]; then
  touch "$entry"
  deliver "$entry/files"
  echo "$name: from the data cache ($entry)"
  exit 0
fi
"${run[@]}"
deliver "$out"
# Stored under a temporary name and renamed, so a build reading the cache
# never sees half an entry; when another build stored it first, that one stays.
# A cache that cannot be written only costs the next build the making.
if ! mkdir -p "$cache" 2>/dev/null || ! part=$(mktemp -d "$cache/.part-$name.XXXXXX" 2>/dev/null); then
  echo "$name: the data cache $cache cannot be written; made here only" >&2
  exit 0
fi
if cp -R "$out" "$part/files" && touch "$part/.complete"; then
  mv -T "$part" "$entry" 2>/dev/null || rm -rf "$part"
else
  rm -rf "$part"
fi
# The newest few entries of each step are kept (one per branch or so in use).
ls -dt "$cache/$name"-*/ 2>/dev/null | tail -n +7 | xargs -r rm -rf
