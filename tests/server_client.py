"""Starts a kelto_server of its own and talks raw HTTP/1.1 to it, for the Python end-to-end
passes. Only loopback addresses are used."""

import json
import os
import socket
import subprocess
import time


class Failure(Exception):
    pass


def start_server(binary, root, extra=None):
    """Starts `binary` on a free port with its files under `root` and the further
    configuration members `extra`: (process, port)."""
    config = {"path.files": os.path.join(root, "f"), "path.temp": os.path.join(root, "t"),
              "server.port": "0", **(extra or {})}
    proc = subprocess.Popen([binary, "-c", json.dumps(config)], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, cwd=root)
    deadline = time.time() + 30
    while time.time() < deadline:
        line = proc.stdout.readline().decode(errors="replace").strip()
        if line.startswith("http://127.0.0.1:"):
            return proc, int(line.rsplit(":", 1)[1])
        if proc.poll() is not None:
            break
    proc.kill()
    raise Failure("the server did not print its address")


def stop_server(proc):
    """Ends the server, killing it when it has not gone 10 s after being asked to."""
    proc.terminate()
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def request(method, target, body=b"", headers=None, port=0):
    """The bytes of one request that closes its connection."""
    head = [f"{method} {target} HTTP/1.1", f"Host: 127.0.0.1:{port}", "Connection: close"]
    for k, v in (headers or {}).items():
        head.append(f"{k}: {v}")
    if body or method in ("POST", "PUT"):
        head.append(f"Content-Length: {len(body)}")
    return ("\r\n".join(head) + "\r\n\r\n").encode() + body


def exchange(port, data, timeout=10.0):
    """Sends raw bytes on a connection of their own; returns the first reply (status line,
    headers and the body its Content-Length gives; a reply without one: until the close)."""
    with socket.create_connection(("127.0.0.1", port), timeout=timeout) as s:
        s.settimeout(timeout)
        try:
            s.sendall(data)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the server may answer and close before reading everything
        reply = b""
        want = None
        while want is None or len(reply) < want:
            try:
                chunk = s.recv(65536)
            except ConnectionResetError:
                break
            if not chunk:
                break
            reply += chunk
            if want is None and b"\r\n\r\n" in reply:
                head = reply.split(b"\r\n\r\n", 1)[0].lower()
                lengths = [line.split(b":", 1)[1].strip() for line in head.split(b"\r\n")
                           if line.startswith(b"content-length:")]
                if data.startswith(b"HEAD "):
                    want = len(head) + 4
                elif lengths and b"transfer-encoding:" not in head:
                    want = len(head) + 4 + int(lengths[0])
        return reply


def ask(port, method, target, body=b"", timeout=5.0):
    """One request on a connection of its own: (status, body)."""
    reply = exchange(port, request(method, target, body, port=port), timeout)
    status_line, _, rest = reply.partition(b"\r\n")
    parts = status_line.split(b" ")
    if len(parts) < 2:
        raise Failure(f"{method} {target}: no status line in {reply[:200]!r}")
    return int(parts[1]), rest.partition(b"\r\n\r\n")[2]
