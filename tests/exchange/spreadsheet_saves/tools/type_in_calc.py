#!/usr/bin/python3
# Opens a channel file in LibreOffice Calc as a user of the desktop's locale does, types values into
# cells (the keystrokes of the cell input line, read by Calc in that locale) and saves it as CSV.
# Run by type_in_calc.sh under the locale, against a soffice started with --accept.
import sys, time, uno
from com.sun.star.beans import PropertyValue

def prop(name, value):
    p = PropertyValue(); p.Name = name; p.Value = value; return p

src, dst, charset, language, edits = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5:]
local = uno.getComponentContext()
resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
for _ in range(100):
    try:
        ctx = resolver.resolve("uno:pipe,name=calcsave;urp;StarOffice.ComponentContext"); break
    except Exception:
        time.sleep(0.3)
smgr = ctx.ServiceManager
desktop = smgr.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(src), "_blank", 0, (
    prop("FilterName", "Text - txt - csv (StarCalc)"),
    # comma, double quote, the file's character set, from line 1, standard columns, the
    # language of the desktop, quoted fields not as text, no detection of special numbers
    prop("FilterOptions", "44,34,%s,1,,%s,false,false" % (charset, language)),
    prop("Hidden", True)))
frame = doc.getCurrentController().getFrame()
dispatcher = smgr.createInstanceWithContext("com.sun.star.frame.DispatchHelper", ctx)
for edit in edits:  # CELL=TEXT, typed as the user types it
    cell, text = edit.split("=", 1)
    dispatcher.executeDispatch(frame, ".uno:GoToCell", "", 0, (prop("ToPoint", cell),))
    dispatcher.executeDispatch(frame, ".uno:EnterString", "", 0, (prop("StringName", text),))
doc.storeToURL(uno.systemPathToFileUrl(dst), (
    prop("FilterName", "Text - txt - csv (StarCalc)"),
    prop("FilterOptions", "44,34,%s,1" % charset)))
doc.close(True)
