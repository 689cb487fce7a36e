#!/bin/sh
# number_saves.sh BUILD_FOLDER
# Makes numbers/ anew: the program's own exports of the edge values (exchange_tests writes them),
# each opened and saved again by LibreOffice Calc (plain, and with the cells of typed.txt typed) and
# by Gnumeric under every desktop below, the distinct outputs kept (keep_distinct.py).
# Needs libreoffice-calc, python3-uno, gnumeric and the locales (localedef -i de_DE -f UTF-8 de_DE.UTF-8 ...).
set -e
build=$(cd "$1" && pwd)
tools=$(cd "$(dirname "$0")" && pwd)
numbers=$(cd "$tools/.." && pwd)/numbers
work=$(mktemp -d)

rm -rf "$numbers/exported"
mkdir -p "$numbers/exported"
K230R_NUMBER_EXPORTS=$numbers/exported "$build/bin/exchange_tests" \
  --gtest_filter=SpreadsheetNumbers.EveryNumberLandsAsWrittenOrIsTold >/dev/null

for desktop in en_US de_DE fr_FR pl_PL uk_UA ru_RU pt_BR es_ES it_IT nl_NL sv_SE cs_CZ de_CH fr_CH en_IN; do
  loc=$desktop.UTF-8
  # LibreOffice Calc, with a profile of its own: every setting as installed, the locale the
  # desktop's (the profile's "Locale setting" is the system's).
  profile=$(mktemp -d)
  pipe=numbersaves_${desktop}_$$
  LANG=$loc LC_ALL=$loc soffice --headless --invisible --norestore -env:UserInstallation=file://$profile \
    --accept="pipe,name=$pipe;urp;" &
  pid=$!
  LANG=$loc LC_ALL=$loc /usr/bin/python3 "$tools/calc_numbers.py" "$pipe" "$numbers/exported" "$numbers/typed.txt" \
    "$work/libreoffice/$desktop" "$work/libreoffice_typed/$desktop"
  wait $pid 2>/dev/null || true
  rm -rf "$profile"
  # Gnumeric: the plain CSV save (ssconvert now and then crashes on its way out: again then).
  mkdir -p "$work/gnumeric/$desktop"
  for file in "$numbers/exported"/*.csv; do
    for try in 1 2 3; do
      LANG=$loc LC_ALL=$loc ssconvert "$file" "$work/gnumeric/$desktop/$(basename "$file")" 2>/dev/null && break
    done
  done
done

/usr/bin/python3 "$tools/keep_distinct.py" "$work" "$numbers"
rm -rf "$work"
