#pragma once

// Script conditions: one ECMAScript engine (Qt's QJSEngine) bound to one game, with the
// globals scripts rely on (SCRIPTS.md).

#include <QJSManagedValue>
#include <QJSValue>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>

#include "codes/buffer.h"
#include "codes/code.h"
#include "script/watchdog.h"

class QJSEngine;

namespace kelto::db {
class His;
}

namespace kelto::script {

class Helper;
class Natives;

// Where the records of a process read the draws before an issue and the files of the formula
// library: the server's own databases and folder unless SetHost names another (the formula
// processes ask the server for them).
class Host {
 public:
  virtual ~Host() = default;
  // The draw `offset` draws before `issue` of the record's game (His::PreviousByOffset), as its
  // codec's bytes; throws kelto::Error with the failure's message.
  virtual codes::ByteBuffer Draw(const Helper& helper, std::int64_t issue,
                                 std::int64_t offset) = 0;
  // The library file that require(name) loads, as its canonical path (ResolveModule), and the
  // text of such a file (ReadNamedFile); both throw kelto::Error with the failure's message.
  virtual std::string Resolve(std::string_view name) = 0;
  virtual std::string Read(const std::string& path) = 0;
};

// The draw `offset` draws before `issue` in the database, as the codec's bytes; throws the
// database's kelto::Error.
codes::ByteBuffer DrawBefore(db::His& his, const codes::Code& codec, std::int64_t issue,
                             std::int64_t offset);

// The host of every record made afterwards; null (the default) for the server's own. Set once,
// before any record is made.
void SetHost(Host* host);
Host& TheHost();

// The outcome of one run. A failure is a value, not an exception, because the free-formula
// condition meets one per rejected code.
struct Result {
  bool ok = false;
  QJSValue value;     // the value of the script's last statement; the thrown value on failure
  std::string error;  // on failure: the thrown value as text ("ReferenceError: x is not
                      // defined"), kTimeout, OverMemory() or kOverStack
  // The budget that stopped the run, if one did.
  Stop stop = Stop::kNone;
};

// The error of a run stopped by the time budget (watchdog.h).
inline constexpr char kTimeout[] = "脚本执行超时";
// The error of a run stopped by the memory budget: "公式内存超过256MB的上限" for the default.
std::string OverMemory();
// The error of a run that failed past the engine's script stack (a spread or argument list, or
// calls nested, past its bounds) without catching it.
inline constexpr char kOverStack[] = "公式调用栈超过上限";

// A record whose run brought more than this into use is dropped when it is returned to the
// pool, rather than kept with what its engine grew to.
inline constexpr std::size_t kKeepGrownBelow = std::size_t{64} << 20;

// A script prepared for RunProgram. Plain value; the engine-side form is made by each engine
// on first use and kept with it.
class Program {
 public:
  explicit Program(std::string_view script);

  const QString& text() const { return text_; }
  std::uint64_t id() const { return id_; }

 private:
  QString text_;
  std::uint64_t id_;
};

// One engine prepared for one game. The engine is bound to the thread that ran Init: every
// later use of the record, and its destruction, must happen on that thread (the pool keeps
// idle records per thread). A record is used by one task at a time.
class Helper {
 public:
  Helper();
  ~Helper();
  Helper(const Helper&) = delete;
  Helper& operator=(const Helper&) = delete;

  // Prepares the record for the game: a new engine with the console and "require", "C" and
  // "Ac", the prelude run as "fun", the game's draw database (DefaultHisDB; not with a host of
  // SetHost, whose caller sets `issue`), `issue` set to the database's current issue when it
  // is 0 or less, and the game's codec with "P". Throws kelto::Error: the database's error, or
  // "暂时不支持的号码格式" when the game has no codec (then "P" stays undefined). A record
  // whose Init failed is not usable.
  void Init(codes::GameId game);

  // Runs the script as an unnamed script under the time budget. Its last statement's value;
  // a failure for a syntax error, an uncaught exception or a spent budget. The engine is
  // usable again after each of them.
  Result RunString(std::string_view script);
  // Runs a prepared script with the same result as RunString. A script that is one
  // expression is compiled once per engine into a function and called; any other is
  // compiled on each run as RunString does.
  Result RunProgram(const Program& program);

  // Whether the running script may still allocate the bytes (Watch::Fits); true outside runs.
  bool Fits(double bytes);

  // Whether the last Init succeeded.
  bool ready() const { return ready_; }
  // The thread the record was prepared on.
  std::thread::id owner() const { return owner_; }

  // Whether a script has run since Init (the engine's globals may differ from pristine ones).
  bool used() const { return used_; }
  // Whether a run was stopped by a budget or brought kKeepGrownBelow or more into use since
  // Init: the pool drops such a record and gives the memory back.
  bool grown() const { return grown_; }
  // The session the record serves (pool.h); 0 for none.
  std::uint64_t session() const { return session_; }
  bool SessionOpen() const {
    return session_open_ && session_open_->load(std::memory_order_acquire);
  }
  void Bind(std::uint64_t session, std::shared_ptr<const std::atomic<bool>> open) {
    session_ = session;
    session_open_ = std::move(open);
  }

  std::unique_ptr<QJSEngine> runtime;
  codes::ByteBuffer code;  // the code under test; set by the caller before each run
  std::int64_t issue = 0;  // the draw issue under test; "P" counts back from it
  db::His* his = nullptr;  // the game's draw database; null with a host of SetHost
  std::shared_ptr<codes::Code> codec;
  codes::GameId id = 0;

 private:
  void Reset();
  QJSValue Evaluate(const QString& script, const QString& name, bool* thrown);
  Result Run(const QString& script);
  Result Finish(Watch& watch, QJSValue value, bool thrown);
  QJSValue Call(const QJSValue& f, const QJSValueList& args, bool* thrown);
  // Removes the globals a run assigned.
  void Sweep();
  // The program's function, compiled on first use; empty when it is not one expression.
  const std::optional<QJSManagedValue>& Compiled(const Program& program);

  std::unique_ptr<Natives> natives_;
  Watch* watch_ = nullptr;  // the running script's, during a run
  std::thread::id owner_;
  bool ready_ = false;
  bool used_ = false;
  bool grown_ = false;
  std::uint64_t session_ = 0;
  std::shared_ptr<const std::atomic<bool>> session_open_;
  QJSValue function_;  // the engine's own Function constructor, saved before any script runs
  QJSValue eval_;      // runs a text (kRunWrapper)
  QJSValue sweep_;     // removes the globals a run assigned (kSweep)
  std::unordered_map<std::uint64_t, std::optional<QJSManagedValue>> programs_;
};

}  // namespace kelto::script
