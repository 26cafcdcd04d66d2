#!/usr/bin/env python3
"""Records what a kelto_server answers on the chart routes and on the condition lists of the
filter, and compares two such records byte for byte: a change that should leave every answer as
it was shows here where it does not.

The server starts on a fresh data folder holding the shipped draw database (the build's
sample-db.zip unpacked into <path.files>/db, as the desktop program does on its first start). For
every game it asks the chart menu (/v1/chart/set), the four item lists (/v1/chart/list), the
condition list (/v1/tools/filter/<game>/module) and, for every game with draws, each listed
indicator, table column, omission item and omission line over the latest draws, one key at a
time, then the widest table columns together over a longer stretch. The time of the next draw
that the line routes end on comes from the server's clock and is masked.

usage: route_answers.py record --server <kelto_server> --draws <sample-db.zip> --out <dir>
       route_answers.py compare <dir> <dir>
       route_answers.py check --server <kelto_server> --draws <sample-db.zip> --against <dir>
"""

import argparse
import json
import os
import re
import shutil
import sys
import tempfile
import urllib.parse
import zipfile
from concurrent.futures import ThreadPoolExecutor

from server_client import Failure, ask, start_server, stop_server

GAMES = range(0, 29)  # every game id the server defines
LIMIT = 40  # draws of one key's answer
WIDE_LIMIT = 300  # draws of the widest columns' answer
WIDE_KEYS = 4  # how many of the widest table columns are asked together
# The line routes end on the next draw, dated by the server's clock: that time is masked.
NOW = re.compile(rb'"t":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d+\+08:00"')
# Item kind of /v1/chart/list (ft) and the route that draws one key of it.
KINDS = [(0, "/v1/chart/line"), (3, "/v1/chart/table"), (4, "/v1/chart/omit"),
         (5, "/v1/chart/omit/line")]
# Formulas of the formula routes: values of every type, the code and draw globals, the prelude,
# errors and refusals.
FORMULAS = ["1+1", "C(1)+C(2)", "C()", "C(0)", "P()", "P(2,1)", "P(100000)", "Sum(C())",
            "Ac(C())", "Max(...C())", "'abc'", "[1,2]", "({a:1})", "null", "true", "NaN",
            "undefined", "x", "(1.5).toFixed(3)", "JSON.stringify(P())", "C(1)>5?1:0",
            "var s=0; for (var i=0;i<100;i++) s+=i; s", "require('nope')", "function f(){}",
            "throw new Error('e')", "({valueOf(){return 3}})", "Uni(C()) + Mod(C(1), 3)",
            "new Date(0).getTime()", "new Date(0).toString()", "(1234.5).toLocaleString()",
            "Symbol('s')", "1/0", "'1e3'"]
P3_ISSUE = 2026200  # an issue of the shipped 排列三 draws
# Stored-set keys: object ids, new on every run.
KEY = re.compile(rb'"[0-9a-f]{24}"')


def name_of(target):
    """A file name for one request target, reversible and free of path separators."""
    return urllib.parse.quote(target, safe="") + ".txt"


def listed_keys(body):
    """The keys of a /v1/chart/list answer, in its order ("null" lists none)."""
    items = json.loads(body)
    return [item["k"] for item in items] if isinstance(items, list) else []


def record(server, draws, out, workers=4):
    """Writes one file per request into `out`: the status line and the body."""
    server, draws = os.path.abspath(server), os.path.abspath(draws)
    root = tempfile.mkdtemp(prefix="kelto-answers-")
    try:
        return record_in(server, draws, out, root, workers)
    finally:
        shutil.rmtree(root, ignore_errors=True)


