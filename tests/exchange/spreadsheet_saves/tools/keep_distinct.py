#!/usr/bin/python3
# keep_distinct.py WORK NUMBERS
# Of the saves in WORK/<program>/<desktop>/<stem>.csv keeps one file for each distinct output of a
# program and file, NUMBERS/<program>/<stem>_<desktop>.csv named by the first desktop that wrote
# it, and lists in NUMBERS/saves.txt which desktops wrote the same bytes.
import os, shutil, sys

work, numbers = sys.argv[1:3]
order = ["en_US", "de_DE", "fr_FR", "pl_PL", "uk_UA", "ru_RU", "pt_BR", "es_ES", "it_IT", "nl_NL", "sv_SE",
         "cs_CZ", "de_CH", "fr_CH", "en_IN"]
lines = ["# Each file and the desktops whose program wrote the same bytes (tools/keep_distinct.py)."]
for program in ["libreoffice", "gnumeric", "libreoffice_typed"]:
    shutil.rmtree(os.path.join(numbers, program), ignore_errors=True)
    os.makedirs(os.path.join(numbers, program))
    stems = sorted({name[:-4] for d in order for name in os.listdir(os.path.join(work, program, d))})
    for desktop in order:
        missing = stems if program != "libreoffice_typed" else []
        missing = [s for s in missing if not os.path.exists(os.path.join(work, program, desktop, s + ".csv"))]
        if missing:
            sys.exit("%s under %s wrote no %s" % (program, desktop, ", ".join(missing)))
    for stem in stems:
        groups = {}  # bytes -> desktops, in the order of the first
        for desktop in order:
            path = os.path.join(work, program, desktop, stem + ".csv")
            if os.path.exists(path):
                groups.setdefault(open(path, "rb").read(), []).append(desktop)
        for data, desktops in groups.items():
            name = "%s/%s_%s.csv" % (program, stem, desktops[0])
            with open(os.path.join(numbers, name), "wb") as f:
                f.write(data)
            lines.append("%s %s" % (name, " ".join(desktops)))
with open(os.path.join(numbers, "saves.txt"), "w") as f:
    f.write("\n".join(lines) + "\n")
