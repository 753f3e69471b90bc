#!/usr/bin/env bash
# fontconfig must know each page font by its one family name and its style,
# and by nothing that still names the font it was made from.
#   check_fonts.sh FONTDIR
set -u
dir=$1
failed=0
# Each line: file, family, style and fontconfig's weight (80 regular, 200 bold).
while IFS='|' read -r file family style; do
  path=$dir/$file
  if [ ! -s "$path" ]; then
    echo "FAIL $file: missing or empty"; failed=1; continue
  fi
  families=$(fc-scan --format '%{family}\n' "$path")
  if [ "$families" != "$family" ]; then
    echo "FAIL $file: families '$families', expected exactly '$family'"; failed=1
  fi
  styles=$(fc-scan --format '%{style}|%{weight}\n' "$path")
  if [ "$styles" != "$style" ]; then
    echo "FAIL $file: style '$styles', expected '$style'"; failed=1
  fi
  names=$(fc-scan --format '%{family}|%{fullname}|%{postscriptname}|%{style}\n' "$path")
  if grep -qi 'dejavu' <<<"$names"; then
    echo "FAIL $file: names still mention the source font: $names"; failed=1
  fi
  faces=$(fc-scan --format '%{index}\n' "$path" | wc -l)
  if [ "$faces" -ne 1 ]; then
    echo "FAIL $file: $faces faces, expected 1"; failed=1
  fi
done <<'LIST'
sfintellivised.ttf|SF Intellivised|Regular|80
sfintellivisedbold.ttf|SF Intellivised|Bold|200
sfintellivisedoutline.ttf|SF Intellivised Outline|Regular|80
sfintellivisedoutlinebold.ttf|SF Intellivised Outline|Bold|200
LIST
if [ $failed -eq 0 ]; then echo "page fonts: family names and styles as expected"; fi
exit $failed
