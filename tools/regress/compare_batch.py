#!/usr/bin/env python3
"""Byte-for-byte comparison of two builds of the batch command on random plausible designs.

A restructuring of the calculation must leave every shown result as it was. This makes N random
requests (seeded), each a design near the defaults with every kind of input varied (shapes,
orientations, box types, stack modes, one-shot options, manual box sizes, some texts that stop the
calculation), runs both batch programs on each (the full calculation, the search with its graph,
each window with its picture and exports, the reports), and compares exit code, output and every
written file. Prints the differing requests and exits 1 when there is any.

    tools/regress/compare_batch.py --old OLD/rurozorer-batch --new build/bin/rurozorer-batch --count 300

Only the Python 3 standard library is used.
"""
import argparse
import concurrent.futures
import os
import random
import subprocess
import sys
import tempfile

WINDOWS = ("palletizer", "bottles", "lattice", "blank")


def design(rng):
    p = {}
    h = rng.choice([rng.uniform(120, 380), 200, 250, 300])
    d = rng.uniform(40, 95)
    neck = rng.uniform(18, 32)
    heights = sorted(rng.uniform(0.05, 0.85) * h for _ in range(5))
    p["Edit1"] = f"{h:.1f}"
    diameters = ["Edit3", "Edit5", "Edit7", "Edit9", "Edit31", "Edit33"]
    stations = ["Edit4", "Edit6", "Edit8", "Edit10", "Edit32", "Edit34"]
    for i, name in enumerate(diameters[:5]):
        p[name] = f"{d * rng.uniform(0.85, 1.0) if rng.random() < 0.4 else d:.1f}"
    p[diameters[5]] = f"{neck:.1f}"
    p[stations[0]] = "0"
    for name, value in zip(stations[1:], heights):
        p[name] = f"{value:.1f}"
    p["Edit26"] = rng.choice(["0.25", "0.33", "0.5", "0.7", "1", "0.2"])
    p["Edit12"] = rng.choice(["2", "2.5", "3", "3.5"])
    p["Edit11"] = rng.choice(["3", "5", "7", "10"])
    p["RadioGroup4"] = str(rng.choice([0, 0, 1, 2, 3]))
    p["Edit48"] = rng.choice(["1", "1.2", "1.5", "2"])
    p["RadioGroup5"] = str(rng.choice([0, 1, 2, 3]))
    p["CheckBox13"] = rng.choice(["0", "0", "1"])
    p["Edit50"] = rng.choice(["0", "15", "30"])
    p["RadioGroup1"] = str(rng.choice([0, 1, 2]))
    p["UpDown1"] = str(rng.randint(1, 6))
    p["UpDown2"] = str(rng.randint(1, 5))
    p["Edit27"], p["Edit28"] = rng.choice([("1200", "1000"), ("1200", "800"), ("1140", "1140")])
    p["RadioGroup3"] = rng.choice(["0", "1"])
    p["UpDown3"] = str(rng.randint(2, 9))
    p["Edit29"] = rng.choice(["1600", "1400", "1800"])
    p["RadioGroup2"] = rng.choice(["0", "1"])
    p["CheckBox1"] = rng.choice(["0", "1"])
    p["CheckBox7"] = rng.choice(["0", "1"])
    p["CheckBox2"] = rng.choice(["0", "1"])
    for box in ("CheckBox8", "CheckBox9", "CheckBox10", "CheckBox11"):
        if rng.random() < 0.15:
            p[box] = "0"
    roll = rng.random()
    if roll < 0.06:
        p["CheckBox3"], p["Edit23"] = "1", rng.choice(["0.5", "0.3"])
    elif roll < 0.12:
        p["CheckBox4"], p["Edit35"] = "1", rng.choice(["3", "4.5"])
    elif roll < 0.18:
        p["CheckBox5"], p["Edit36"] = "1", rng.choice(["3", "0.5", "5"])
    elif roll < 0.24:
        p["CheckBox6"], p["Edit40"] = "1", rng.choice(["200", "350"])
    elif roll < 0.28:
        p["Edit45"], p["Edit46"], p["Edit47"] = "250", "190", "250"
    if rng.random() < 0.06:
        p[rng.choice(list(p))] = rng.choice(["abc", "", "0", "-5", "1e300"])
    return p


