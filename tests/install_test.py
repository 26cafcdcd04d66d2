#!/usr/bin/env python3
"""The installed program.

`prefix`: installs a build's programs into a temporary prefix (`cmake --install`, nothing is
built), and checks there the layout, file by file; the desktop entry (desktop-file-validate) and
the metainfo (appstreamcli, whose newest release is the VERSION file's, as is the changelog's);
both programs' --help and --version without a display; the installed program's self-test, which
changes nothing outside the prefix and a scratch home folder (traced with strace); and one start
of the installed program from / with a fresh home folder and a free port: it starts the
installed server beside it, unpacks the shipped draws (the installed server then answers the
newest 双色球 draw of data/draws), exits 0 and leaves no process and no file under the prefix.

`package`: the Debian package holds the same files under /usr, its Installed-Size is what they
take, its Depends names the package of every shared library that its programs link (Qt 6 among
them), and its program, unpacked, passes the same checks of its options and its self-test, in
which every file that it loads from Qt's qml and plugins folders comes from a package in the
closure of Depends.

usage: install_test.py prefix --build <folder> --cmake <cmake> --source <checkout> --id <app id>
                              --server <server file name>
       install_test.py package --deb <file> --source <checkout> --id <app id>
                               --server <server file name>
"""

import argparse
import csv
import ctypes
import glob
import gzip
import json
import os
import re
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

from server_client import Failure, exchange, request, start_server, stop_server


def layout(app_id, server):
    """Every file and link of an install, relative to its prefix: path -> "exec", "file" or
    "-> <link target>"."""
    icons = "share/icons/hicolor"
    out = {
        "bin/kelto_app": "-> ../libexec/kelto/kelto_app",
        "libexec/kelto/kelto_app": "exec",
        f"libexec/kelto/{server}": "exec",
        "libexec/kelto/kelto_formula": "exec",
        f"share/applications/{app_id}.desktop": "file",
        f"share/metainfo/{app_id}.metainfo.xml": "file",
        f"{icons}/scalable/apps/{app_id}.svg": "file",
        "share/doc/kelto/LICENSE-Eva-Icons.txt": "file",
        "share/doc/kelto/copyright": "file",
        "share/doc/kelto/changelog.gz": "file",
        "share/man/man1/kelto_app.1.gz": "file",
    }
    for size in (48, 128, 256):
        out[f"{icons}/{size}x{size}/apps/{app_id}.png"] = "file"
    return out


def installed(prefix):
    """The same map of what lies under `prefix`."""
    out = {}
    for folder, dirs, files in os.walk(prefix):
        for name in files + [d for d in dirs if os.path.islink(os.path.join(folder, d))]:
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, prefix)
            if os.path.islink(path):
                out[rel] = "-> " + os.readlink(path)
            else:
                out[rel] = "exec" if os.access(path, os.X_OK) else "file"
    return out


def compare_layout(what, got, want):
    if got != want:
        lines = [f"{what} differs from the expected layout:"]
        lines += [f"  missing {p}: {want[p]}" for p in sorted(set(want) - set(got))]
        lines += [f"  extra {p}: {got[p]}" for p in sorted(set(got) - set(want))]
        lines += [f"  {p}: {got[p]}, want {want[p]}" for p in sorted(set(got) & set(want))
                  if got[p] != want[p]]
        raise Failure("\n".join(lines))


def run(argv, what, **kwargs):
    """Runs `argv`; its output when it exits 0, else a failure that shows the output."""
    proc = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          stdin=subprocess.DEVNULL, **kwargs)
    text = proc.stdout.decode(errors="replace")
    if proc.returncode != 0:
        raise Failure(f"{what} exited with {proc.returncode}:\n{text}")
    return text


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise Failure(f"{path}: not a PNG")
    return struct.unpack(">II", head[16:24])


