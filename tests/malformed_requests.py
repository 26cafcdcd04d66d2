#!/usr/bin/env python3
"""Sends a few thousand malformed requests over every route family of a fresh kelto_server.

Bad and truncated JSON, wrong types, huge numbers, deep nesting, long paths and queries, bad
ids, broken HTTP framing. Passes when every request gets a well-formed reply (no 5xx; a tools
route always answers its JSON envelope), the process is still running at the end and /status
still answers "ok". Nothing here reaches the network: the only addresses used are loopback.

usage: malformed_requests.py --server <kelto_server> [--count N] [--seed S] [--workers W]
"""

import argparse
import json
import os
import random
import shutil
import sys
import tempfile
import threading
import time

from server_client import Failure, exchange, request, start_server, stop_server

GAMES = ["0", "1", "2", "3", "4", "5", "9", "10", "11", "22", "-1", "4.5", "abc", "1001",
         "99999999999999999999", "%00", "%2e%2e", "4%20", "0x4", "+4", "", "x" * 3000]
FILTER_TAILS = ["", "/code", "/open", "/test", "/random", "/code/merge", "/code/split",
                "/code/merge/save", "/code/sort/asc", "/code/sort/desc", "/code/sort/asc/count",
                "/code/sort/desc/count", "/module"]
BUCKET_TAILS = ["/undo", "/redo", "/rename", "/delete", "/clear", "/add", "/list"]
SETTINGS_TAILS = ["/q", "/g", "/a", "/r", "/d", "/c"]
GET_ROUTES = ["/", "/status", "/version", "/v1/query", "/v1/c/query", "/v1/c/query/o",
              "/v1/c/query/m", "/v1/i/query", "/v1/fc/last", "/v1/fc/status", "/v1/box",
              "/v1/chart/line", "/v1/chart/bar", "/v1/chart/table", "/v1/chart/list",
              "/v1/chart/line/omit", "/v1/cache/bucket/size", "/v1/cache/db/size",
              "/v1/cache/cache/size", "/v1/cache/omit/size", "/v1/mem", "/v1/cfg/notice",
              "/v1/shrink/abc", "/apk/", "/apk/../../etc/passwd", "/v1/pic"]
POST_ROUTES = ["/v1/tools/merge", "/v1/tools/set", "/v1/tools/split", "/v1/tools/code/count",
               "/v1/tools/code/prize/range",
               "/v1/tools/parse/code", "/v1/omit", "/v1/hot", "/v1/tools/js/test",
               "/v1/tools/code/history/kl8", "/v1/tools/dis/4", "/v1/tools/filter/4/replay",
               "/v1/tools/code/shrink", "/v1/tools/code/shrink/fs"]
QUERY_KEYS = ["id", "by", "limit", "offset", "issue_min", "issue_max", "date_min", "date_max",
              "year", "week", "issue_same", "issue_wei", "desc", "key", "url", "of", "issue"]


