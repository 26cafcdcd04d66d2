/*
 * Runs formulas in separate processes and speaks to them in frames over a socket. A call to Run or
 * Test leases a process from the pool, which reuses an idle one or has the starter thread spawn
 * one, opens the formula's session there if it is not open yet, and exchanges one request for one
 * reply. While it waits, the calling thread answers what the process asks for and watches the
 * deadline. A process lost on the way is marked dead, and returning its lease then ends it and
 * frees its place in the pool.
 */
#include "script/remote.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "db/his.h"
#include "db/his_db.h"
#include "lib/error.h"
#include "lib/stdlog.h"
#include "script/console.h"
#include "script/helper.h"
#include "script/watchdog.h"

extern char** environ;

namespace kelto::script {

namespace fs = std::filesystem;
namespace w = wire;

namespace {

struct ProgramPath {
  std::mutex mu;
  fs::path path;
};

// Never destroyed, so it stays usable from other threads while static objects are torn down at
// exit.
ProgramPath& TheProgram() {
  static ProgramPath* p = new ProgramPath;
  return *p;
}

// One formula process and the server's end of its socket.
struct Process {
  pid_t pid = -1;
  int fd = -1;
  // Memory shared with the process: the server reads from it when the current piece of work began
  // and which run of the batch it belongs to, even after the process was killed.
  w::Beat* beat = nullptr;
  std::optional<w::Reader> reader;
  std::uint64_t session = 0;  // the session last opened on it
  bool dead = false;

  Process() = default;
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process() {
    // The check matters: kill with pid -1 would signal every process the server may signal.
    // waitpid is repeated on EINTR so that no zombie stays behind.
    if (pid > 0) {
      kill(pid, SIGKILL);
      while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
    if (fd >= 0) close(fd);
    if (beat != nullptr) munmap(beat, sizeof(w::Beat));
  }
};

// Starts the process, or throws. A process ends when the thread that started it does
// (PR_SET_PDEATHSIG), so every process is started by one thread that lives as long as the
// server.
std::unique_ptr<Process> Start() {
  const fs::path program = FormulaProgram();
  auto p = std::make_unique<Process>();
  int pair[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) throw Error(kCrashed);
  // Owned by p from here on, so a later throw closes it; pair[1] and page have no owner and are
  // closed by hand on each path.
  p->fd = pair[0];
  const int page = memfd_create("kelto_formula", MFD_CLOEXEC);
  // A new memfd has size zero, and touching a mapping past the end of its file raises SIGBUS, so
  // it gets its size before it is mapped.
  if (page < 0 || ftruncate(page, sizeof(w::Beat)) != 0) {
    if (page >= 0) close(page);
    close(pair[1]);
    throw Error(kCrashed);
  }
  void* shared = mmap(nullptr, sizeof(w::Beat), PROT_READ | PROT_WRITE, MAP_SHARED, page, 0);
  if (shared == MAP_FAILED) {
    close(page);
    close(pair[1]);
    throw Error(kCrashed);
  }
  p->beat = new (shared) w::Beat;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Both descriptors are close-on-exec, which keeps them out of other programs the server starts;
  // the copies dup2 makes lack that flag and survive the exec.
  posix_spawn_file_actions_adddup2(&actions, pair[1], w::kChannel);
  posix_spawn_file_actions_adddup2(&actions, page, w::kBeat);
  // Not the server's own output: whoever reads it till its end must not wait for these.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, w::kBeat + 1);
  const std::string path = program.string();
  const std::string parent = std::to_string(getpid());
  char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>(parent.c_str()), nullptr};
  const int failed = posix_spawn(&p->pid, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  // The server must drop its copy of the child's end: while it stayed open, the end of the process
  // would not show as end of file on p->fd. The mapping outlives the closing of page.
  close(pair[1]);
  close(page);
  if (failed != 0) {
    // The pid is unspecified after a failed spawn; -1 keeps the destructor from killing or
    // awaiting some other process.
    p->pid = -1;
    StdLog().error("公式进程无法启动: {}: {}", path, std::strerror(failed));
    throw Error(kCrashed);
  }
  p->reader.emplace(p->fd);
  return p;
}

class Starter {
 public:
  static Starter& Get() {
    static Starter* s = new Starter;
    return *s;
  }