def check_files(prefix, source, app_id):
    """The desktop entry, the metainfo and the icons."""
    desktop = os.path.join(prefix, f"share/applications/{app_id}.desktop")
    report = run(["desktop-file-validate", desktop], "desktop-file-validate")
    if report.strip():
        raise Failure(f"desktop-file-validate:\n{report}")
    with open(desktop, encoding="utf-8") as f:
        entry = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
    for key, want in (("Exec", "kelto_app"), ("Icon", app_id), ("Terminal", "false"),
                      ("StartupWMClass", "kelto_app")):
        if entry.get(key) != want:
            raise Failure(f"{desktop}: {key}={entry.get(key)}, want {want}")
    for key in ("Name", "Name[zh_CN]", "Comment", "Comment[zh_CN]", "Categories", "Keywords",
                "Keywords[zh_CN]"):
        if not entry.get(key):
            raise Failure(f"{desktop}: no {key}")

    metainfo = os.path.join(prefix, f"share/metainfo/{app_id}.metainfo.xml")
    run(["appstreamcli", "validate", "--no-net", metainfo], "appstreamcli validate")
    root = ET.parse(metainfo).getroot()
    launchable = root.findtext("launchable")
    with open(os.path.join(source, "VERSION"), encoding="utf-8") as f:
        version = f.read().strip()
    release = root.find("releases/release")
    if root.findtext("id") != app_id or launchable != f"{app_id}.desktop":
        raise Failure(f"{metainfo}: id {root.findtext('id')}, launchable {launchable}")
    if release is None or release.get("version") != version:
        raise Failure(f"{metainfo}: the newest release is not {version} (VERSION)")
    changelog = os.path.join(prefix, "share/doc/kelto/changelog.gz")
    with gzip.open(changelog, "rt", encoding="utf-8") as f:
        head = f.readline()
    if not head.startswith(f"kelto ({version}) "):
        raise Failure(f"{changelog}: the newest entry is {head.strip()!r}, not {version} (VERSION)")
    with open(os.path.join(prefix, "share/doc/kelto/copyright"), encoding="utf-8") as f:
        if not f.readline().startswith("Format: https://www.debian.org/doc/packaging-manuals/"):
            raise Failure("share/doc/kelto/copyright is not in Debian's machine-readable format")

    icons = os.path.join(prefix, "share/icons/hicolor")
    ET.parse(os.path.join(icons, f"scalable/apps/{app_id}.svg"))
    for size in (48, 128, 256):
        got = png_size(os.path.join(icons, f"{size}x{size}/apps/{app_id}.png"))
        if got != (size, size):
            raise Failure(f"the {size} px icon is {got[0]}x{got[1]}")


def fresh_env(root):
    """The environment of a user who never ran the program: home folder and runtime folder
    under `root`, no XDG folders of the caller's, offscreen windows."""
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("XDG_", "KELTO_")) and k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    home = os.path.join(root, "home")
    runtime = os.path.join(root, "runtime")
    os.makedirs(home, exist_ok=True)
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env.update(HOME=home, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="offscreen")
    return env


def check_text_options(prefix, server, source, root):
    """Both programs answer --help and --version without a display, with status 0; the
    server's help names it as installed."""
    env = fresh_env(root)
    del env["QT_QPA_PLATFORM"]
    with open(os.path.join(source, "VERSION"), encoding="utf-8") as f:
        version = f.read().strip()
    app = os.path.join(prefix, "bin/kelto_app")
    server_path = os.path.join(prefix, "libexec/kelto", server)
    for argv, want in (([app, "--help"], "--self-test"), ([app, "--version"], version),
                       ([server_path, "--help"], f"Usage: {server} "),
                       ([server_path, "--version"], "")):
        text = run(argv, " ".join(argv), env=env, cwd="/", timeout=30)
        if want not in text or not text.strip():
            raise Failure(f"{' '.join(argv)} does not say {want!r}:\n{text}")