def record_in(server, draws, out, root, workers):
    """record() with the server's files under `root`."""
    os.makedirs(os.path.join(root, "f", "db"))
    with zipfile.ZipFile(draws) as z:
        z.extractall(os.path.join(root, "f", "db"))
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    proc, port = start_server(server, root)
    answers = {}

    def get(target):
        status, body = ask(port, "GET", target, timeout=60.0)
        answers[target] = (status, body)
        return status, body

    def post(item):
        name, target, body = item
        status, reply = ask(port, "POST", target, body.encode(), timeout=60.0)
        answers[f"POST {target} {name}"] = (status, KEY.sub(b'"(key)"', reply))

    digits = "".join(f"{i:03}\n" for i in range(1000))
    formula_posts = [(f"{g} {f}", "/v1/tools/js/test", json.dumps({"c": f, "id": g, "i": 0}))
                     for g in GAMES for f in FORMULAS]
    # 排列三 before its latest shipped draw, where "P" reads past draws.
    formula_posts += [(f"4@{P3_ISSUE} {f}", "/v1/tools/js/test",
                       json.dumps({"c": f, "id": 4, "i": P3_ISSUE})) for f in FORMULAS]
    for f in FORMULAS:
        zygs = {"m": "zygs", "p": {"c": f, "r": {"n": 0, "x": 7}}}
        tree = {"p": [{"p": [zygs]}]}
        formula_posts.append((f"zygs {f}", "/v1/tools/filter/4", json.dumps(
            {"m": "f", "p": {"fi": {"v": digits}, "cn": tree, "ss": P3_ISSUE}})))

    try:
        with ThreadPoolExecutor(workers) as pool:
            firsts = [f"/v1/chart/set?id={g}" for g in GAMES]
            firsts += [f"/v1/tools/filter/{g}/module" for g in GAMES]
            firsts += [f"/v1/chart/list?id={g}&ft={ft}" for g in GAMES for ft, _ in KINDS]
            list(pool.map(get, firsts))
            keyed = []
            for g in GAMES:
                for ft, route in KINDS:
                    status, body = answers[f"/v1/chart/list?id={g}&ft={ft}"]
                    if status != 200:
                        continue
                    for key in listed_keys(body):
                        q = urllib.parse.quote(key, safe="")
                        keyed.append(f"{route}?id={g}&fn={q}&limit={LIMIT}")
            list(pool.map(get, keyed))
            wide = []
            for g in GAMES:
                status, body = answers[f"/v1/chart/list?id={g}&ft=3"]
                sizes = []
                for key in listed_keys(body) if status == 200 else []:
                    q = urllib.parse.quote(key, safe="")
                    s, b = answers[f"/v1/chart/table?id={g}&fn={q}&limit={LIMIT}"]
                    if s == 200:
                        sizes.append((-len(b), q))
                if sizes:
                    keys = ",".join(q for _, q in sorted(sizes)[:WIDE_KEYS])
                    wide.append(f"/v1/chart/table?id={g}&fn={keys}&limit={WIDE_LIMIT}")
            list(pool.map(get, wide))
            list(pool.map(post, formula_posts))
    finally:
        stop_server(proc)
    for target, (status, body) in answers.items():
        with open(os.path.join(out, name_of(target)), "wb") as f:
            f.write(b"%d\n" % status + NOW.sub(b'"t":"(now)"', body))
    return len(answers)


def compare(before, after):
    """The differences between two records, one line each."""
    a, b = set(os.listdir(before)), set(os.listdir(after))
    out = [f"only in {before}: {urllib.parse.unquote(n[:-4])}" for n in sorted(a - b)]
    out += [f"only in {after}: {urllib.parse.unquote(n[:-4])}" for n in sorted(b - a)]
    for n in sorted(a & b):
        with open(os.path.join(before, n), "rb") as f:
            x = f.read()
        with open(os.path.join(after, n), "rb") as f:
            y = f.read()
        if x != y:
            at = next((i for i, (p, q) in enumerate(zip(x, y)) if p != q), min(len(x), len(y)))
            out.append(f"differs: {urllib.parse.unquote(n[:-4])} (from byte {at}: "
                       f"{x[max(0, at - 20):at + 40]!r} / {y[max(0, at - 20):at + 40]!r})")
    return out


def main():
    ap = argparse.ArgumentParser()
    sub = ap.add_subparsers(dest="mode", required=True)
    rec = sub.add_parser("record")
    rec.add_argument("--server", required=True)
    rec.add_argument("--draws", required=True)
    rec.add_argument("--out", required=True)
    cmp_ = sub.add_parser("compare")
    cmp_.add_argument("before")
    cmp_.add_argument("after")
    chk = sub.add_parser("check")
    chk.add_argument("--server", required=True)
    chk.add_argument("--draws", required=True)
    chk.add_argument("--against", required=True)
    args = ap.parse_args()
    try:
        if args.mode == "record":
            print(f"{record(args.server, args.draws, args.out)} answers in {args.out}")
            return 0
        if args.mode == "compare":
            diffs = compare(args.before, args.after)
        else:
            out = tempfile.mkdtemp(prefix="kelto-answers-out-")
            try:
                record(args.server, args.draws, out)
                diffs = compare(args.against, out)
            finally:
                shutil.rmtree(out, ignore_errors=True)
    except Failure as e:
        print("FAIL:", e)
        return 1
    for d in diffs:
        print("FAIL:", d)
    if not diffs:
        print("every answer is the same")
    return 1 if diffs else 0


if __name__ == "__main__":
    sys.exit(main())
