#include "script/sandbox.h"

#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#ifndef __has_feature
#define __has_feature(x) 0
#endif

namespace kelto::script {

namespace {

// AddressSanitizer reserves terabytes of address space for its shadow memory: a sanitizer build
// leaves the address space unlimited. Its checks of an object's type probe whether memory is
// readable by writing it into a pipe: a sanitizer build may make pipes.
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
constexpr bool kSanitizer = true;
#else
constexpr bool kSanitizer = false;
#endif

#if defined(__x86_64__)
constexpr std::uint32_t kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t kArch = AUDIT_ARCH_AARCH64;
#else
#error "the formula process's system-call filter knows x86-64 and AArch64 only"
#endif

// The calls a running engine makes: memory, locks, time, signals (a crash's own), its threads,
// and reading and writing the descriptors it was given.
constexpr int kAllowed[] = {
    SYS_read, SYS_write, SYS_sendto, SYS_recvfrom, SYS_readv, SYS_writev, SYS_pread64, SYS_close, SYS_ppoll,
    SYS_futex, SYS_mmap, SYS_munmap, SYS_mprotect, SYS_mremap, SYS_madvise, SYS_brk,
    SYS_clock_gettime, SYS_clock_getres, SYS_clock_nanosleep, SYS_nanosleep, SYS_gettimeofday,
    SYS_exit, SYS_exit_group, SYS_rt_sigreturn, SYS_rt_sigprocmask, SYS_rt_sigaction,
    SYS_sigaltstack, SYS_getpid, SYS_gettid, SYS_sched_yield, SYS_sched_getaffinity,
    SYS_restart_syscall, SYS_getrandom, SYS_rseq, SYS_set_robust_list, SYS_membarrier,
    SYS_fstat, SYS_newfstatat, SYS_lseek, SYS_getrusage, SYS_prlimit64, SYS_set_tid_address,
#ifdef SYS_poll
    SYS_poll,
#endif
#ifdef SYS_getrlimit
    SYS_getrlimit,
#endif
#ifdef SYS_setrlimit
    SYS_setrlimit,
#endif
#ifdef SYS_time
    SYS_time,
#endif
};

sock_filter Statement(std::uint16_t code, std::uint32_t k) { return BPF_STMT(code, k); }
sock_filter Jump(std::uint16_t code, std::uint32_t k, std::uint8_t yes, std::uint8_t no) {
  return BPF_JUMP(code, k, yes, no);
}

std::vector<sock_filter> FilterProgram() {
  constexpr std::uint32_t kKill = SECCOMP_RET_KILL_PROCESS;
  constexpr std::uint32_t kAllow = SECCOMP_RET_ALLOW;
  constexpr std::uint32_t kRefuse = SECCOMP_RET_ERRNO | EPERM;
  std::vector<sock_filter> f;
  // Another architecture's calling convention (i386's int 0x80) numbers the calls differently.
  f.push_back(Statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
  f.push_back(Jump(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0));
  f.push_back(Statement(BPF_RET | BPF_K, kKill));
  f.push_back(Statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
#if defined(__x86_64__)
  f.push_back(Jump(BPF_JMP | BPF_JGE | BPF_K, 0x40000000u, 0, 1));  // the x32 numbers
  f.push_back(Statement(BPF_RET | BPF_K, kKill));
#endif
  auto allow = [&f](int nr) {
    f.push_back(Jump(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(nr), 0, 1));
    f.push_back(Statement(BPF_RET | BPF_K, kAllow));
  };
  for (int nr : kAllowed) allow(nr);
  if (kSanitizer) allow(SYS_pipe2);
  // A signal to one of its own threads only (a crash's abort), never to another process.
  f.push_back(Jump(BPF_JMP | BPF_JEQ | BPF_K, SYS_tgkill, 0, 4));
  f.push_back(Statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])));
  f.push_back(Jump(BPF_JMP | BPF_JEQ | BPF_K, static_cast<std::uint32_t>(getpid()), 0, 1));
  f.push_back(Statement(BPF_RET | BPF_K, kAllow));
  f.push_back(Statement(BPF_RET | BPF_K, kRefuse));
  f.push_back(Statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
  // clone3's flags lie in memory the filter cannot read: without it the C library uses clone.
  f.push_back(Jump(BPF_JMP | BPF_JEQ | BPF_K, SYS_clone3, 0, 1));
  f.push_back(Statement(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS));
  // clone makes a thread of this process only (its flags are the first argument on both
  // architectures); a new process is refused.
  f.push_back(Jump(BPF_JMP | BPF_JEQ | BPF_K, SYS_clone, 0, 4));
  f.push_back(Statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])));
  f.push_back(Jump(BPF_JMP | BPF_JSET | BPF_K, CLONE_THREAD, 0, 1));
  f.push_back(Statement(BPF_RET | BPF_K, kAllow));
  f.push_back(Statement(BPF_RET | BPF_K, kRefuse));
  f.push_back(Statement(BPF_RET | BPF_K, kRefuse));
  return f;
}

}  // namespace

bool Confine(std::size_t address_space) {
  const rlimit none{0, 0};
  setrlimit(RLIMIT_CORE, &none);
  setrlimit(RLIMIT_FSIZE, &none);
  if (!kSanitizer) {
    const rlimit space{address_space, address_space};
    setrlimit(RLIMIT_AS, &space);
  }
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
  std::vector<sock_filter> program = FilterProgram();
  sock_fprog prog{static_cast<unsigned short>(program.size()), program.data()};
  return syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_TSYNC, &prog) == 0;
}

void LimitCpu(double seconds) {
  rusage used{};
  getrusage(RUSAGE_SELF, &used);
  const double spent = static_cast<double>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
                       static_cast<double>(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
  const rlimit cpu{static_cast<rlim_t>(std::ceil(spent + seconds)), RLIM_INFINITY};
  setrlimit(RLIMIT_CPU, &cpu);
}

}  // namespace kelto::script