# The calls that change the file system, and the arguments that name what they change: the
# index of each path and of the folder it is relative to (None: the working folder, "/").
CHANGES = {"mkdir": [(0, None)], "mkdirat": [(1, 0)], "unlink": [(0, None)],
           "unlinkat": [(1, 0)], "rmdir": [(0, None)], "rename": [(0, None), (1, None)],
           "renameat": [(1, 0), (3, 2)], "renameat2": [(1, 0), (3, 2)], "link": [(1, None)],
           "linkat": [(3, 2)], "symlink": [(1, None)], "symlinkat": [(2, 1)],
           "truncate": [(0, None)], "creat": [(0, None)], "chmod": [(0, None)],
           "fchmodat": [(1, 0)]}
WRITES = re.compile(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_TMPFILE")
# A call that succeeded: name, arguments, and the file of the descriptor it returned (-y).
CALL = re.compile(r"^(\w+)\((.*)\) += (\d+|0x[0-9a-f]+)(?:<(.*?)>.*)?$")
# One argument: a text, a descriptor with its file (-y), or anything else up to the next comma.
ARG = re.compile(r'\s*(?:"((?:[^"\\]|\\.)*)"|(?:AT_FDCWD|\d+)<([^>]*)>|([^,]*))\s*(?:,|$)')


def unescape(text):
    """strace's escapes (\\ooo, \\n, \\") as the file name's bytes, read as UTF-8."""
    return text.encode("latin-1", "backslashreplace").decode("unicode_escape").encode(
        "latin-1").decode("utf-8", "replace")


def traced_self_test(app, root):
    """Runs the self-test under strace: the files it opened (resolved), the files it mapped
    as code (the libraries and plugins it loaded: Qt opens every plugin of a folder to read
    its metadata, and loads only those it needs), and the paths that it changed."""
    env = fresh_env(root)
    env["QT_QPA_PLATFORMTHEME"] = ""  # Qt's own dialogs, as a plain window manager has them
    out = os.path.join(root, "trace")
    calls = ",".join(["openat", "open", "mmap"] + sorted(CHANGES))
    text = run(["strace", "-ff", "-qq", "-y", "-s", "4096", "-e", f"trace={calls}", "-o", out,
                app, "--self-test"], f"{app} --self-test", env=env, cwd="/", timeout=180)
    if "0 problems" not in text or "Failed to load" in text:
        raise Failure(f"{app} --self-test:\n{text}")
    opened, loaded, changed = set(), set(), set()
    for trace in glob.glob(out + ".*"):  # one file a thread: no call is split in two
        with open(trace, encoding="latin-1") as f:
            for line in f:
                call = CALL.match(line.strip())
                if not call:
                    continue  # a failed call, a signal, an exit
                name, args, result = call.group(1), call.group(2), call.group(4)
                parts = [unescape(m.group(1) if m.group(1) is not None else
                                  m.group(2) if m.group(2) is not None else m.group(3))
                         for m in ARG.finditer(args) if m.group(0)]
                if name == "mmap":
                    if len(parts) > 4 and "PROT_EXEC" in parts[2] and parts[4].startswith("/"):
                        loaded.add(os.path.normpath(parts[4]))
                    continue
                if name in ("openat", "open"):
                    if result:
                        opened.add(os.path.normpath(unescape(result)))
                    at = 2 if name == "openat" else 1
                    flags = parts[at] if len(parts) > at else ""
                    if not WRITES.search(flags):
                        continue
                    where = [(1, 0)] if name == "openat" else [(0, None)]
                else:
                    where = CHANGES[name]
                for path_at, folder_at in where:
                    path = parts[path_at] if path_at < len(parts) else ""
                    folder = parts[folder_at] if folder_at is not None else "/"
                    changed.add(os.path.normpath(os.path.join(folder or "/", path)))
    return opened, loaded, changed


def self_test(app, root, allowed):
    """The self-test passes, with Qt's own dialogs, and changes nothing outside `root` and
    `allowed`; the files it opened and the files it loaded."""
    opened, loaded, changed = traced_self_test(app, root)
    inside = [os.path.realpath(p) + os.sep for p in (root, *allowed)] + ["/dev/"]
    outside = sorted(p for p in changed if not (p + os.sep).startswith(tuple(inside)))
    if outside:
        raise Failure(f"{app} --self-test changed files outside {root}: {outside}")
    return opened, loaded


class OpenWatch:
    """Notes each open of one file (inotify), an execution included."""
    IN_OPEN = 0x20

    def __init__(self, path):
        libc = ctypes.CDLL(None, use_errno=True)
        self.fd = libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        if self.fd < 0 or libc.inotify_add_watch(self.fd, path.encode(), self.IN_OPEN) < 0:
            raise Failure(f"inotify on {path}: {os.strerror(ctypes.get_errno())}")

    def opened(self):
        try:
            return len(os.read(self.fd, 4096)) > 0
        except BlockingIOError:
            return False

    def close(self):
        os.close(self.fd)


def processes_under(prefix):
    """The ids of the running processes whose program lies under `prefix`."""
    out = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            exe = os.readlink(f"/proc/{pid}/exe")
        except OSError:
            continue
        if exe.startswith(prefix + os.sep):
            out.append(int(pid))
    return out


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def newest_ssq(source):
    with open(os.path.join(source, "data/draws/ssq.csv"), encoding="utf-8") as f:
        rows = list(csv.DictReader(f))
    newest = max(rows, key=lambda r: int(r["issue"]))
    return int(newest["issue"]), newest["date"], newest["numbers"]


def serve_newest_ssq(server, data, root):
    """Starts the installed server on the data folder the program filled; its newest 双色球
    draw (issue, date, numbers)."""
    proc, port = start_server(server, root,
                              {"path.files": data, "path.temp": os.path.join(data, "tmp")})
    try:
        reply = exchange(port, request("GET", "/v1/fc/last", port=port), timeout=30)
    finally:
        stop_server(proc)
    head, _, body = reply.partition(b"\r\n\r\n")
    if not head.startswith(b"HTTP/1.1 200"):
        raise Failure(f"GET /v1/fc/last: {head[:200]!r}")
    for game in json.loads(body):
        if game.get("i") == 2:  # 双色球
            v = game["v"]
            return v["i"], v["d"][:10], v["c"]
    raise Failure("/v1/fc/last has no 双色球 draw")


def first_start(prefix, source, app_id, server, root):
    """The installed program started as a user starts it: from /, fresh home, free port."""
    env = fresh_env(root)
    env["KELTO_SERVER_PORT"] = str(free_port())
    server_path = os.path.join(prefix, "libexec/kelto", server)
    watch = OpenWatch(server_path)
    try:
        app = subprocess.Popen([os.path.join(prefix, "bin/kelto_app"), "--exit-after-startup"],
                               env=env, cwd="/", stdin=subprocess.DEVNULL,
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        try:
            out, _ = app.communicate(timeout=120)
        except subprocess.TimeoutExpired:
            app.kill()
            out, _ = app.communicate()
            raise Failure(f"kelto_app --exit-after-startup did not end:\n{out.decode()}")
        if app.returncode != 0:
            raise Failure(f"kelto_app --exit-after-startup exited with {app.returncode}:\n"
                          f"{out.decode(errors='replace')}")
        if not watch.opened():
            raise Failure(f"kelto_app did not start the installed server {server_path}")
    finally:
        watch.close()
    left = processes_under(prefix)
    if left:
        raise Failure(f"processes left running from the prefix: {left}")
    data = os.path.join(env["HOME"], ".local/share", app_id)
    if not os.path.isfile(os.path.join(data, "db/version")):
        raise Failure(f"the shipped draws were not unpacked into {data}/db")
    got = serve_newest_ssq(server_path, data, root)
    want = newest_ssq(source)
    if got != want:
        raise Failure(f"newest 双色球 draw served: {got}, want {want} (data/draws/ssq.csv)")


def kill_under(prefix):
    for pid in processes_under(prefix):
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass


def check_prefix(args, root):
    prefix = os.path.join(root, "prefix")
    run([args.cmake, "--install", args.build, "--prefix", prefix], "cmake --install")
    want = layout(args.id, args.server)
    compare_layout(f"the install into {prefix}", installed(prefix), want)
    check_files(prefix, args.source, args.id)
    check_text_options(prefix, args.server, args.source, os.path.join(root, "text"))
    try:
        self_test(os.path.join(prefix, "bin/kelto_app"), os.path.join(root, "self-test"),
                  [prefix])
        first_start(prefix, args.source, args.id, args.server, os.path.join(root, "start"))
    finally:
        kill_under(prefix)
    compare_layout(f"{prefix} after the program ran", installed(prefix), want)


def owner(lib):
    """The Debian package that holds the library file `lib` (which may be reached through the
    /lib -> /usr/lib link that dpkg does not know)."""
    real = os.path.realpath(lib)
    for path in dict.fromkeys([lib, real, real.replace("/usr/lib/", "/lib/", 1)]):
        proc = subprocess.run(["dpkg-query", "-S", path], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL)
        if proc.returncode == 0:
            return proc.stdout.decode().split(":")[0].strip()
    raise Failure(f"no Debian package holds {lib}")


def provided(package):
    """The names that an installed package provides besides its own (a library built against
    one version of another names that in its shlibs)."""
    text = run(["dpkg-query", "-W", "-f=${Provides}", package], "dpkg-query -W")
    return {p.split()[0] for p in text.split(",") if p.strip()}


def linked_packages(tree):
    """The Debian packages of the shared libraries that the ELF files under `tree` link
    themselves (not those that their libraries link in turn)."""
    packages = set()
    for folder, _, files in os.walk(tree):
        for name in files:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                if os.path.islink(path) or f.read(4) != b"\x7fELF":
                    continue
            found = {}
            for line in run(["ldd", path], "ldd").splitlines():
                # "libX.so.1 => /path (address)"; the dynamic loader: "/path (address)".
                soname, arrow, rest = line.strip().partition(" => ")
                lib = (rest if arrow else soname).split(" (", 1)[0]
                if lib.startswith("/"):
                    found[soname if arrow else os.path.basename(lib)] = lib
            for line in run(["objdump", "-p", path], "objdump").splitlines():
                if line.split()[:1] == ["NEEDED"]:
                    soname = line.split()[1]
                    if soname not in found:
                        raise Failure(f"{path} links {soname}, which is not installed")
                    packages.add(owner(found[soname]))
    return packages


def depends_closure(depends):
    """The installed packages that the Depends field `depends` brings in, through their own
    Depends and Pre-Depends (every alternative that is installed) and what they provide."""
    fields = run(["dpkg-query", "-W", "-f=${db:Status-Abbrev}\t${Package}\t${Provides}\t"
                  "${Depends}, ${Pre-Depends}\n"], "dpkg-query -W")
    names = lambda text: {re.split(r"[\s(:]", d.strip(), maxsplit=1)[0]
                          for d in re.split(r"[,|]", text) if d.strip()}
    deps, providers = {}, {}
    for line in fields.splitlines():
        status, package, provides, needs = (line.split("\t") + ["", "", ""])[:4]
        if not status.startswith("ii"):
            continue
        deps[package] = names(needs)
        for name in names(provides) | {package}:
            providers.setdefault(name, set()).add(package)
    closure, todo = set(), list(names(depends))
    while todo:
        for package in providers.get(todo.pop(), ()):
            if package not in closure:
                closure.add(package)
                todo.extend(deps[package])
    return closure


def check_qt_files(opened, loaded, depends):
    """Every file that the program took from Qt's qml and plugins folders (a shared library
    when it loaded it, any other file when it opened it) belongs to a package that Depends
    brings in: dpkg-shlibdeps sees none of what Qt loads at run time."""
    qt = sorted(p for p in opened | loaded if re.search(r"/qt6/(qml|plugins)/", p) and
                os.path.isfile(p) and (p in loaded or not re.search(r"\.so(\.|$)", p)))
    if not qt:
        raise Failure("the self-test opened no file of Qt's qml and plugins folders")
    closure = depends_closure(depends)
    lacking = {}
    for path in qt:
        package = owner(path)
        if package not in closure:
            lacking.setdefault(package, path)
    if lacking:
        raise Failure("Depends does not bring in what the program loads: " +
                      ", ".join(f"{p} ({f})" for p, f in sorted(lacking.items())))


def check_package(args, root):
    listing = run(["dpkg-deb", "-c", args.deb], "dpkg-deb -c")
    got = {}
    for line in listing.splitlines():
        perms, _, _, _, _, path = line.split(None, 5)
        if perms.startswith("d"):
            continue
        path, _, target = path.partition(" -> ")
        if not path.startswith("./usr/"):
            raise Failure(f"{args.deb} holds {path} outside /usr")
        got[path[len("./usr/"):]] = ("-> " + target if perms.startswith("l")
                                     else "exec" if "x" in perms else "file")
    compare_layout(args.deb, got, layout(args.id, args.server))

    fields = {}
    for field in ("Package", "Version", "Maintainer", "Section", "Description", "Depends",
                  "Installed-Size"):
        fields[field] = run(["dpkg-deb", "-f", args.deb, field], "dpkg-deb -f").strip()
        if not fields[field]:
            raise Failure(f"{args.deb}: no {field}")
    with open(os.path.join(args.source, "VERSION"), encoding="utf-8") as f:
        version = f.read().strip()
    arch = run(["dpkg", "--print-architecture"], "dpkg").strip()
    if (fields["Package"], fields["Version"]) != ("kelto", version) or \
            os.path.basename(args.deb) != f"kelto_{version}_{arch}.deb":
        raise Failure(f"{args.deb}: package {fields['Package']} {fields['Version']}")
    if "\n" not in fields["Description"]:
        raise Failure(f"{args.deb}: no long description")
    wide = [line for line in fields["Description"].splitlines() if len(line) > 80]
    if wide:
        raise Failure(f"{args.deb}: description lines over 80 columns: {wide}")

    tree = os.path.join(root, "unpacked")
    run(["dpkg-deb", "-x", args.deb, tree], "dpkg-deb -x")
    depends = {d.split()[0] for d in fields["Depends"].replace("|", ",").split(",")}
    needed = linked_packages(tree)
    lacking = [p for p in sorted(needed) if not depends & ({p} | provided(p))]
    if not any(p.startswith("libqt6") for p in needed) or lacking:
        raise Failure(f"{args.deb}: Depends {fields['Depends']!r} lacks {lacking} of the "
                      f"linked libraries {sorted(needed)}")
    # dpkg-gencontrol's rule: each file its size in KiB rounded up, each link and folder 1.
    size = 0
    for folder, dirs, files in os.walk(tree):
        for name in dirs + files:
            path = os.path.join(folder, name)
            size += (os.lstat(path).st_size + 1023) // 1024 \
                if os.path.isfile(path) and not os.path.islink(path) else 1
    if int(fields["Installed-Size"]) != size:
        raise Failure(f"{args.deb}: Installed-Size {fields['Installed-Size']}, the files take "
                      f"{size} KiB")
    prefix = os.path.join(tree, "usr")
    check_text_options(prefix, args.server, args.source, os.path.join(root, "text"))
    try:
        opened, loaded = self_test(os.path.join(prefix, "bin/kelto_app"),
                                   os.path.join(root, "self-test"), [tree])
    finally:
        kill_under(prefix)
    check_qt_files(opened, loaded, fields["Depends"])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("what", choices=("prefix", "package"))
    ap.add_argument("--build")
    ap.add_argument("--cmake", default="cmake")
    ap.add_argument("--deb")
    ap.add_argument("--source", required=True)
    ap.add_argument("--id", required=True)
    ap.add_argument("--server", required=True)
    args = ap.parse_args()
    started = time.monotonic()
    # A stop from ctest's time-out still removes the temporary folders (finally below).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    root = tempfile.mkdtemp(prefix="kelto-install-")
    try:
        (check_prefix if args.what == "prefix" else check_package)(args, root)
    except Failure as e:
        print(f"install_test {args.what}: FAILED\n{e}", file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(root, ignore_errors=True)
    print(f"install_test {args.what}: passed in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
