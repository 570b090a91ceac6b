#!/usr/bin/env bash
# mkopmov.sh FFMPEG FONT OUT: writes the default data folder's opening movie,
# a three-second title card (a pitch, a bouncing ball, the title fading in) as
# an MPEG-1 system stream of 320 x 160, the shape of the game's movie band.
# FONT may be empty or missing: the card is then drawn without its title.
set -euo pipefail
ffmpeg=$1 font=$2 out=$3
title=""
if [[ -n $font && -f $font ]]; then
  title=",drawtext=fontfile=$font:text='CALVORA 9':fontsize=40:fontcolor=white:alpha='min(1,t/1.5)':x=(w-text_w)/2:y=(h-text_h)/2"
fi
"$ffmpeg" -nostdin -hide_banner -loglevel error -y \
  -f lavfi -i "color=c=0x145a28:s=320x160:d=3:r=25" \
  -f lavfi -i "color=c=white:s=10x10:d=3:r=25" \
  -filter_complex "[0]drawbox=x=0:y=79:w=iw:h=2:color=white@0.6:t=fill,drawbox=x=159:y=0:w=2:h=ih:color=white@0.6:t=fill[pitch];[pitch][1]overlay=x='t*110-10':y='120-abs(sin(t*3))*50'${title}" \
  -c:v mpeg1video -b:v 400k -f mpeg "$out.part"
mv "$out.part" "$out"