class Generator:
    def __init__(self, rng, root):
        self.rng = rng
        self.root = root

    def pick(self, items):
        return self.rng.choice(items)

    def number(self):
        return self.pick([0, -1, 1, 2, 65, 4096, 2 ** 31, 2 ** 63 - 1, -2 ** 63, 2 ** 64,
                          10 ** 30, 1.5, -0.0, 1e308, "1e400", "NaN", "12", ""])

    def text(self):
        r = self.rng.random()
        if r < 0.2:
            return "x" * self.rng.choice([0, 1, 300, 70000, 200000])
        if r < 0.4:
            return "\n".join(str(self.rng.randint(0, 999)) for _ in range(self.rng.randint(0, 50)))
        if r < 0.5:
            return "456\n" + "7" * 70000 + "\n789"
        if r < 0.6:
            return "01 02 03 04 05 06+07\n5|01 02 03 04 05\n0 012 345\n//REMARK\tx\n/*"
        return self.pick(["", "null", "双色球", "\u0000", "\ud7ff", "../../x", "/tmp", "%s%n"])

    def value(self, depth=0):
        r = self.rng.random()
        if depth > 3 or r < 0.4:
            return self.pick([None, True, False, self.number(), self.text()])
        if r < 0.7:
            return [self.value(depth + 1) for _ in range(self.rng.randint(0, 4))]
        keys = ["m", "p", "fi", "cn", "co", "v", "c", "b", "f", "e", "r", "n", "x", "d", "i",
                "k", "t", "id", "key", "no", "o", "path", "file", "pp", "ss", "sr", "na"]
        return {self.pick(keys): self.value(depth + 1) for _ in range(self.rng.randint(0, 5))}

    def tree(self, depth):
        node = {"p": []}
        cur = node
        for _ in range(depth):
            child = {"p": [], "e": self.pick([True, False, {"c": True, "r": {"n": 0, "x": 1}}])}
            cur["p"].append(child)
            cur = child
        cur["p"].append({"m": self.pick(["zyxz", "sjzs", "sort.asc", "nope", ""]),
                         "p": self.value(2)})
        return node

    def body(self):
        """A JSON-ish body: well-formed but wrong, truncated, deep, or not JSON at all."""
        r = self.rng.random()
        safe_folder = os.path.join(self.root, "out")
        if r < 0.35:
            p = {"fi": self.pick([None, {"v": self.text()}, {"c": [self.text(), 5]},
                                  {"f": self.text()}, {"b": "bk"}, self.value()]),
                 "cn": self.pick([self.tree(self.rng.randint(0, 70)), self.value(), None]),
                 "co": self.pick(["123", "01 02 03 04 05 06+07", self.text()]),
                 "path": self.pick([safe_folder, "", "relative", None]),
                 "file": self.pick(["r", "", "../x", "a/b", None]),
                 "r": self.pick([{"c": self.number(), "n": self.number()}, self.value()]),
                 "k": self.text(), "v": self.pick([json.dumps(self.tree(3)), self.text()]),
                 "o": self.number(), "c": self.number(), "f": self.text()}
            # "m":"s" writes a stored set to "n" as given: only ever inside the test folder.
            m = self.pick(["f", "c", "", None, 5, "s"])
            body = {"m": m, "p": p}
            if m == "s":
                p["n"] = os.path.join(safe_folder, "saved.txt")
            text = json.dumps(body, ensure_ascii=self.rng.random() < 0.5)
            if self.rng.random() < 0.2:
                text = text[: self.rng.randint(0, len(text))]  # truncated
            return text.encode("utf-8", "surrogatepass")
        if r < 0.45:
            n = self.pick([255, 256, 257, 1000, 100000])
            return (self.pick(["[", '{"a":']) * n).encode() + b"1" + b"]" * n
        if r < 0.55:
            n = self.pick([64, 65, 200, 10000])
            return (('{"p":[' * n) + ']}' * n).encode()
        if r < 0.65:
            return bytes(self.rng.randrange(256) for _ in range(self.rng.randint(0, 400)))
        if r < 0.75:
            return self.pick([b"", b"{", b"[1,2", b'{"m":"f","p":', b"null", b"1e99999",
                              b"99999999999999999999999999", b'"\\ud800"', b"\xff\xfe{}",
                              b'{"p":{"fi":{"v":"\\u0000"}}}', b"{}" * 1000])
        return json.dumps(self.value()).encode()

    def query(self):
        parts = []
        for _ in range(self.rng.randint(0, 6)):
            key = self.pick(QUERY_KEYS + ["", "%ZZ", "a" * 500])
            val = self.pick(["2", "4", "-1", "99999999999999999999", "2026-01-01", "1012-01-01",
                             "2262-04-12", "9999-99-99", "1,3,", ",,,", "%00", "%E4%B8%AD",
                             "user.x", "sys.version", "ftp://x", "http://127.0.0.1:1/x",
                             "x" * self.pick([1, 1000, 20000]), "true", "false", ""])
            parts.append(f"{key}={val}")
        return ("?" + "&".join(parts)) if parts else ""

    def next(self, port):
        """One request as raw bytes, and whether the reply must be a tools envelope."""
        r = self.rng.random()
        body_type = self.pick(["application/json", "text/plain",
                               "application/x-www-form-urlencoded", "application/msgpack", None])
        headers = {"Content-Type": body_type} if body_type else {}
        if r < 0.45:
            family = self.pick(["filter", "bucket", "settings"])
            tails = {"filter": FILTER_TAILS, "bucket": BUCKET_TAILS, "settings": SETTINGS_TAILS}
            tail = self.pick(tails[family])
            game = self.pick(GAMES)
            target = f"/v1/tools/{family}/{game}{tail}"
            # An empty or dot id changes the path itself (404 or a redirect).
            tools = tail != "/module" and game not in ("", "%2e%2e")
            method = "POST" if tools or self.rng.random() < 0.5 else "GET"
            return request(method, target, self.body(), headers, port), tools and method == "POST"
        if r < 0.65:
            target = self.pick(GET_ROUTES) + self.query()
            return request(self.pick(["GET", "GET", "HEAD", "OPTIONS", "DELETE"]), target,
                           port=port), False
        if r < 0.75:
            return request("PUT", "/v1/box" + self.query(), self.body(), headers, port), False
        if r < 0.85:
            return request("POST", self.pick(POST_ROUTES) + self.query(), self.body(), headers,
                           port), False
        if r < 0.93:
            # Long and odd paths.
            path = "/" + "/".join(self.pick(["v1", "tools", "..", ".", "", "%2F", "filter",
                                             "a" * self.pick([1, 200, 8000])])
                                  for _ in range(self.rng.randint(1, 40)))
            return request(self.pick(["GET", "POST", "PATCH", "BREW"]), path, port=port), False
        # Broken framing that still ends (no request waits on a body that never comes).
        return self.pick([
            b"GET / HTTP/1.1\r\nConnection: close\r\n\r\n",  # no Host
            b"GET /status HTTP/1.0\r\n\r\n",
            b"\r\n\r\n",
            b"GARBAGE\r\n\r\n",
            f"POST /v1/box HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\nConnection: close\r\n"
            "\r\n".encode(),
            f"POST /v1/tools/filter/4 HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\nContent-Length: -5"
            "\r\nConnection: close\r\n\r\n".encode(),
            f"POST /v1/tools/filter/4 HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\nContent-Length: abc"
            "\r\nConnection: close\r\n\r\n".encode(),
            f"POST /v1/tools/filter/4 HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\nTransfer-Encoding: "
            "chunked\r\nConnection: close\r\n\r\nzz\r\n{}\r\n0\r\n\r\n".encode(),
            f"GET /status HTTP/1.1\r\nHost: evil.example\r\nConnection: close\r\n\r\n".encode(),
            f"GET /status HTTP/1.1\r\nHost: 127.0.0.1\r\nOrigin: http://example.com\r\n"
            "Connection: close\r\n\r\n".encode(),
            f"GET /status HTTP/1.1\r\nHost: 127.0.0.1\r\nX: {'y' * 20000}\r\n"
            "Connection: close\r\n\r\n".encode(),
            ("GET /" + "a" * 100000 + " HTTP/1.1\r\nConnection: close\r\n\r\n").encode(),
        ]), False


