#!/usr/bin/env python3
"""Asks a kelto_server, holding the shipped draws, every route family with ids, keys, issues,
documents and files it has nothing under, and checks that each refusal the program could show
is Chinese.

A refusal is the message of an error envelope (the tools, chart and JSON-RPC forms) or the text
of a 4xx reply with a body. It must hold Chinese and no word of Latin letters other than the
ones the request itself carried (a refused key is named back as it was asked). A route that
answers an empty body or an empty value shows its own message in the program and passes.

usage: route_refusals.py --server <kelto_server> --draws <sample-db.zip>
"""

import argparse
import json
import os
import re
import shutil
import sys
import tempfile
import zipfile

from server_client import Failure, ask, start_server, stop_server

# 6 is 胜负彩 (no filter source), 99 lies past every game, -1 and "abc" are no ids at all.
BAD_GAMES = ["6", "99", "-1", "abc"]
FILTER_TAILS = ["", "/code", "/open", "/test", "/random", "/code/merge", "/code/split",
                "/code/merge/save", "/code/sort/asc", "/code/sort/desc/count"]
BUCKET_TAILS = ["/undo", "/redo", "/rename", "/delete", "/clear", "/add", "/list"]
SETTINGS_TAILS = ["/q", "/g", "/a", "/r", "/d", "/c"]
# Routes of one game given in the path ({id}) or in the query (id=).
PATH_POSTS = ["/v1/tools/dis/{id}", "/v1/tools/media/{id}", "/v1/tools/media/create/{id}",
              "/v1/omit/table/{id}", "/v1/tools/filter/{id}/replay"]
QUERY_POSTS = ["/v1/omit?id={id}", "/v1/hot?id={id}", "/v1/omit/kl8/2m?id={id}",
               "/v1/hot/kl8/2m?id={id}"]
QUERY_GETS = ["/v1/chart/list?id={id}", "/v1/chart/set?id={id}", "/v1/query?id={id}",
              "/v1/c/query?id={id}", "/v1/i/query?id={id}", "/v1/fc/last?id={id}",
              "/v1/tools/filter/{id}/module"]
CHART_ROUTES = ["/v1/chart/line", "/v1/chart/bar", "/v1/chart/scatter", "/v1/chart/table",
                "/v1/chart/omit", "/v1/chart/omit/line", "/v1/chart/line/omit"]
# Keys no game lists, on a game with draws (4, 福彩3D), and line-omission offsets past its hits.
BAD_KEYS = ["fn=nokey", "fn=hz,nokey", "fn=", "fn=dw1&offset=10", "fn=dw1&offset=-1"]
# Filter runs whose condition tree names a condition no game has, and omission and hot lists
# asked at an issue before every stored draw (1999001) of a game with draws.
BAD_BODIES = [("/v1/tools/filter/4", {"p": [{"m": "nokey"}]}),
              ("/v1/tools/filter/4/test", {"p": [{"p": [{"m": "nokey"}]}]}),
              ("/v1/omit?id=4", {"f": ["dw1"], "i": 1999001}),
              ("/v1/hot?id=4", {"f": ["dw1"], "i": 1999001}),
              ("/v1/omit/table/4", {"f": ["dw1"], "i": 1999001}),
              ("/v1/omit/kl8/2m?id=8", {"i": 1999001}),
              ("/v1/hot/kl8/2m?id=8", {"i": 1999001})]
# Documents and files nothing is stored under, and a draw that is not stored.
MISSING_GETS = ["/v1/c/query?id=4&k=nokey", "/v1/c/query/o?id=6&k=nokey",
                "/v1/c/query/m?id=6&k=nokey", "/v1/cfg/notice", "/v1/cfg/version.beta",
                "/v1/shrink/nokey", "/v1/query?id=4&issue=1999001", "/apk/nothing.png",
                "/apk/../nothing", "/apk/nothing/"]

CJK = re.compile(r"[\u4e00-\u9fff]")
WORD = re.compile(r"[A-Za-z]{2,}")


def cases():
    """(method, target, body bytes) of every request the pass sends."""
    out = []
    for g in BAD_GAMES:
        out += [("POST", f"/v1/tools/filter/{g}{t}", b"{}") for t in FILTER_TAILS]
        out += [("POST", f"/v1/tools/bucket/{g}{t}", b"{}") for t in BUCKET_TAILS]
        out += [("POST", f"/v1/tools/settings/{g}{t}", b"{}") for t in SETTINGS_TAILS]
        out += [("POST", p.format(id=g), b"{}") for p in PATH_POSTS + QUERY_POSTS]
        out += [("GET", p.format(id=g), b"") for p in QUERY_GETS]
        out += [("GET", f"{r}?id={g}&fn=hz", b"") for r in CHART_ROUTES]
    out += [("GET", f"{r}?id=4&{k}", b"") for r in CHART_ROUTES for k in BAD_KEYS]
    out += [("GET", r, b"") for r in CHART_ROUTES + MISSING_GETS]
    out += [("POST", t, json.dumps(b).encode()) for t, b in BAD_BODIES]
    return out


def refusal(status, body):
    """The text of the reply that the program could show, or None."""
    if not body.strip():
        return None
    try:
        value = json.loads(body)
    except ValueError:
        return body.decode("utf-8", "replace") if status >= 400 else None
    error = value.get("error") if isinstance(value, dict) else None
    return error.get("message") if isinstance(error, dict) else None


def fault(method, target, body, status, reply):
    """What is wrong with the reply, or ""."""
    text = refusal(status, reply)
    if text is None:
        return ""
    asked = set(WORD.findall(target + body.decode()))
    foreign = [w for w in WORD.findall(text) if w not in asked]
    if not CJK.search(text) or foreign:
        return f"{method} {target} {body.decode()[:80]}: {status} {text!r}"
    return ""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", required=True)
    parser.add_argument("--draws", required=True)
    args = parser.parse_args()
    root = tempfile.mkdtemp(prefix="kelto-refusals-")
    proc = None
    try:
        os.makedirs(os.path.join(root, "f", "db"))
        with zipfile.ZipFile(args.draws) as z:
            z.extractall(os.path.join(root, "f", "db"))
        proc, port = start_server(os.path.abspath(args.server), root)
        faults, refused = [], 0
        for method, target, body in cases():
            status, reply = ask(port, method, target, body, timeout=30.0)
            refused += refusal(status, reply) is not None
            if problem := fault(method, target, body, status, reply):
                faults.append(problem)
        print(f"{len(cases())} requests, {refused} refused with a message, {len(faults)} not in Chinese")
        for f in faults:
            print("  " + f)
        return 1 if faults or refused == 0 else 0
    except Failure as e:
        print(e)
        return 1
    finally:
        if proc is not None:
            stop_server(proc)
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
