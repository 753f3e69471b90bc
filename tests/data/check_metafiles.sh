#!/usr/bin/env bash
# The shipped pictures must be read by the libraries the program reads them
# with: libwmf (whose player the program drives; its wmf2svg tool here) for WMF
# and libemf2svg (emf2svg-conv) for EMF. Each SVG must hold real drawing, in
# colour, with the picture's aspect ratio.
#   check_metafiles.sh IMAGEDIR OUTDIR
set -u
images=$1
out=$2
mkdir -p "$out"
failed=0

fail() { echo "FAIL $1"; failed=1; }

# file | converter | width:height the picture was made for | least drawing elements
while IFS='|' read -r file kind ratio least; do
  src=$images/$file
  svg=$out/$file.svg
  rm -f "$svg"
  if [ ! -s "$src" ]; then fail "$file: missing or empty"; continue; fi
  case $kind in
    wmf) wmf2svg -o "$svg" "$src" >"$out/$file.log" 2>&1 ;;
    emf) emf2svg-conv -i "$src" -o "$svg" >"$out/$file.log" 2>&1 ;;
  esac
  status=$?
  if [ $status -ne 0 ]; then fail "$file: converter exited with $status: $(cat "$out/$file.log")"; continue; fi
  if [ ! -s "$svg" ]; then fail "$file: empty SVG"; continue; fi
  if ! grep -q '<svg' "$svg"; then fail "$file: no <svg> element"; continue; fi

  elements=$(grep -o -E '<(path|polygon|polyline|ellipse|circle|rect|line)[ >]' "$svg" | wc -l)
  if [ "$elements" -lt "$least" ]; then fail "$file: $elements drawing elements, expected at least $least"; fi

  # Colours as the two converters write them: names or #RRGGBB.
  colours=$(grep -o -E '(fill|stroke)(:|=")[#a-zA-Z0-9]+' "$svg" | sed -E 's/^(fill|stroke)(:|=")//' |
            grep -v -i -E '^(none|black|#000000)$' | sort -u | wc -l)
  if [ "$colours" -lt 4 ]; then fail "$file: only $colours colours besides black"; fi
  # None of the pictures paints black; a black fill means a reader filled
  # an open line it should only have stroked.
  if grep -q -i -E 'fill:black|fill="(black|#000000)"' "$svg"; then fail "$file: black fill in the SVG"; fi

  head=$(tr '\n\t' '  ' <"$svg" | grep -o -E '<svg[^>]*>' | head -1)
  width=$(sed -n -E 's/.*[^-]width="([0-9.]+)".*/\1/p' <<<"$head")
  height=$(sed -n -E 's/.*[^-]height="([0-9.]+)".*/\1/p' <<<"$head")
  if [ -z "$width" ] || [ -z "$height" ]; then
    fail "$file: no width and height on the <svg> element: $head"
  elif ! awk -v w="$width" -v h="$height" -v r="$ratio" 'BEGIN {
         split(r, p, ":"); want = p[1] / p[2]; got = w / h;
         exit !(got > want * 0.97 && got < want * 1.03) }'; then
    fail "$file: SVG is $width x $height, expected the ratio $ratio"
  fi
done <<'LIST'
band_music.wmf|wmf|26:209|60
bv_rose.emf|emf|18:22|15
flower.wmf|wmf|24:30|20
LIST
if [ $failed -eq 0 ]; then echo "shipped pictures: all read by their converters"; fi
exit $failed