  // Queues Start for the starter thread and blocks until it is done. What Start throws travels
  // through the future and is rethrown here, in the caller's thread.
  std::unique_ptr<Process> Do() {
    std::packaged_task<std::unique_ptr<Process>()> task(Start);
    std::future<std::unique_ptr<Process>> done = task.get_future();
    {
      std::lock_guard lock(mu_);
      jobs_.push_back(std::move(task));
    }
    cv_.notify_one();
    return done.get();
  }

 private:
  // The detached thread uses this object for as long as the server runs, so the object must never
  // be destroyed.
  Starter() {
    std::thread([this] {
      while (true) {
        std::unique_lock lock(mu_);
        cv_.wait(lock, [this] { return !jobs_.empty(); });
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        // Released before the job runs, so other callers can queue theirs during a spawn.
        lock.unlock();
        job();
      }
    }).detach();
  }

  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<std::packaged_task<std::unique_ptr<Process>()>> jobs_;
};

// The processes: idle ones wait for the next run, preferably of the session they last served.
class Pool {
 public:
  static Pool& Get() {
    static Pool* pool = new Pool;
    return *pool;
  }

  std::unique_ptr<Process> Acquire(std::uint64_t session) {
    std::unique_lock lock(mu_);
    while (true) {
      if (!idle_.empty()) {
        auto it = std::find_if(idle_.begin(), idle_.end(),
                               [&](const auto& p) { return p->session == session; });
        // Without a process of this session the one returned last is taken; its old session is
        // replaced when the new one is opened.
        if (it == idle_.end()) it = idle_.end() - 1;
        std::unique_ptr<Process> p = std::move(*it);
        idle_.erase(it);
        busy_.push_back(p->pid);
        return p;
      }
      if (live_ < MaxProcesses()) break;
      cv_.wait(lock);
    }
    // The place is counted before the lock is dropped, so callers arriving during the slow spawn
    // cannot together exceed MaxProcesses().
    ++live_;
    lock.unlock();
    try {
      std::unique_ptr<Process> p = Starter::Get().Do();
      lock.lock();
      busy_.push_back(p->pid);
      return p;
    } catch (...) {
      // A failed start throws before the lock is taken again, so Gone can lock the mutex itself;
      // it gives the counted place back and wakes a waiter.
      Gone();
      throw;
    }
  }

  // Takes the process back: a live one becomes idle and keeps its place in live_, a dead one is
  // destroyed first and only then gives its place up, so a replacement starts after the old
  // process is reaped.
  void Release(std::unique_ptr<Process> p) {
    {
      std::lock_guard lock(mu_);
      busy_.erase(std::remove(busy_.begin(), busy_.end(), p->pid), busy_.end());
      if (!p->dead) {
        idle_.push_back(std::move(p));
        cv_.notify_one();
        return;
      }
    }
    p.reset();  // killed and reaped outside the lock
    Gone();
  }

  std::vector<int> Busy() {
    std::lock_guard lock(mu_);
    return busy_;
  }

 private:
  void Gone() {
    std::lock_guard lock(mu_);
    --live_;
    cv_.notify_one();
  }

  std::mutex mu_;
  std::condition_variable cv_;
  std::vector<std::unique_ptr<Process>> idle_;
  std::vector<int> busy_;
  // Counts the idle, the busy and those still being started.
  std::size_t live_ = 0;
};

// A process for one exchange, back to the pool afterwards (dropped when it died).
class Lease {
 public:
  explicit Lease(std::uint64_t session) : p_(Pool::Get().Acquire(session)) {}
  // Runs on exceptions too, so a refusal cannot leak a place in the pool.
  ~Lease() { Pool::Get().Release(std::move(p_)); }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  Process& operator*() { return *p_; }
  Process* operator->() { return p_.get(); }

