#!/usr/bin/python3
# Opens each of the program's exports in LibreOffice Calc with the default options of its text
# import (the desktop's language, quoted fields not as text, no special numbers), saves it again as
# CSV unchanged, and once more after typing the cells of typed.txt as a user of the desktop types
# them (the desktop's decimal separator, the keystrokes of the cell input line).
# Run by number_saves.sh under the desktop's locale, against the soffice it started with --accept,
# which it ends when done.
#   calc_numbers.py PIPE EXPORTED_FOLDER TYPED_LIST PLAIN_OUT TYPED_OUT
import csv, os, sys, time, uno
from com.sun.star.beans import PropertyValue
from com.sun.star.lang import Locale

def prop(name, value):
    p = PropertyValue(); p.Name = name; p.Value = value; return p

pipe, exported, typed_list, plain_out, typed_out = sys.argv[1:6]
local = uno.getComponentContext()
resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
for _ in range(200):
    try:
        ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe); break
    except Exception:
        time.sleep(0.3)
smgr = ctx.ServiceManager
desktop = smgr.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
dispatcher = smgr.createInstanceWithContext("com.sun.star.frame.DispatchHelper", ctx)

# The desktop's decimal separator, as Calc's locale data gives it.
language, country = os.environ["LANG"].split(".")[0].split("_")
decimal = smgr.createInstanceWithContext("com.sun.star.i18n.LocaleData", ctx).getLocaleItem(
    Locale(language, country, "")).decimalSeparator

# Separators comma, semicolon and tab, double quote, UTF-8, from line 1, standard columns, the
# desktop's language (0), quoted fields not as text, no special numbers: the dialog's defaults.
OPEN = "44/59/9,34,76,1,,0,false,false"
SAVE = "44,34,76,1"

def load(path):
    return desktop.loadComponentFromURL(uno.systemPathToFileUrl(path), "_blank", 0, (
        prop("FilterName", "Text - txt - csv (StarCalc)"), prop("FilterOptions", OPEN), prop("Hidden", True)))

def store(doc, path):
    doc.storeToURL(uno.systemPathToFileUrl(path), (
        prop("FilterName", "Text - txt - csv (StarCalc)"), prop("FilterOptions", SAVE)))
    doc.close(True)

def column_letters(n):
    s = ""
    n += 1
    while n:
        n, r = divmod(n - 1, 26)
        s = chr(65 + r) + s
    return s

edits = {}
for line in open(typed_list, encoding="utf-8"):
    if line.startswith("#") or not line.strip():
        continue
    stem, entry, title, text, _ = line.rstrip("\n").split("\t")
    edits.setdefault(stem, []).append((entry, title, text))

os.makedirs(plain_out, exist_ok=True)
os.makedirs(typed_out, exist_ok=True)
for name in sorted(os.listdir(exported)):
    stem = name[:-4]
    source = os.path.join(exported, name)
    store(load(source), os.path.join(plain_out, name))
    if stem not in edits:
        continue
    rows = [r for r in csv.reader(open(source, encoding="cp1252", newline="")) if r]
    titles = [t.strip() for t in rows[0]]
    doc = load(source)
    frame = doc.getCurrentController().getFrame()
    for entry, title, text in edits[stem]:
        row = int(entry[1:]) + 1 if entry.startswith("#") else \
            next(i for i, r in enumerate(rows) if i > 0 and r[0] == entry) + 1
        cell = column_letters(titles.index(title)) + str(row)
        dispatcher.executeDispatch(frame, ".uno:GoToCell", "", 0, (prop("ToPoint", cell),))
        dispatcher.executeDispatch(frame, ".uno:EnterString", "", 0, (prop("StringName", text.replace(",", decimal)),))
    store(doc, os.path.join(typed_out, name))

# What the locale made of a number with three decimals, for the log: "145825" where "." groups thousands.
source = os.path.join(exported, "aprs.csv")
titles = [t.strip() for t in next(csv.reader(open(source, encoding="cp1252", newline="")))]
doc = load(source)
cell = doc.getSheets().getByIndex(0).getCellRangeByName(column_letters(titles.index("TX Freq0")) + "2")
print("%s: decimal separator %s, TX Freq0 read as %s" % (os.environ["LANG"], decimal, cell.getString()))
doc.close(True)
try:
    desktop.terminate()
except Exception:
    pass  # the bridge goes down with it
