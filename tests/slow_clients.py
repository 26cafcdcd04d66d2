#!/usr/bin/env python3
"""Keeps many slow connections open on a fresh kelto_server while normal requests go on.

Slow clients send a request head or a body (fixed length or chunked) one byte a second, or ask
for a 20 MB box value and never read it. Meanwhile /status is asked every 0.1 s and a few
threads store and read box values. Prints the median, 99th percentile and largest /status time.
Passes when every normal request is answered (/status within --answer seconds), every trickling
connection is closed by the server within its deadline (408 for a body), nothing a slow client
half-sent was stored, a reply left unread is still whole when it is finally read, and /status
still answers "ok" at the end. Only loopback addresses are used.

usage: slow_clients.py --server <kelto_server> [--heads N] [--bodies N] [--chunked N]
                       [--readers N] [--seconds S] [--answer A]
"""

import argparse
import shutil
import socket
import sys
import tempfile
import threading
import time

from server_client import Failure, ask, start_server, stop_server

BIG_KEY = "user.big"
BIG_SIZE = 20_000_000
# A head or a body begun is closed by its deadline: 5 s, plus 1 s per 256 KiB of body.
DEADLINE = 7.5


def slow_starts(port):
    host = f"Host: 127.0.0.1:{port}\r\n"
    return {
        "head": b"GET /status HTTP/1.1\r\nX-Slow: ",
        "body": (f"PUT /v1/box?key=user.slowb HTTP/1.1\r\n{host}"
                 "Content-Length: 100000\r\n\r\n").encode(),
        "chunked": (f"PUT /v1/box?key=user.slowc HTTP/1.1\r\n{host}"
                    "Transfer-Encoding: chunked\r\n\r\n186a0\r\n").encode(),
    }


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--server", required=True)
    ap.add_argument("--heads", type=int, default=50)
    ap.add_argument("--bodies", type=int, default=50)
    ap.add_argument("--chunked", type=int, default=50)
    ap.add_argument("--readers", type=int, default=10)
    ap.add_argument("--seconds", type=float, default=8.0)
    # The fault this pass guards against stalls /status for seconds; the 100 ms target is the
    # benchmark's (bench/slow_clients.cpp), since a busy test machine can pass 0.1 s.
    ap.add_argument("--answer", type=float, default=2.0)
    args = ap.parse_args()

    root = tempfile.mkdtemp(prefix="kelto-slow-")
    proc, port = start_server(args.server, root)
    errors = []
    latencies = []
    lock = threading.Lock()
    stop = threading.Event()

    big = bytes(range(97, 123)) * (BIG_SIZE // 26) + b"x" * (BIG_SIZE % 26)
    status, _ = ask(port, "PUT", f"/v1/box?key={BIG_KEY}", big, timeout=60)
    if status != 200:
        print(f"FAIL storing the {BIG_SIZE} B value answered {status}")
        return 1

    starts = slow_starts(port)
    slow = []
    for kind, count in (("head", args.heads), ("body", args.bodies), ("chunked", args.chunked)):
        for _ in range(count):
            s = socket.create_connection(("127.0.0.1", port), timeout=5)
            s.setblocking(False)
            s.send(starts[kind])
            slow.append({"sock": s, "start": time.time(), "closed": None, "kind": kind,
                         "reply": b""})
    # Clients that ask for the big value and leave it unread, behind a small receive buffer.
    readers = []
    for _ in range(args.readers):
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        s.connect(("127.0.0.1", port))
        s.sendall((f"GET /v1/box?key={BIG_KEY} HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\n"
                   "Connection: close\r\n\r\n").encode())
        readers.append(s)

    def trickle():
        turn = 0
        while not stop.is_set():
            turn += 1
            for c in slow:
                if c["closed"] is not None:
                    continue
                try:
                    got = c["sock"].recv(4096)
                    c["reply"] += got
                    if got == b"":
                        c["closed"] = time.time() - c["start"]
                        continue
                except BlockingIOError:
                    pass
                except OSError:
                    c["closed"] = time.time() - c["start"]
                    continue
                if turn % 4:
                    continue
                try:
                    c["sock"].send(b"x")
                except BlockingIOError:
                    pass
                except OSError:
                    c["closed"] = time.time() - c["start"]
            stop.wait(0.25)

    def probe():
        while not stop.is_set():
            try:
                begin = time.time()
                status, body = ask(port, "GET", "/status", timeout=args.answer + 5)
                took = time.time() - begin
                with lock:
                    latencies.append(took)
                if status != 200 or body != b"ok\n":
                    raise Failure(f"/status answered {status} {body[:100]!r}")
            except (Failure, OSError, ValueError) as e:
                with lock:
                    errors.append(f"/status: {type(e).__name__}: {e}")
                return
            stop.wait(0.1)

    def normal(index):
        n = 0
        while not stop.is_set():
            try:
                key = f"user.load{index}.{n}"
                value = f'{{"n":{n}}}'.encode()
                status, _ = ask(port, "PUT", f"/v1/box?key={key}", value)
                if status != 200:
                    raise Failure(f"PUT {key} answered {status}")
                status, body = ask(port, "GET", f"/v1/box?key={key}")
                if status != 200 or body != value:
                    raise Failure(f"GET {key} answered {status} {body[:100]!r}")
                n += 1
            except (Failure, OSError, ValueError) as e:
                with lock:
                    errors.append(f"{type(e).__name__}: {e}")
                return
            stop.wait(0.1)

    threads = [threading.Thread(target=trickle), threading.Thread(target=probe)]
    threads += [threading.Thread(target=normal, args=(i,)) for i in range(2)]
    for t in threads:
        t.start()
    time.sleep(args.seconds)
    stop.set()
    for t in threads:
        t.join()

    for kind in starts:
        of_kind = [c for c in slow if c["kind"] == kind]
        still_open = [c for c in of_kind if c["closed"] is None]
        late = [c["closed"] for c in of_kind if c["closed"] is not None and c["closed"] > DEADLINE]
        if still_open and args.seconds >= DEADLINE:
            errors.append(f"{len(still_open)} slow {kind} connections still open after "
                          f"{args.seconds} s")
        if late:
            errors.append(f"{len(late)} slow {kind} connections closed late (up to "
                          f"{max(late):.1f} s)")
        if kind != "head":
            unheard = [c for c in of_kind if c["closed"] is not None
                       and not c["reply"].startswith(b"HTTP/1.1 408")]
            if unheard:
                errors.append(f"{len(unheard)} slow {kind} connections closed without 408: "
                              f"{unheard[0]['reply'][:60]!r}")
    for c in slow:
        c["sock"].close()
    # The reply that waited all along is whole.
    if readers:
        readers[0].settimeout(30)
        reply = bytearray()
        try:
            while True:
                got = readers[0].recv(1 << 20)
                if not got:
                    break
                reply += got
        except OSError as e:
            errors.append(f"reading the waiting reply: {e}")
        if not reply.startswith(b"HTTP/1.1 200") or not reply.endswith(big):
            errors.append(f"the waiting reply has {len(reply)} bytes, not the value's {BIG_SIZE}")
    for s in readers:
        s.close()
    try:
        for key in ("user.slowb", "user.slowc"):
            status, _ = ask(port, "GET", f"/v1/box?key={key}")
            if status != 400:
                errors.append(f"a body cut off by its deadline was stored ({key})")
        status, body = ask(port, "GET", "/status")
        if status != 200 or body != b"ok\n":
            errors.append(f"/status at the end answered {status} {body!r}")
    except (Failure, OSError) as e:
        errors.append(f"after the load: {e}")
    if proc.poll() is not None:
        errors.append(f"the server ended (exit {proc.returncode})")
    stop_server(proc)
    shutil.rmtree(root, ignore_errors=True)

    latencies.sort()
    if latencies:
        p = lambda q: latencies[min(len(latencies) - 1, int(q * len(latencies)))] * 1000
        print(f"{args.heads} slow heads, {args.bodies} trickling bodies, {args.chunked} trickling "
              f"chunked bodies, {args.readers} non-readers of {BIG_SIZE} B; "
              f"{len(latencies)} /status requests: median {p(0.5):.1f} ms, "
              f"p99 {p(0.99):.1f} ms, max {latencies[-1] * 1000:.1f} ms")
        if latencies[-1] > args.answer:
            errors.append(f"/status took up to {latencies[-1] * 1000:.1f} ms")
    for e in errors[:20]:
        print("FAIL", e)
    return 1 if errors or not latencies else 0


if __name__ == "__main__":
    sys.exit(main())
