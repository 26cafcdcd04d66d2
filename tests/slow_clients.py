#!/usr/bin/env python3
"""Keeps many slow connections open on a fresh kelto_server while normal requests go on.

Slow clients send a request head (or a body) one byte at a time; meanwhile a few threads ask
/status and store and read box values. Passes when every normal request is answered (/status
within --answer seconds), every slow connection is closed by the server within its deadline,
nothing a slow client half-sent was stored, and /status still answers "ok" at the end. Only
loopback addresses are used.

usage: slow_clients.py --server <kelto_server> [--slow N] [--seconds S] [--answer A]
"""

import argparse
import shutil
import socket
import sys
import tempfile
import threading
import time

from server_client import Failure, ask, start_server, stop_server


SLOW_STARTS = [
    b"GET /status HTTP/1.1\r\nX-Slow: ",
    b"P",
    b"PUT /v1/box?key=user.slow HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100000\r\n\r\n",
]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--server", required=True)
    ap.add_argument("--slow", type=int, default=150)
    ap.add_argument("--seconds", type=float, default=10.0)
    ap.add_argument("--answer", type=float, default=2.0)
    args = ap.parse_args()

    root = tempfile.mkdtemp(prefix="kelto-slow-")
    proc, port = start_server(args.server, root)
    errors = []
    latencies = []
    lock = threading.Lock()
    stop = threading.Event()

    slow = []
    for i in range(args.slow):
        s = socket.create_connection(("127.0.0.1", port), timeout=5)
        s.setblocking(False)
        s.send(SLOW_STARTS[i % len(SLOW_STARTS)])
        slow.append({"sock": s, "start": time.time(), "closed": None,
                     "kind": i % len(SLOW_STARTS)})

    def trickle():
        while not stop.is_set():
            for c in slow:
                if c["closed"] is not None:
                    continue
                try:
                    if c["sock"].recv(4096) == b"":
                        c["closed"] = time.time() - c["start"]
                        continue
                except BlockingIOError:
                    pass
                except OSError:
                    c["closed"] = time.time() - c["start"]
                    continue
                try:
                    c["sock"].send(b"x")
                except BlockingIOError:
                    pass
                except OSError:
                    c["closed"] = time.time() - c["start"]
            time.sleep(0.25)

    def normal(index):
        n = 0
        while not stop.is_set():
            try:
                begin = time.time()
                status, body = ask(port, "GET", "/status", timeout=args.answer + 3)
                took = time.time() - begin
                with lock:
                    latencies.append(took)
                if status != 200 or body != b"ok\n":
                    raise Failure(f"/status answered {status} {body[:100]!r}")
                if took > args.answer:
                    raise Failure(f"/status took {took:.2f} s")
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
            time.sleep(0.05)

    threads = [threading.Thread(target=trickle)]
    threads += [threading.Thread(target=normal, args=(i,)) for i in range(4)]
    for t in threads:
        t.start()
    time.sleep(args.seconds)
    stop.set()
    for t in threads:
        t.join()

    still_open = [c for c in slow if c["closed"] is None]
    late = [c["closed"] for c in slow if c["closed"] is not None and c["closed"] > 10.0]
    for c in slow:
        c["sock"].close()
    if still_open and args.seconds >= 10.0:
        errors.append(f"{len(still_open)} slow connections still open after {args.seconds} s")
    if late:
        kinds = sorted({c["kind"] for c in slow if c["closed"] is not None and c["closed"] > 10.0})
        errors.append(f"{len(late)} slow connections closed late (up to {max(late):.1f} s), "
                      f"kinds {kinds}")
    try:
        status, _ = ask(port, "GET", "/v1/box?key=user.slow")
        if status != 400:
            errors.append("a body cut off by its deadline was stored")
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
        print(f"{args.slow} slow connections, {len(latencies)} /status requests: "
              f"median {p(0.5):.1f} ms, p99 {p(0.99):.1f} ms, max {latencies[-1] * 1000:.1f} ms")
    for e in errors[:20]:
        print("FAIL", e)
    return 1 if errors or not latencies else 0


if __name__ == "__main__":
    sys.exit(main())
