#!/usr/bin/env bash
# match-shots.sh BIN OUTDIR: plays the game on a private virtual display from
# the title through the menus into a match (both sides the first team, the
# default kits and settings) by key presses, and saves a picture of the screen
# every GAP seconds as OUTDIR/tNN.png. Needs Xvfb, xdotool, xwd and convert.
# WAIT0: seconds before the first key (the logos); STEP: seconds between the
# menu keys; GAP, SHOTS: the pictures; PRESSES: how many of them are followed
# by the play button (it also confirms menus the game was slow to show).
set -u
bin=$(readlink -f "${1:?usage: match-shots.sh BIN OUTDIR}"); out=${2:?usage: match-shots.sh BIN OUTDIR}
mkdir -p "$out"
n=131; while [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]]; do n=$((n+1)); done
Xvfb ":$n" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 & xpid=$!
sleep 1
export DISPLAY=":$n"
home=$(mktemp -d)  # one game per HOME: a private one
( cd "$(dirname "$bin")" && HOME=$home SDL_AUDIODRIVER=dummy LP_NUM_THREADS=0 exec "$bin" ) > "$out/game.log" 2>&1 & gpid=$!
press() { xdotool keydown "$1" 2>/dev/null; sleep 0.12; xdotool keyup "$1" 2>/dev/null; }
shot() { xwd -root -silent | convert xwd:- "$out/$1.png"; }
sleep "${WAIT0:-14}"
# The title (Start), the mode and entry menus, the sides, the teams, the kits, the settings.
for k in space x x x x Right x x Right Right x x x; do press "$k"; sleep "${STEP:-0.7}"; done
for i in $(seq 1 "${SHOTS:-40}"); do
  sleep "${GAP:-3}"
  shot "t$(printf %02d "$i")"
  if (( i <= ${PRESSES:-14} )); then press x; fi
done
kill $gpid 2>/dev/null; sleep 1; kill $xpid 2>/dev/null; wait 2>/dev/null
rm -rf "$home"
