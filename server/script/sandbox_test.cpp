#include "script/sandbox.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace kelto::script {
namespace {

// What a confined process may still do and what it may not: each check in a child of its own,
// which exits 0 when the call went as expected.
TEST(Confine, KeepsOnlyWhatAFormulaNeeds) {
  const struct {
    const char* name;
    bool (*check)();  // true when the call did what a confined process must see
  } cases[] = {
      {"open a file", [] { return open("/etc/hostname", O_RDONLY) < 0 && errno == EPERM; }},
      {"make a socket", [] { return socket(AF_INET, SOCK_STREAM, 0) < 0 && errno == EPERM; }},
      {"start a process", [] { return fork() < 0 && errno == EPERM; }},
      {"run a program",
       [] {
         char* argv[] = {const_cast<char*>("/bin/true"), nullptr};
         return execv("/bin/true", argv) < 0 && errno == EPERM;
       }},
      {"signal another process", [] { return kill(getppid(), 0) < 0 && errno == EPERM; }},
      {"signal another process's thread",
       [] { return syscall(SYS_tgkill, getppid(), getppid(), 0) < 0 && errno == EPERM; }},
      {"start a thread",
       [] {
         bool ran = false;
         std::thread([&ran] { ran = true; }).join();
         return ran;
       }},
      {"use memory and time",
       [] {
         void* p = malloc(std::size_t{64} << 20);
         timespec t{};
         const bool ok = p != nullptr && clock_gettime(CLOCK_MONOTONIC, &t) == 0;
         free(p);
         return ok;
       }},
  };
  for (const auto& c : cases) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (!Confine(std::size_t{4} << 30)) _exit(3);
      _exit(c.check() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name << ": " << status;
  }
}

}  // namespace
}  // namespace kelto::script
