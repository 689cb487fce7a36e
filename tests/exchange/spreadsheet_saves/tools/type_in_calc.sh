#!/bin/sh
# type_in_calc.sh LOCALE SOURCE DESTINATION CHARSET LANGUAGE CELL=TEXT...
loc=$1; shift
profile=$(mktemp -d)
LANG=$loc LC_ALL=$loc soffice --headless --invisible --norestore -env:UserInstallation=file://$profile \
  --accept="pipe,name=calcsave;urp;" &
pid=$!
LANG=$loc LC_ALL=$loc /usr/bin/python3 "$(dirname "$0")/type_in_calc.py" "$@"
kill $pid; wait $pid 2>/dev/null; rm -rf "$profile"
