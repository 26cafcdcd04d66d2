/*
 * Echoes a command line, spawns the program and blocks the caller until it ends. The caller gets
 * no result back: an unsuccessful end only shows in the log.
 */
#include "core/command.h"

#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <cstring>
#include <iostream>

#include "lib/stdlog.h"

extern char** environ;

namespace kelto::core {

void Command(const std::string& program, const std::vector<std::string>& args,
             const std::vector<std::string>& extra_env) {
  std::string line = program;
  for (const auto& a : args) line += " " + a;
  std::cout << line << std::endl;

  // The arrays point into the caller's strings instead of copying them, and both need a closing
  // null. The first argument is the program itself.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  for (const auto& e : extra_env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  // The service blocks its termination signals; the child must not inherit that mask.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
  pid_t pid = 0;
  // There is no PATH search, so `program` must be a path. The error number is the return value,
  // not errno.
  int rc = posix_spawn(&pid, program.c_str(), nullptr, &attr, argv.data(), envp.data());
  posix_spawnattr_destroy(&attr);
  if (rc != 0) {
    StdLog().error("{}", std::strerror(rc));
    std::exit(1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit code and is logged as -1.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    StdLog().error("Command finished with error: exit status {}",
                    WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  }
}

}  // namespace kelto::core
