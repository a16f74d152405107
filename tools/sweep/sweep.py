#!/usr/bin/env python3
"""Bad-input sweep of the batch command.

Makes requests from valid ones with some values replaced by hostile texts (empty, blanks, words,
"nan", "inf", huge and tiny numbers, huge digit strings, "1,5", "1.5.5", Cyrillic, 10 KB texts,
negative counts, radio indexes out of range, huge up-down positions), runs rurozorer-batch on each
(a share with --search, a share with each --window), each under a time limit, and counts what must
never happen: crashes, hangs, output that is not the promised JSON, and "nan"/"inf" shown in a
control or in the opened window's description. Prints its figures; exits 1 when any is not zero.

    tools/sweep/sweep.py --batch build/bin/rurozorer-batch --count 5000 --jobs 2

A request that a signal from outside ends (SIGTERM, SIGKILL, SIGINT, SIGHUP: somebody stopping
processes on a shared machine) runs once more before it counts. Requests that show a fault are kept
in --keep (default sweep-failures/) with the command line.
Only the Python 3 standard library is used.
"""
import argparse
import collections
import concurrent.futures
import json
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

INPUT_PREFIXES = ("Edit", "CheckBox", "RadioGroup", "UpDown")
WINDOWS = ("palletizer", "bottles", "lattice", "blank")
# A finding: "nan" or "inf" standing as a word of its own (as a number's text shows it).
NOT_A_NUMBER = re.compile(r"(?<![A-Za-zА-Яа-яЁё])(nan|inf|infinity)(?![A-Za-zА-Яа-яЁё])", re.IGNORECASE)

HOSTILE_TEXTS = [
    "", " ", "   ", "\t", "abc", "двести", "лес и поле", "nan", "NaN", "-nan", "inf", "-inf", "INF",
    "Infinity", "1e308", "-1e308", "1e309", "-1e309", "1e-308", "4.9e-324", "1e-320", "0", "-0",
    "0.0", "-1", "-100000", "1,5", "1.5.5", "1..5", ".5", "5.", "+5", "--5", "1e", "1e+", "e5",
    "0x10", "$FF", "1 000", "12abc", "9" * 40, "1" + "0" * 30, "9" * 400, "-" + "9" * 400,
    "0." + "0" * 300 + "1", "2147483647", "-2147483648", "2147483648", "-2147483649",
    "4294967296", "99999999999", "1e10", "1e15", "1e20", "-1e20", "7" * 10240, "x" * 10240,
    "ж" * 5000, "😀", "½", "١٢٣", "1\u00a05", "=", "[Parameters]", ";", "\"5\"", "5 мм",
]
COUNT_TEXTS = ["-1", "-2", "-5", "-100", "-2147483648", "0", "100000", "2147483647", "1000000000"]
# Numbers that convert: they pass the conversion and reach the calculation with absurd magnitudes.
NUMBER_TEXTS = ["0", "-0", "-1", "-0.001", "1e308", "-1e308", "1e-308", "4.9e-324", "1e-10", "1e15", "1e20",
                "9" * 40, "0.0001", "0.5", "100000", "2147483647", "1e5", "3.14159", "1E+300", " 7 "]
INDEX_TEXTS = ["-1", "-2", "-100", "-2147483648", "3", "4", "5", "7", "8", "100", "2147483647",
               "1.5", "1e3"]
POSITION_TEXTS = ["-2147483648", "-1000000", "-91", "91", "101", "1000000", "2147483647",
                  "4294967295", "99999999999"]
# Signals that come from outside (a user or a script stopping processes on a shared machine), not from
# a fault of the program: a request ended by one of them runs again.
OUTSIDE_SIGNALS = (-signal.SIGTERM, -signal.SIGKILL, -signal.SIGINT, -signal.SIGHUP)
GOST_KEYS = ("Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "UpDown1", "RadioGroup1",
             "GostCutoutsCheckBox", "GostProductLoadCheckBox", "GostHumidityCheckBox")