def request_text(p, gost):
    lines = ["[Parameters]"] + [f"{k}={v}" for k, v in p.items()]
    if gost:
        lines += ["[Gost9142]", "UpDown1=5", "RadioGroup1=1"]
    return "\r\n".join(lines) + "\r\n"


def arguments_for(rng, index, folder):
    roll = rng.random()
    if roll < 0.35:
        return ["--json"], False
    if roll < 0.55:
        return ["--search", "--graph", os.path.join(folder, "graph.png")], False
    if roll < 0.62:
        return ["--report", rng.choice(["criterion", "optimization"]), os.path.join(folder, "report.pdf")], False
    if roll < 0.67:
        return ["--json", "--pdf", os.path.join(folder, "gost.pdf")], True
    window = WINDOWS[index % len(WINDOWS)]
    args = ["--json", "--window", window, "--png", os.path.join(folder, "window.png")]
    if window == "blank":
        args += ["--dxf", os.path.join(folder, "blank.dxf")]
    if window == "palletizer":
        args += ["--pattern", os.path.join(folder, "pattern.csv")]
    return args, False


def run(batch, args, folder, request):
    done = subprocess.run([batch] + args + [request], cwd=folder, capture_output=True, timeout=600,
                          env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    files = {}
    for name in sorted(os.listdir(folder)):
        if name != "request.ini":
            with open(os.path.join(folder, name), "rb") as f:
                files[name] = f.read()
            os.remove(os.path.join(folder, name))
    return done.returncode, done.stdout, files


def one_case(old, new, seed, index, work):
    rng = random.Random(seed * 100003 + index)
    p = design(rng)
    folder = os.path.join(work, f"case{index}")
    os.makedirs(folder, exist_ok=True)
    args, gost = arguments_for(rng, index, folder)
    request = os.path.join(folder, "request.ini")
    with open(request, "w", encoding="utf-8", newline="") as f:
        f.write(request_text(p, gost))
    first = run(old, args, folder, request)
    second = run(new, args, folder, request)
    if first == second:
        return index, None, first[0]
    if first[:2] == second[:2] and all(n.endswith(".pdf") for n in first[2] if first[2][n] != second[2].get(n)):
        # Report pages show the time they were written: a PDF that differs between two runs of
        # the old program too is not compared.
        again = run(old, args, folder, request)
        if again[2] != first[2]:
            return index, None, first[0]
    what = []
    if first[0] != second[0]:
        what.append(f"exit {first[0]} -> {second[0]}")
    if first[1] != second[1]:
        a, b = first[1].decode(errors="replace").splitlines(), second[1].decode(errors="replace").splitlines()
        changed = [f"{x!r} -> {y!r}" for x, y in zip(a, b) if x != y][:3]
        what.append(f"output differs: {changed or 'length'}")
    if first[2] != second[2]:
        names = sorted(set(first[2]) | set(second[2]))
        what.append("files differ: " + ", ".join(n for n in names if first[2].get(n) != second[2].get(n)))
    return index, f"{' '.join(args)} {request}: " + "; ".join(what), first[0]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--old", required=True)
    parser.add_argument("--new", required=True)
    parser.add_argument("--count", type=int, default=300)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--keep", default=None, help="folder to keep the requests in")
    a = parser.parse_args()
    work = a.keep or tempfile.mkdtemp(prefix="compare-batch-")
    differences = []
    exits = {}
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        futures = [pool.submit(one_case, a.old, a.new, a.seed, i, work) for i in range(a.count)]
        for future in concurrent.futures.as_completed(futures):
            index, difference, code = future.result()
            exits[code] = exits.get(code, 0) + 1
            if difference:
                differences.append((index, difference))
    for index, difference in sorted(differences):
        print(f"case {index}: {difference}")
    print(f"{a.count} requests, exit codes {dict(sorted(exits.items()))}, {len(differences)} differ")
    sys.exit(1 if differences else 0)


if __name__ == "__main__":
    main()
