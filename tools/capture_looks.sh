#!/bin/sh
# Screenshots of the main scene (with the daily check-in open, then settled after collecting
# it) and of the galaxy map at both phone sizes, from a given build of the game, so two builds
# can be compared picture by picture with tools/psnr.py:
#
#   tools/capture_looks.sh OLD/velunara before && tools/capture_looks.sh build/default/velunara after
#   for f in before/*.png; do python3 tools/psnr.py "$f" "after/${f#before/}" --min 45; done
#
# Every run plays the same virtual-clock frames from an empty store, so a build's pictures repeat.
set -eu
binary=${1:?usage: capture_looks.sh BINARY OUTDIR}
out=${2:?usage: capture_looks.sh BINARY OUTDIR}
mkdir -p "$out"
for size in 540x960 1080x1920; do
  printf 'pref set int PREF_IS_FIRST_PLAY 1\nadvance 4\nframes 20\nscreenshot %s\nclick Canvas/CheckInView/Panel/CheckBtn\nadvance 2\nframes 20\nscreenshot %s\nquit\n' \
    "$out/main-checkin-$size.png" "$out/main-$size.png" |
    "$binary" --offscreen --size "$size" --memory-prefs >/dev/null 2>&1
  printf 'advance 4\nframes 20\nscreenshot %s\nquit\n' "$out/galaxy-map-$size.png" |
    "$binary" --offscreen --size "$size" --memory-prefs >/dev/null 2>&1
done
ls "$out"
