#pragma once

// A small file system for tests of full disks: a tmpfs in a mount namespace of a child
// process's own, gone with the namespace.

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

namespace kelto::testing {

// Runs `scenario` in a child process with a mount namespace of its own, on a tmpfs of `size`
// ("1m", "8m") mounted at `folder`; the text the scenario returns, or empty with `why` set when
// no such folder can be made here (no right to unshare or to mount). The mount ends with the
// namespace, when the child and any process it started have ended.
inline std::string OnSmallDisk(const std::string& folder, const char* size,
                               const std::function<std::string()>& scenario, std::string* why) {
  int fds[2];
  if (pipe(fds) != 0) return *why = "pipe", "";
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::string out;
    const std::string options = std::string("size=") + size;
    if (unshare(CLONE_NEWNS) != 0) {
      out = "!unshare: " + std::string(strerror(errno));
    } else if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
               mount("kelto", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      out = "!mount: " + std::string(strerror(errno));
    } else {
      try {
        out = scenario();
      } catch (const std::exception& e) {
        out = std::string("unexpected: ") + e.what();
      }
      umount2(folder.c_str(), MNT_DETACH);
    }
    (void)!write(fds[1], out.data(), out.size());
    _exit(0);
  }
  close(fds[1]);
  std::string out;
  char buf[4096];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  if (!out.empty() && out[0] == '!') {
    *why = out.substr(1);
    return "";
  }
  return out;
}

}  // namespace kelto::testing