def run_batch(batch, arguments, folder, timeout):
    """(exit code or None on timeout, stdout, stderr, seconds)."""
    started = time.monotonic()
    try:
        done = subprocess.run([batch] + arguments, cwd=folder, capture_output=True, timeout=timeout,
                              env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        return done.returncode, done.stdout, done.stderr, time.monotonic() - started
    except subprocess.TimeoutExpired as expired:
        return None, expired.stdout or b"", expired.stderr or b"", time.monotonic() - started


def request_text(parameters, gost):
    lines = ["[Parameters]"] + [f"{k}={v}" for k, v in parameters]
    if gost is not None:
        lines += ["[Gost9142]"] + [f"{k}={v}" for k, v in gost]
    return "\n".join(lines) + "\n"


def discover(batch, work):
    """The main window's input controls with their defaults, and the last index of each radio group."""
    path = os.path.join(work, "discover.ini")
    with open(path, "w", encoding="utf-8") as f:
        f.write("[Parameters]\n")
    code, out, err, _ = run_batch(batch, ["--json", path], work, 120)
    if code != 0:
        sys.exit(f"sweep: the batch command fails on an empty request ({code}): {err.decode(errors='replace')}")
    controls = json.loads(out)["controls"]
    inputs = {k: v for k, v in controls.items() if k.startswith(INPUT_PREFIXES)}
    radios = [k for k in inputs if k.startswith("RadioGroup")]
    with open(path, "w", encoding="utf-8") as f:
        f.write(request_text([(r, "1000") for r in radios], None))
    code, out, _, _ = run_batch(batch, ["--json", path], work, 120)
    last = json.loads(out)["controls"] if code in (0, 1) else {}
    radio_last = {r: max(0, int(last.get(r, "0"))) for r in radios}
    return inputs, radio_last


def hostile_value(rng, name, value):
    kind = rng.random()
    if name.startswith("RadioGroup") and kind < 0.6:
        return rng.choice(INDEX_TEXTS)
    if name.startswith("UpDown") and kind < 0.6:
        return rng.choice(POSITION_TEXTS)
    if name.startswith("Edit") and kind < 0.3:
        # Scaled or negated valid numbers: plausible texts with absurd magnitudes.
        try:
            number = float(value)
        except ValueError:
            number = 1.0
        factor = rng.choice([0, -1, 1e-9, 1e-3, 1e3, 1e6, 1e9, 1e15, 1e100, -1e6])
        return repr(number * factor)
    if kind < 0.55:
        return rng.choice(NUMBER_TEXTS)
    if kind < 0.65:
        return rng.choice(COUNT_TEXTS)
    return rng.choice(HOSTILE_TEXTS)


def make_case(rng, index, inputs, radio_last):
    # A valid start: each radio group at some valid item, some check boxes flipped.
    parameters = []
    for name, value in inputs.items():
        if name.startswith("RadioGroup") and rng.random() < 0.5:
            parameters.append((name, str(rng.randint(0, radio_last[name]))))
        elif name.startswith("CheckBox") and rng.random() < 0.25:
            parameters.append((name, "0" if value == "1" else "1"))
    names = list(inputs)
    for name in rng.sample(names, rng.choice([1, 1, 1, 2, 2, 3, 5, 8])):
        parameters.append((name, hostile_value(rng, name, inputs[name])))
    gost = None
    if rng.random() < 0.1:
        gost = [(k, hostile_value(rng, k, "100")) for k in rng.sample(GOST_KEYS, rng.randint(1, 4))]
    roll = rng.random()
    if roll < 0.45:
        mode = "plain"
    elif roll < 0.60:
        mode = "search"
    else:
        mode = WINDOWS[int((roll - 0.60) / 0.10)]
    return {"index": index, "parameters": parameters, "gost": gost, "mode": mode}


def shown_not_numbers(controls, window, given):
    """Texts that show "nan"/"inf": any control except an edit that holds the text the request gave
    it, and any text of the opened window's description."""
    found = []
    for name, text in controls.items():
        if isinstance(text, str) and NOT_A_NUMBER.search(text) and given.get(name.lower()) != text:
            found.append(f"{name}={text[:80]}")

    def walk(path, value):
        if isinstance(value, str):
            if NOT_A_NUMBER.search(value):
                found.append(f"window{path}={value[:80]}")
        elif isinstance(value, dict):
            for k, v in value.items():
                walk(f"{path}.{k}", v)
        elif isinstance(value, list):
            for i, v in enumerate(value):
                walk(f"{path}[{i}]", v)
        elif isinstance(value, float) and (value != value or value in (float("inf"), float("-inf"))):
            found.append(f"window{path}={value}")

    walk("", window)
    return found


def run_case(batch, case, work, timeouts):
    folder = tempfile.mkdtemp(prefix=f"case{case['index']}-", dir=work)
    path = os.path.join(folder, "request.ini")
    with open(path, "w", encoding="utf-8") as f:
        f.write(request_text(case["parameters"], case["gost"]))
    arguments = ["--json"]
    mode = case["mode"]
    if mode == "search":
        arguments.append("--search")
    elif mode in WINDOWS:
        arguments += ["--window", mode, "--png", os.path.join(folder, "window.png")]
        if mode == "blank":
            arguments += ["--dxf", os.path.join(folder, "blank.dxf")]
        if mode == "palletizer":
            arguments += ["--pattern", os.path.join(folder, "pattern.json")]
    arguments.append(path)
    code, out, err, seconds = run_batch(batch, arguments, folder, timeouts[mode])
    if code in OUTSIDE_SIGNALS:
        code, out, err, seconds = run_batch(batch, arguments, folder, timeouts[mode])
    faults = []
    if code is None:
        faults.append(("hang", f"no end within {timeouts[mode]} s"))
    elif code < 0 or code not in (0, 1):
        faults.append(("crash", f"exit {code}: {err.decode(errors='replace')[-400:]}"))
    else:
        try:
            root = json.loads(out)
            if not isinstance(root.get("controls"), dict) or "error" not in root:
                raise ValueError("controls or error missing")
        except ValueError as e:
            faults.append(("invalid JSON", str(e)[:200]))
            root = None
        if root is not None:
            given = {k.lower(): v.strip() for k, v in case["parameters"]}
            shown = shown_not_numbers(root["controls"], root.get("window", {}), given)
            if shown:
                faults.append(("nan/inf shown", "; ".join(shown[:5])))
    result = {"index": case["index"], "mode": mode, "code": code, "seconds": seconds, "faults": faults,
              "folder": folder, "arguments": arguments}
    if not faults:
        shutil.rmtree(folder, ignore_errors=True)
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--batch", default="build/bin/rurozorer-batch")
    parser.add_argument("--count", type=int, default=5000)
    parser.add_argument("--first", type=int, default=0, help="index of the first request (to split a run)")
    parser.add_argument("--seed", type=int, default=15)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--timeout", type=float, default=60, help="seconds per request; the search gets 3 times as long")
    parser.add_argument("--keep", default="sweep-failures")
    parser.add_argument("--journal", help="file of finished requests, one JSON line each; a run given the same "
                                          "journal again skips what it holds and counts it")
    args = parser.parse_args()

    batch = os.path.abspath(args.batch)
    keep = os.path.abspath(args.keep)
    work = tempfile.mkdtemp(prefix="rurozorer-sweep-")
    started = time.monotonic()
    inputs, radio_last = discover(batch, work)
    timeouts = collections.defaultdict(lambda: args.timeout, search=3 * args.timeout)
    cases = [make_case(random.Random(args.seed * 1_000_003 + i), i, inputs, radio_last)
             for i in range(args.first, args.first + args.count)]

    results = []
    journal = None
    if args.journal:
        if os.path.exists(args.journal):
            with open(args.journal, encoding="utf-8") as f:
                done = {r["index"]: r for r in map(json.loads, filter(str.strip, f))}
            results = [done[c["index"]] for c in cases if c["index"] in done]
            cases = [c for c in cases if c["index"] not in done]
            print(f"journal: {len(results)} requests done before, {len(cases)} to run", flush=True)
        journal = open(args.journal, "a", encoding="utf-8")
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for n, result in enumerate(pool.map(lambda c: run_case(batch, c, work, timeouts), cases), 1):
            results.append(result)
            if journal:
                journal.write(json.dumps(result) + "\n")
                journal.flush()
            for kind, detail in result["faults"]:
                target = os.path.join(keep, f"{result['index']:05d}")
                shutil.copytree(result["folder"], target, dirs_exist_ok=True)
                with open(os.path.join(target, "command.txt"), "w", encoding="utf-8") as f:
                    f.write(" ".join(["rurozorer-batch"] + result["arguments"]) + "\n" + kind + ": " + detail + "\n")
                print(f"[{result['index']}] {result['mode']}: {kind}: {detail[:300]}", flush=True)
            if n % 250 == 0:
                print(f"... {n}/{len(cases)} in {time.monotonic() - started:.0f} s", flush=True)
    shutil.rmtree(work, ignore_errors=True)

    kinds = ("crash", "hang", "invalid JSON", "nan/inf shown")
    counts = collections.Counter(kind for r in results for kind, _ in r["faults"])
    modes = collections.Counter(r["mode"] for r in results)
    codes = collections.Counter(str(r["code"]) for r in results)
    print(f"requests: {len(results)} (first {args.first}, seed {args.seed}, {args.jobs} jobs, "
          f"{time.monotonic() - started:.0f} s)")
    for mode in ("plain", "search") + WINDOWS:
        seconds = [r["seconds"] for r in results if r["mode"] == mode]
        if seconds:
            print(f"  {mode:10} {modes[mode]:5} requests, mean {sum(seconds) / len(seconds):.2f} s, "
                  f"longest {max(seconds):.2f} s")
    print("exit codes: " + ", ".join(f"{c}: {n}" for c, n in sorted(codes.items())))
    for kind in kinds:
        print(f"{kind}: {counts[kind]}")
    return 1 if any(counts[k] for k in kinds) else 0


if __name__ == "__main__":
    sys.exit(main())
