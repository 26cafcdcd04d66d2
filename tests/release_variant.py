#!/usr/bin/env python3
"""The two variants of kelto_server where they differ, each started with the same further
Origin allowed ("server.origins"): the release variant answers /version with the text of the
VERSION file and refuses that Origin, the development variant answers its fixed date and lets
the Origin through. The server's own page passes in both; a loopback page not named is
refused in both.

usage: release_variant.py --development <kelto_server> --release <kelto_server>
                          --version-file <VERSION>
"""

import argparse
import shutil
import sys
import tempfile

from server_client import Failure, exchange, request, start_server, stop_server

NAMED = "http://127.0.0.1:3000"


def get(port, target, headers=None):
    """(status, body) of one GET."""
    reply = exchange(port, request("GET", target, headers=headers, port=port))
    head, _, body = reply.partition(b"\r\n\r\n")
    parts = head.split(b"\r\n", 1)[0].split(b" ")
    if len(parts) < 2:
        raise Failure(f"GET {target}: no status line in {reply[:200]!r}")
    return int(parts[1]), body


def check(binary, version, release):
    """The failures of one variant."""
    root = tempfile.mkdtemp(prefix="kelto-variant-")
    proc, port = start_server(binary, root, {"server.origins": NAMED})
    name = "release" if release else "development"
    failures = []
    try:
        status, body = get(port, "/version")
        want = version if release else "2021-01-01"
        if status != 200 or body.decode() != want:
            failures.append(f"{name} /version: {status} {body!r}, want 200 {want!r}")
        origins = [
            ("the named page", NAMED, 403 if release else 200),
            ("a page not named", "http://localhost:5173", 403),
            ("the server's own page", f"http://127.0.0.1:{port}", 200),
        ]
        for what, origin, want in origins:
            status, _ = get(port, "/status", {"Origin": origin})
            if status != want:
                failures.append(f"{name} /status from {what} ({origin}): {status}, want {want}")
    finally:
        stop_server(proc)
        shutil.rmtree(root, ignore_errors=True)
    return failures


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--development", required=True)
    ap.add_argument("--release", required=True)
    ap.add_argument("--version-file", required=True)
    args = ap.parse_args()
    with open(args.version_file, encoding="utf-8") as f:
        version = f.read().strip()
    if not version:
        print("FAIL: the VERSION file is empty")
        return 1
    failures = check(args.development, version, False) + check(args.release, version, True)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
