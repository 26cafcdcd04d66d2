// kelto_formula: one formula process of the server (server/script/SCRIPTS.md). It runs the
// formulas the server sends on its requests pipe and answers on its replies pipe; the draws and
// library files a formula reads come from the server too, since the process opens nothing once
// it is confined.

#include <fmt/format.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QJSEngine>
#include <QJSManagedValue>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "codec/register.h"
#include "codes/buffer.h"
#include "lib/error.h"
#include "script/console.h"
#include "script/helper.h"
#include "script/pool.h"
#include "script/sandbox.h"
#include "script/watchdog.h"
#include "script/wire.h"

namespace kelto::script {
namespace {

namespace w = wire;

constexpr char kBadFormula[] = "公式代码有误";
// The global through which a result object is handed back to the engine for its conversions.
constexpr char kSlot[] = "__kelto_js_test_value__";
// The address space the process may take: room for the engine's reservations besides a run's
// memory budget.
constexpr std::size_t kAddressSpace = std::size_t{4} << 30;
constexpr rlim_t kStack = rlim_t{8} << 20;

w::Reader g_in(w::kChannel);
w::Beat* g_beat = nullptr;

codes::ByteBuffer Bytes(std::string_view text) {
  return codes::ByteBuffer(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void Begin() { g_beat->since.store(w::Now(), std::memory_order_relaxed); }

void Reply(w::Out& out) {
  if (!w::Send(w::kChannel, out)) std::_Exit(0);  // the server is gone
}

// The answer to a question this process asked, skipping nothing: the server sends nothing else
// while it waits for the answer.
w::In Answer(w::Kind kind) {
  std::optional<w::In> in = g_in.Next();
  if (!in || in->kind() != kind) std::_Exit(0);
  return std::move(*in);
}

void SendLog(int level, std::string_view text) {
  w::Out out(w::Kind::kLog);
  out.Put(static_cast<std::uint8_t>(level)).Text(text);
  Reply(out);
}

// The draws and library files, asked of the server once per session each.
class RemoteHost : public Host {
 public:
  codes::ByteBuffer Draw(const Helper&, std::int64_t issue, std::int64_t offset) override {
    auto it = draws_.find({issue, offset});
    if (it == draws_.end()) {
      w::Out ask(w::Kind::kAskDraw);
      ask.Put(issue).Put(offset);
      Reply(ask);
      w::In in = Answer(w::Kind::kDraw);
      const bool ok = in.Get<std::uint8_t>() != 0;
      const std::string_view text = in.Text();
      it = draws_.emplace(std::pair{issue, offset}, std::pair{ok, std::string(text)}).first;
    }
    if (!it->second.first) throw Error(it->second.second);
    return Bytes(it->second.second);
  }

  std::string Resolve(std::string_view name) override {
    auto it = names_.find(std::string(name));
    if (it == names_.end()) {
      w::Out ask(w::Kind::kAskModule);
      ask.Text(name);
      Reply(ask);
      w::In in = Answer(w::Kind::kModule);
      Found found;
      found.ok = in.Get<std::uint8_t>() != 0;
      found.path = in.Text();
      if (found.ok) texts_[found.path] = in.Text();
      it = names_.emplace(std::string(name), std::move(found)).first;
    }
    if (!it->second.ok) throw Error(it->second.path);
    return it->second.path;
  }

  std::string Read(const std::string& path) override { return texts_.at(path); }

  // A new session reads the draws and files as they are then.
  void Forget() {
    draws_.clear();
    names_.clear();
    texts_.clear();
  }

 private:
  struct Found {
    bool ok = false;
    std::string path;  // or the error
  };
  std::map<std::pair<std::int64_t, std::int64_t>, std::pair<bool, std::string>> draws_;
  std::map<std::string, Found> names_;
  std::map<std::string, std::string> texts_;
};

RemoteHost g_host;

// The formula of the server's current session on this process.
struct Current {
  std::uint64_t id = 0;
  std::unique_ptr<Session> session;
  std::optional<Program> program;
  codes::GameId game = 0;
  std::int64_t issue = 0;
};
Current g_current;

// A record of the session's game, or the error of making one.
std::unique_ptr<Helper> Take(std::string* error) {
  Begin();
  try {
    std::unique_ptr<Helper> h = GetHelper(g_current.game, *g_current.session);
    h->issue = g_current.issue;
    return h;
  } catch (const std::exception& e) {
    *error = e.what();
    return nullptr;
  }
}

void Open(w::In& in) {
  const auto id = in.Get<std::uint64_t>();
  const auto game = in.Get<std::uint32_t>();
  const auto issue = in.Get<std::int64_t>();
  SetBudget(std::chrono::milliseconds(in.Get<std::int64_t>()));
  SetMemoryBudget(in.Get<std::uint64_t>());
  const std::string_view formula = in.Text();
  if (id != g_current.id) {
    g_current.session = std::make_unique<Session>();
    g_current.id = id;
    g_host.Forget();
  }
  g_current.game = static_cast<codes::GameId>(game);
  g_current.issue = issue;
  g_current.program.emplace(formula);
  std::string error;
  std::unique_ptr<Helper> h = Take(&error);
  PutHelper(std::move(h));
  w::Out out(w::Kind::kOpened);
  out.Put(static_cast<std::uint8_t>(error.empty())).Text(error);
  Reply(out);
}

w::Status StatusOf(const Result& r) {
  if (r.stop == Stop::kTime) return w::Status::kTime;
  if (r.stop == Stop::kMemory) return w::Status::kMemory;
  return r.ok ? w::Status::kOk : w::Status::kFailed;
}

// The runs of a batch: once a run is stopped by a budget, the later codes fail with it unrun.
void Run(w::In& in) {
  const bool want_text = in.Get<std::uint8_t>() != 0;
  const auto n = in.Get<std::uint32_t>();
  w::Out out(w::Kind::kResults);
  out.Put(n);
  std::string error;
  std::unique_ptr<Helper> h;
  std::optional<w::Status> spent;
  LimitCpu(static_cast<double>(n) * static_cast<double>(Budget().count()) / 1000 + 1);
  MeasureHeld();
  g_beat->index.store(0, std::memory_order_relaxed);
  for (std::uint32_t i = 0; i < n; ++i) {
    const std::string_view code = in.Text();
    if (spent) {
      out.Put(static_cast<std::uint8_t>(*spent)).Put(0.0).Text(*spent == w::Status::kTime
                                                                      ? std::string(kTimeout)
                                                                      : OverMemory());
      continue;
    }
    if (!h) h = Take(&error);
    if (!h) {
      out.Put(static_cast<std::uint8_t>(w::Status::kFailed)).Put(0.0).Text(error);
      continue;
    }
    h->code = Bytes(code);
    g_beat->index.store(i, std::memory_order_relaxed);
    Begin();
    Result r = h->RunProgram(*g_current.program);
    const w::Status status = StatusOf(r);
    const double number = r.ok ? r.value.toNumber() : 0.0;
    out.Put(static_cast<std::uint8_t>(status)).Put(number);
    if (!r.ok) {
      out.Text(r.error);
    } else if (want_text) {
      out.Text(QJSValue(number).toString().toStdString());
    } else {
      out.Text({});
    }
    if (r.stop != Stop::kNone) spent = status;
    if (h->grown()) PutHelper(std::move(h));
  }
  PutHelper(std::move(h));
  g_beat->since.store(0, std::memory_order_relaxed);
  Reply(out);
}

// The numeric value and the text form of a script value.
struct Converted {
  double number = 0;
  std::string text;
};

// A primitive converts without running script code. An object's conversion calls its own
// valueOf/toString/Symbol.toPrimitive, which may be script code of the formula, so it runs in
// the engine under the budgets; a conversion that throws or runs out of time is a bad formula,
// one past the memory budget says so.
Converted Convert(Helper& helper, const QJSValue& value, bool primitive) {
  if (primitive) return {value.toNumber(), value.toString().toStdString()};
  // One run, since a run's globals are swept after it: the number first, then the text.
  QJSValue global = helper.runtime->globalObject();
  global.setProperty(kSlot, value);
  Begin();
  Result both = helper.RunString(fmt::format("[+{0}, String({0})]", kSlot));
  global.deleteProperty(kSlot);
  if (both.stop == Stop::kMemory) throw Error(both.error);
  if (!both.ok) throw Error(kBadFormula);
  return {both.value.property(0).toNumber(), both.value.property(1).toString().toStdString()};
}

// The formula test of one code: the value's text, or the refusal.
std::string Test(Helper& helper) {
  Begin();
  Result run = helper.RunString(g_current.program->text().toStdString());
  if (run.stop == Stop::kMemory || run.error == kOverStack) throw Error(run.error);
  if (!run.ok) throw Error(kBadFormula);
  QJSManagedValue managed(run.value, helper.runtime.get());
  if (managed.isUndefined() || managed.isFunction()) throw Error(kBadFormula);
  const bool primitive =
      managed.isNumber() || managed.isBoolean() || managed.isNull() || managed.isString();
  Converted value = Convert(helper, run.value, primitive);
  if (!std::isnan(value.number)) return std::move(value.text);
  const char* type = managed.isString() ? "string" : managed.isArray() ? "array" : "object";
  throw Error(fmt::format("{}{{{}}}", type, value.text));
}

void Test(w::In& in) {
  const std::string_view code = in.Text();
  LimitCpu(2.0 * static_cast<double>(Budget().count()) / 1000 + 1);
  MeasureHeld();
  w::Out out(w::Kind::kTested);
  std::string error;
  std::unique_ptr<Helper> h = Take(&error);
  if (!h) {
    out.Put(std::uint8_t{0}).Text(error);
  } else {
    h->code = Bytes(code);
    try {
      const std::string value = Test(*h);
      out.Put(std::uint8_t{1}).Text(value);
    } catch (const Error& e) {
      out.Put(std::uint8_t{0}).Text(e.what());
    }
  }
  PutHelper(std::move(h));
  g_beat->since.store(0, std::memory_order_relaxed);
  Reply(out);
}

// What the engine reads once and keeps, read before the process can open nothing more: the
// time zone, the locale's data, the watchdog's thread.
void WarmUp() {
  QJSEngine engine;
  Watch watch(&engine, 0);
  engine.evaluate(
      "[new Date(0).toString(), new Date(0).toLocaleString(), (1.5).toLocaleString(), "
      "'a'.localeCompare('b'), 'A'.toLocaleLowerCase(), /a/u.test('a'), JSON.stringify({})]");
  watch.Finish();
}

// How long the process waits for the next request before it makes a spare engine of the game it
// served last, so that the next session need not wait for one: longer than the server takes
// between the batches of one run.
constexpr int kIdleMs = 20;

bool Waiting(int timeout_ms) {
  pollfd p{w::kChannel, POLLIN, 0};
  return poll(&p, 1, timeout_ms) == 0;
}

int Serve() {
  while (true) {
    std::optional<w::In> in = g_in.Pop();
    if (!in && g_current.game != 0 && Waiting(kIdleMs)) {
      try {
        PutHelper(GetHelper(g_current.game));  // an unused one of the game, made when none is idle
      } catch (const std::exception&) {
        // the next Open reports it
      }
    }
    if (!in) in = g_in.Next();
    if (!in) return 0;  // the server closed the socket: it has stopped
    switch (in->kind()) {
      case w::Kind::kOpen:
        Open(*in);
        break;
      case w::Kind::kRun:
        Run(*in);
        break;
      case w::Kind::kTest:
        Test(*in);
        break;
      default:
        return 2;
    }
  }
}

}  // namespace
}  // namespace kelto::script

int main(int argc, char** argv) {
  using namespace kelto::script;
  // Started by the server with its process id: ends with it, even when it is killed.
  if (argc < 2) std::_Exit(2);
  long parent = 0;
  std::from_chars(argv[1], argv[1] + std::strlen(argv[1]), parent);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) std::_Exit(0);
  // The engine's nested calls get the stack the server's workers get (the engine reads the limit
  // when it is made).
  rlimit stack{};
  getrlimit(RLIMIT_STACK, &stack);
  stack.rlim_cur = std::min<rlim_t>(kStack, stack.rlim_max);
  setrlimit(RLIMIT_STACK, &stack);
  void* page = mmap(nullptr, sizeof(wire::Beat), PROT_READ | PROT_WRITE, MAP_SHARED, wire::kBeat, 0);
  if (page == MAP_FAILED) std::_Exit(2);
  g_beat = static_cast<wire::Beat*>(page);

  int qt_argc = 1;
  QCoreApplication app(qt_argc, argv);
  kelto::codec::RegisterCodecs();
  SetHost(&g_host);
  SetConsoleSink(SendLog);
  InstallConsoleLog();
  WarmUp();
  MeasureHeld();
  if (!Confine(kAddressSpace)) std::_Exit(3);
  // Ended without the exit handlers: the filter refuses what some of them do (a sanitizer's leak
  // check starts a process).
  try {
    std::_Exit(Serve());
  } catch (const kelto::Error&) {
    std::_Exit(2);  // a broken frame
  }
}