def check_reply(raw, reply, tools):
    if not reply.startswith(b"HTTP/1."):
        raise Failure(f"no reply to {raw[:200]!r}: {reply[:200]!r}")
    status = int(reply.split(b" ", 2)[1])
    if status >= 500:
        raise Failure(f"{status} for {raw[:300]!r}: {reply[:300]!r}")
    if tools:
        head, _, body = reply.partition(b"\r\n\r\n")
        if status != 200:
            raise Failure(f"tools route answered {status} for {raw[:300]!r}")
        envelope = json.loads(body)
        if not ("result" in envelope or "error" in envelope):
            raise Failure(f"no envelope for {raw[:300]!r}: {body[:300]!r}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--server", required=True)
    ap.add_argument("--count", type=int, default=3000)
    ap.add_argument("--seed", type=int, default=18)
    ap.add_argument("--workers", type=int, default=4)
    args = ap.parse_args()

    root = tempfile.mkdtemp(prefix="kelto-malformed-")
    os.makedirs(os.path.join(root, "out"))
    proc, port = start_server(args.server, root)
    errors = []
    slowest = []
    done = [0]
    lock = threading.Lock()

    def work(index):
        rng = random.Random(args.seed * 1000 + index)
        gen = Generator(rng, root)
        for _ in range(index, args.count, args.workers):
            raw, tools = gen.next(port)
            begin = time.time()
            try:
                check_reply(raw, exchange(port, raw), tools)
            except (Failure, OSError, ValueError) as e:
                with lock:
                    errors.append(f"{type(e).__name__}: {e}"[:600])
            took = time.time() - begin
            with lock:
                slowest.append((took, raw[:160]))
                slowest.sort(key=lambda x: -x[0])
                del slowest[5:]
            with lock:
                done[0] += 1
            if proc.poll() is not None:
                with lock:
                    errors.append(f"the server ended (exit {proc.returncode}) after "
                                  f"{raw[:300]!r}")
                return

    try:
        threads = [threading.Thread(target=work, args=(i,)) for i in range(args.workers)]
        start = time.time()
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        alive = proc.poll() is None
        status = exchange(port, request("GET", "/status", port=port)) if alive else b""
        print(f"{done[0]} requests in {time.time() - start:.1f}s, seed {args.seed}, "
              f"{len(errors)} failures")
        for e in errors[:20]:
            print("  " + e)
        for took, raw in slowest:
            print(f"  slowest: {took:.2f}s {raw!r}")
        if not alive:
            print(f"the server is not running (exit {proc.returncode})")
        elif not status.endswith(b"\r\n\r\nok\n"):
            print(f"/status answered {status[:200]!r}")
        ok = alive and status.endswith(b"\r\n\r\nok\n") and not errors
    finally:
        stop_server(proc)
        shutil.rmtree(root, ignore_errors=True)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
