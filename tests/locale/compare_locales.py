#!/usr/bin/env python3
"""Runs a table of batch commands under the C locale and under comma locales (Russian, German) and
compares what they print and every file they write byte for byte. The users' PCs run such locales;
a number read or written through the C library's locale shows up here as a difference.

Usage: compare_locales.py --batch PATH --locales FOLDER (the folder of scripts/make-test-locales.sh)
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

LOCALES = ["ru_RU.UTF-8", "de_DE.UTF-8"]

# Decimals in every kind of input: a wall of 2.5 mm once computed as 2 under a comma locale.
REQUEST = "[Parameters]\nEdit12=2.5\nEdit23=0.44\nEdit48=1\nEdit3=62.5\n"
SHAPED = "[Parameters]\nRadioGroup4=1\nEdit48=1.3\nEdit12=2.25\n"
GOST = REQUEST + "[Gost9142]\nEdit4=10.5\nUpDown1=3\n"
DESIGNS = "Edit12,Edit48,RadioGroup4,Edit3\n2.5,1,0,62.5\n2.25,1.3,1,60.25\n3,1.2,2,58.75\n"

ENGLISH = "[Interface]\nLanguage=English.lng\n"

# (name, files to create, arguments, files it writes[, settings.ini]). Reports carry the time they were made, so
# they are compared by their pages, not byte for byte (see PAGE_COMPARED).
CASES = [
    ("full", {"r.ini": REQUEST}, ["--json", "r.ini"], []),
    ("full-lines", {"r.ini": SHAPED}, ["r.ini"], []),
    ("search", {"r.ini": REQUEST}, ["--search", "--json", "--graph", "graph.png", "r.ini"], ["graph.png"]),
    ("bottle-files", {"r.ini": SHAPED},
     ["--bottle-dxf", "b.dxf", "--bottle-pdf", "b.pdf", "--stl", "b.stl", "--json", "r.ini"],
     ["b.dxf", "b.pdf", "b.stl"]),
    ("search-bottle", {"r.ini": REQUEST}, ["--search", "--bottle-dxf", "b.dxf", "r.ini"], ["b.dxf"]),
    ("blank", {"r.ini": REQUEST},
     ["--window", "blank", "--json", "--dxf", "blank.dxf", "--png", "blank.png", "r.ini"],
     ["blank.dxf", "blank.png"]),
    ("palletizer", {"r.ini": REQUEST},
     ["--window", "palletizer", "--json", "--pattern", "p.json", "--pattern", "p.csv", "--png", "p.png", "r.ini"],
     ["p.json", "p.csv", "p.png"]),
    ("bottles", {"r.ini": REQUEST}, ["--window", "bottles", "--json", "--png", "w.png", "r.ini"], ["w.png"]),
    ("lattice", {"r.ini": REQUEST}, ["--window", "lattice", "--json", "--png", "w.png", "r.ini"], ["w.png"]),
    ("vehicle", {"r.ini": REQUEST}, ["--window", "vehicle", "--json", "--png", "w.png", "r.ini"], ["w.png"]),
    ("cases", {"r.ini": REQUEST}, ["--window", "cases", "--json", "r.ini"], []),
    ("gost", {"r.ini": GOST}, ["--json", "--pdf", "gost.pdf", "r.ini"], ["gost.pdf"]),
    ("criterion-report", {"r.ini": REQUEST}, ["--report", "criterion", "c.pdf", "r.ini"], ["c.pdf"]),
    ("optimization-report", {"r.ini": REQUEST}, ["--report", "optimization", "o.pdf", "r.ini"], ["o.pdf"]),
    ("range", {"d.csv": DESIGNS}, ["--range", "d.csv", "--out", "out.csv", "--jobs", "2"], ["out.csv"]),
    ("range-search", {"d.csv": DESIGNS}, ["--range", "d.csv", "--out", "out.csv", "--search"], ["out.csv"]),
    ("compare", {"a.ini": REQUEST, "b.ini": SHAPED}, ["--compare", "--json", "a.ini", "b.ini"], []),
    # The interface language and the system's locale are independent: English under a Russian locale.
    ("english", {"r.ini": REQUEST}, ["--search", "--json", "r.ini"], [], ENGLISH),
    ("english-palletizer", {"r.ini": REQUEST}, ["--window", "palletizer", "--json", "r.ini"], [], ENGLISH),
]
PAGE_COMPARED = {"c.pdf", "o.pdf", "gost.pdf"}


def run(batch, folder, environment, arguments):
    done = subprocess.run([batch] + arguments, cwd=folder, env=environment, capture_output=True, timeout=300)
    # The range run's progress line carries its speed; everything else on standard error is compared.
    err = re.sub(rb"\r[^\r\n]*designs, [^\r\n]*", b"", done.stderr)
    return done.returncode, done.stdout, err


def pdf_pages(data):
    return len(re.findall(rb"/Type\s*/Page[^s]", data))


def environment_for(locale, locales, app_data):
    environment = {k: v for k, v in os.environ.items() if not k.startswith("LC_") and k != "LANG"}
    environment.update({"QT_QPA_PLATFORM": "offscreen", "APPDATA": app_data, "LOCPATH": locales})
    if locale:
        environment.update({"LANG": locale, "LC_ALL": locale})
    else:
        environment["LC_ALL"] = "C"
    return environment


def outcomes(batch, locale, locales, work):
    """What each case printed and wrote, and the spool's reports, under one locale. Every run uses
    the same folders, so paths named in outputs are the same."""
    results = {}
    app_data = os.path.join(work, "appdata")
    for name, files, arguments, written, *settings in CASES:
        folder = os.path.join(work, "run")
        shutil.rmtree(folder, ignore_errors=True)
        shutil.rmtree(app_data, ignore_errors=True)
        os.makedirs(folder)
        if settings:
            os.makedirs(os.path.join(app_data, "Zedoruda"))
            with open(os.path.join(app_data, "Zedoruda", "settings.ini"), "w", encoding="utf-8") as f:
                f.write(settings[0])
        for file_name, text in files.items():
            with open(os.path.join(folder, file_name), "w", encoding="utf-8") as f:
                f.write(text)
        code, out, err = run(batch, folder, environment_for(locale, locales, app_data), arguments)
        results[name] = {"exit": code, "stdout": out, "stderr": err}
        for file_name in written:
            path = os.path.join(folder, file_name)
            data = open(path, "rb").read() if os.path.exists(path) else None
            if file_name in PAGE_COMPARED and data is not None:
                data = b"pages: %d" % pdf_pages(data)
            results[name][file_name] = data
    results["spool"] = spool_outcome(batch, locale, locales, work)
    return results


def spool_outcome(batch, locale, locales, work):
    folder = os.path.join(work, "run")
    app_data = os.path.join(work, "appdata")
    shutil.rmtree(folder, ignore_errors=True)
    shutil.rmtree(app_data, ignore_errors=True)
    for sub in ("inbox", "reports", "archive"):
        os.makedirs(os.path.join(folder, sub))
    os.makedirs(os.path.join(app_data, "Zedoruda"))
    with open(os.path.join(app_data, "Zedoruda", "settings.ini"), "w", encoding="utf-8") as f:
        f.write("[Duty]\nInputDir=%s/inbox\nOutputDir=%s/reports\nArchiveDir=%s/archive\n" % (folder, folder, folder))
    for name, text in (("a.ini", REQUEST), ("b.ini", SHAPED)):
        with open(os.path.join(folder, "inbox", name), "w", encoding="utf-8") as f:
            f.write(text)
        os.utime(os.path.join(folder, "inbox", name), (1, 1))
    code, out, err = run(batch, folder, environment_for(locale, locales, app_data), ["--duty", "--spool", "--once"])
    result = {"exit": code}
    reports = os.path.join(folder, "reports")
    for name in sorted(os.listdir(reports)):
        data = open(os.path.join(reports, name), "rb").read()
        # Report names carry the time of the answer, and its time line is in the locale's own date
        # and time pattern, as on the user's PC: both are left out, every figure is compared.
        key = re.sub(r"_\d{8}_\d{6}", "_TIME", name)
        if name.endswith(".txt"):
            data = re.sub(rb"\xd0\x92\xd1\x80\xd0\xb5\xd0\xbc\xd1\x8f: [^\r\n]*", b"TIME", data)
        result[key] = data
    return result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--batch", required=True)
    parser.add_argument("--locales", required=True)
    args = parser.parse_args()
    args.batch = os.path.abspath(args.batch)
    work = tempfile.mkdtemp(prefix="locales-")
    try:
        reference = outcomes(args.batch, None, args.locales, work)
        if reference["full"]["exit"] != 0 or b"Edit12" not in reference["full"]["stdout"]:
            print("the reference run failed:", reference["full"])
            return 1
        differences = 0
        for locale in LOCALES:
            if not os.path.exists(os.path.join(args.locales, locale, "LC_NUMERIC")):
                print("locale %s is missing in %s" % (locale, args.locales))
                return 1
            compared = outcomes(args.batch, locale, args.locales, work)
            for case, expected in reference.items():
                for key, value in expected.items():
                    got = compared[case].get(key)
                    if got != value:
                        differences += 1
                        print("%s, %s: %s differs from the C locale's" % (locale, case, key))
                        if isinstance(value, bytes) and len(value) < 4000:
                            print("  C:      %r\n  %s: %r" % (value[:600], locale, (got or b"")[:600]))
                missing = set(compared[case]) - set(expected)
                for key in sorted(missing):
                    differences += 1
                    print("%s, %s: %s appears only under this locale" % (locale, case, key))
        cases = sum(len(v) for v in reference.values())
        print("%d outputs of %d runs compared under %s: %d differences" % (cases, len(reference), ", ".join(LOCALES),
                                                                           differences))
        return 1 if differences else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