 private:
  std::unique_ptr<Process> p_;
};

// How an exchange ended without its reply.
enum class Ended { kNone, kCrashed, kKilled };

std::uint64_t NextSession() {
  // Starts at 1 because 0 marks a process with no session open.
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

void SetFormulaProgram(const fs::path& path) {
  ProgramPath& p = TheProgram();
  std::lock_guard lock(p.mu);
  p.path = path;
}

fs::path FormulaProgram() {
  {
    ProgramPath& p = TheProgram();
    std::lock_guard lock(p.mu);
    if (!p.path.empty()) return p.path;
  }
  std::error_code ec;
  // If the link cannot be read, ec is set and the path is only a bare file name; the check of ec
  // below skips it.
  const fs::path beside = fs::read_symlink("/proc/self/exe", ec).parent_path() / "kelto_formula";
  if (!ec && fs::exists(beside, ec)) return beside;
  if (const char* env = std::getenv("KELTO_FORMULA_PROGRAM"); env != nullptr && *env != '\0') {
    return env;
  }
  // Returned even though it was not found, so that the failed start logs the path where the
  // program was expected.
  return beside;
}

std::size_t MaxProcesses() {
  // hardware_concurrency may return 0 when the number is unknown, which gives 4 here; 16 threads
  // give 16.
  static const std::size_t n = std::max(4u, std::thread::hardware_concurrency());
  return n;
}

std::vector<int> BusyProcessIds() { return Pool::Get().Busy(); }

namespace {

// Sends the frame, then answers the process's questions (draws, library files, console
// messages) until the frame of `want` comes. Nothing when the process ended first (*ended
// kCrashed) or outlived the time budget by kGrace in one piece of work (*ended kKilled; it is
// ended then).
std::optional<w::In> Exchange(Process& p, w::Out& out, w::Kind want, const Formula& formula,
                              db::His& his, Ended* ended) {
  *ended = Ended::kNone;
  // With a budget of 300 ms and a grace of 200 ms this is 500,000,000 ns, counted anew for each
  // piece of work and not for the whole batch.
  const std::int64_t limit =
      std::chrono::duration_cast<std::chrono::nanoseconds>(Budget() + kGrace).count();
  const auto lost = [&](Ended how) {
    // Makes Release drop the process: its stream may hold half a conversation and cannot serve
    // another exchange.
    p.dead = true;
    *ended = how;
    return std::optional<w::In>();
  };
  std::shared_ptr<codes::Code> codec;  // made at the first draw asked for
  std::int64_t sent = w::Now();
  if (!w::Send(p.fd, out)) return lost(Ended::kCrashed);
  while (true) {
    // Frames already received are handled before the deadline is checked, so a reply that has
    // arrived counts even if it is late.
    while (std::optional<w::In> in = p.reader->Pop()) {
      if (in->kind() == want) return in;
      w::Out answer(w::Kind::kDraw);
      if (in->kind() == w::Kind::kAskDraw) {
        const auto issue = in->Get<std::int64_t>();
        const auto offset = in->Get<std::int64_t>();
        // The process waits for an answer, so an error is sent to it as one, with a leading 0 and
        // the message, instead of ending the exchange; a leading 1 means success.
        try {
          if (!codec) codec = codes::NewCode(formula.game());
          const codes::ByteBuffer draw = DrawBefore(his, *codec, issue, offset);
          const auto bytes = draw.View().B();
          answer.Put(std::uint8_t{1})
              .Text({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
        } catch (const std::exception& e) {
          answer.Put(std::uint8_t{0}).Text(e.what());
        }
      } else if (in->kind() == w::Kind::kAskModule) {
        answer = w::Out(w::Kind::kModule);
        const std::string name(in->Text());
        try {
          const std::string path = TheHost().Resolve(name);
          const std::string text = TheHost().Read(path);
          answer.Put(std::uint8_t{1}).Text(path).Text(text);
        } catch (const std::exception& e) {
          answer.Put(std::uint8_t{0}).Text(e.what());
        }
      } else if (in->kind() == w::Kind::kLog) {
        const auto level = in->Get<std::uint8_t>();
        LogConsole(level, in->Text());
        // A console message gets no answer, and it does not move the deadline.
        continue;
      } else {
        return lost(Ended::kCrashed);
      }
      // The clock restarts here, so the time the server spent on the answer is not charged to the
      // formula.
      sent = w::Now();
      if (!w::Send(p.fd, answer)) return lost(Ended::kCrashed);
    }
    const std::int64_t deadline =
        std::max(sent, p.beat->since.load(std::memory_order_relaxed)) + limit;
    const std::int64_t now = w::Now();
    if (now >= deadline) {
      // The pid cannot be reused yet, since the process is reaped only by the destructor of
      // Process.
      kill(p.pid, SIGKILL);
      return lost(Ended::kKilled);
    }
    // Waits at most 50 ms, so a newer since is noticed soon. The added 1 rounds up: with 0.4 ms
    // left the division gives 0, and the loop would spin without it.
    const auto wait = std::min<std::int64_t>(50, (deadline - now) / 1'000'000 + 1);
    if (!p.reader->Fill(static_cast<int>(wait))) return lost(Ended::kCrashed);
  }
}

}  // namespace

Formula::Formula(codes::GameId game, std::int64_t issue, std::string_view text)
    : game_(game), issue_(issue), text_(text), session_(NextSession()) {
  // Called only for its exception, so a game without a database is refused before a process is
  // taken.
  db::DefaultHisDB().Get(game);
  codes::NewCode(game);  // throws for a game without a codec, as preparing an engine does
}

namespace {

// Opens the formula's session on the process unless it is open there. False when the process
// ended meanwhile (*ended says how); throws the error of preparing the engine.
bool Open(Process& p, const Formula& formula, std::uint64_t session, std::string_view text,
          db::His& his, Ended* ended) {
  *ended = Ended::kNone;
  if (p.session == session) return true;
  w::Out out(w::Kind::kOpen);
  out.Put(session)
      .Put(static_cast<std::uint32_t>(formula.game()))
      .Put(formula.issue())
      .Put(static_cast<std::int64_t>(Budget().count()))
      .Put(static_cast<std::uint64_t>(MemoryBudget()))
      .Text(text);
  std::optional<w::In> in = Exchange(p, out, w::Kind::kOpened, formula, his, ended);
  if (!in) return false;
  const bool ok = in->Get<std::uint8_t>() != 0;
  const std::string error(in->Text());
  if (!ok) {
    // The refused open may have displaced the session held before, so the process counts as having
    // none; the next formula opens its own.
    p.session = 0;
    throw Error(error);
  }
  p.session = session;
  return true;
}

}  // namespace

// Loops until every code before end has its result, with a new lease each round. With no codes it
// takes no process at all.
std::vector<Outcome> Formula::Run(std::span<const std::span<const std::uint8_t>> codes,
                                  bool want_text) {
  db::His& his = db::DefaultHisDB().Get(game_);
  std::vector<Outcome> results;
  results.reserve(codes.size());
  // The runs to do: a run that outlived its budget ends them; those before it run again on
  // another process, since its process took their results with it.
  std::size_t end = codes.size();
  std::optional<Outcome> spent;
  while (results.size() < end) {
    Lease p(session_);
    Ended ended;
    std::optional<w::In> in;
    const bool opened = Open(*p, *this, session_, text_, his, &ended);
    if (opened) {
      w::Out out(w::Kind::kRun);
      out.Put(static_cast<std::uint8_t>(want_text))
          .Put(static_cast<std::uint32_t>(end - results.size()));
      for (std::size_t i = results.size(); i < end; ++i) {
        out.Text({reinterpret_cast<const char*>(codes[i].data()), codes[i].size()});
      }
      in = Exchange(*p, out, w::Kind::kResults, *this, his, &ended);
    }
    if (ended == Ended::kCrashed) throw Error(kCrashed);
    if (ended == Ended::kKilled) {
      // The index counts within the batch just sent, hence the added results.size(). If the third
      // of four codes hangs, index is 2 and end becomes 2: the next round runs the first two
      // again, and the last two get the time stop. When opening itself was killed, no run began,
      // and every code still without a result gets it.
      end = results.size() + (opened ? p->beat->index.load(std::memory_order_relaxed) : 0);
      spent = Outcome{w::Status::kTime, 0, kTimeout};
      continue;
    }
    // Neither ending applies here, so the reply is present.
    const auto n = in->Get<std::uint32_t>();
    for (std::uint32_t i = 0; i < n; ++i) {
      Outcome o;
      o.status = static_cast<w::Status>(in->Get<std::uint8_t>());
      o.number = in->Get<double>();
      o.text = in->Text();
      results.push_back(std::move(o));
    }
  }
  // Fills the places from end on, the run that was stopped and those after it, so there is one
  // outcome per code, in the order of the codes.
  if (spent) results.resize(codes.size(), *spent);
  return results;
}

// One exchange without a retry: a kill for time gives the general refusal of a bad formula, and a
// refusal by the process is thrown with its own text.
std::string Formula::Test(std::span<const std::uint8_t> code) {
  db::His& his = db::DefaultHisDB().Get(game_);
  Lease p(session_);
  Ended ended;
  std::optional<w::In> in;
  if (Open(*p, *this, session_, text_, his, &ended)) {
    w::Out out(w::Kind::kTest);
    out.Text({reinterpret_cast<const char*>(code.data()), code.size()});
    in = Exchange(*p, out, w::Kind::kTested, *this, his, &ended);
  }
  if (ended == Ended::kCrashed) throw Error(kCrashed);
  if (ended == Ended::kKilled) throw Error("公式代码有误");
  const bool ok = in->Get<std::uint8_t>() != 0;
  std::string text(in->Text());
  if (!ok) throw Error(text);
  return text;
}

}  // namespace kelto::script
