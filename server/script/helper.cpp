#include "script/helper.h"

#include <fmt/format.h>

#include <QJSEngine>
#include <QStringList>
#include <atomic>

#include "db/his_db.h"
#include "lib/error.h"
#include "lib/named_file.h"
#include "script/modules.h"
#include "script/console.h"
#include "script/natives.h"
#include "script/prelude.h"
#include "script/watchdog.h"

namespace kelto::script {

namespace {

// The run of a text: a direct eval in a function of its own (its value is that of the text's
// last statement, its declarations are the function's). The global "eval" is made read-only
// first, so no run can turn later runs' eval into an indirect one.
constexpr char kRunWrapper[] = R"((function (g) {
  Object.defineProperty(g, "eval", {writable: false, configurable: false});
  return function () { return eval(arguments[0]); };
})(this))";

// The sweep: deletes every enumerable global that was not there after preparation (what a run
// assigned without declaring it).
constexpr char kSweep[] = R"((function (g) {
  const keep = new Set(Object.keys(g));
  return function () {
    for (const k of Object.keys(g)) if (!keep.has(k)) delete g[k];
  };
}))";

// The freeze, once the record is prepared: the language's objects, their prototypes and what
// hangs from them can no longer be added to or replaced, and their global names not rebound, so
// every code of a run sees them as prepared. A plain object may still set its own `toString`,
// `toLocaleString` or `valueOf`, and an error its own `name` or `message`, over the frozen
// prototype's: there such a property is an accessor whose setter defines it on the object.
constexpr char kFreeze[] = R"((function (g) {
  const names = ('Object String Symbol Number Boolean Array Function Date RegExp Error ' +
      'EvalError RangeError ReferenceError SyntaxError TypeError URIError Promise URL ' +
      'URLSearchParams SharedArrayBuffer ArrayBuffer DataView WeakSet Set WeakMap Map Int8Array ' +
      'Uint8Array Int16Array Uint16Array Int32Array Uint32Array Uint8ClampedArray Float32Array ' +
      'Float64Array Atomics Math JSON Reflect Proxy').split(' ');
  // Only where plain objects and errors take their own: an accessor on a hot path (a number's or
  // a function's) would slow every code down.
  const errors = new Set(names.filter((n) => n.endsWith('Error')).map((n) => g[n].prototype));
  const overridable = (o, k) => o === Object.prototype
      ? k === 'toString' || k === 'toLocaleString' || k === 'valueOf'
      : errors.has(o) && (k === 'name' || k === 'message');
  const done = new Set();
  const harden = (o) => {
    if (o === null || (typeof o !== 'object' && typeof o !== 'function') || done.has(o)) return;
    done.add(o);
    for (const k of Reflect.ownKeys(o)) {
      const d = Object.getOwnPropertyDescriptor(o, k);
      if (overridable(o, k) && 'value' in d && d.configurable) {
        const value = d.value;
        Object.defineProperty(o, k, {
          get() { return value; },
          set(v) {
            if (this === o) throw new TypeError('Cannot assign to read only property ' + k);
            Object.defineProperty(this, k,
                {value: v, writable: true, enumerable: true, configurable: true});
          },
          enumerable: d.enumerable,
          configurable: false,
        });
      }
      if ('value' in d) {
        harden(d.value);
      } else {
        harden(d.get);
        harden(d.set);
      }
    }
    harden(Object.getPrototypeOf(o));
    Object.freeze(o);
  };
  for (const n of names) {
    if (!(n in g)) continue;
    harden(g[n]);
    Object.defineProperty(g, n, {writable: false, configurable: false});
  }
}))";

// What the engine throws past its script stack or call depth: on entering script code, and for
// an argument list that does not fit (Reflect.apply, the iterators' "next" of the prelude).
constexpr const char* kEngineOverStack[] = {"RangeError: Maximum call stack size exceeded.",
                                            "RangeError: Array too large for apply()."};

// Compiled programs kept per engine; past this many the engine starts over.
constexpr size_t kMaxPrograms = 64;

bool IsIdentifierPart(QChar c) { return c.isLetterOrNumber() || c == '_' || c == '$'; }

// Whether the script may be compiled as the operand of a return: it must not start (after
// blanks and comments) with a token that makes a statement read differently from the same
// text read as an expression ("{", function, class, async, let), and must not name
// `arguments` or `new.target`, which a function body binds and a script does not. The
// answer errs towards false: such scripts are evaluated as they are.
bool LooksLikeExpression(const QString& s) {
  if (s.contains(QLatin1String("arguments")) || s.contains(QLatin1String("target"))) return false;
  qsizetype i = 0;
  const qsizetype n = s.size();
  while (i < n) {
    if (s[i].isSpace() || s[i] == QChar(0xFEFF)) {
      ++i;
    } else if (s.mid(i, 2) == QLatin1String("//")) {
      while (i < n && s[i] != '\n' && s[i] != '\r' && s[i] != QChar(0x2028) &&
             s[i] != QChar(0x2029)) {
        ++i;
      }
    } else if (s.mid(i, 2) == QLatin1String("/*")) {
      const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
      if (end < 0) return false;
      i = end + 2;
    } else {
      break;
    }
  }
  if (i == n || s[i] == '{') return false;
  qsizetype j = i;
  while (j < n && IsIdentifierPart(s[j])) ++j;
  const QStringView word = QStringView(s).mid(i, j - i);
  for (const char* w : {"function", "class", "async", "let"}) {
    if (word == QLatin1String(w)) return false;
  }
  return true;
}

// The server's own draw databases and formula folder.
class LocalHost : public Host {
 public:
  codes::ByteBuffer Draw(const Helper& helper, std::int64_t issue, std::int64_t offset) override {
    return DrawBefore(*helper.his, *helper.codec, issue, offset);
  }
  std::string Resolve(std::string_view name) override {
    return ResolveModule(std::filesystem::absolute(FormulaPath()), name).string();
  }
  std::string Read(const std::string& path) override {
    return ReadNamedFile(path, kTreeFileLimit);
  }
};

Host* g_host = nullptr;

}  // namespace

codes::ByteBuffer DrawBefore(db::His& his, const codes::Code& codec, std::int64_t issue,
                             std::int64_t offset) {
  return codec.NewDs(his.One(his.PreviousByOffset(issue, offset)).code);
}

void SetHost(Host* host) { g_host = host; }

Host& TheHost() {
  static LocalHost local;
  return g_host != nullptr ? *g_host : local;
}

Program::Program(std::string_view script)
    : text_(QString::fromUtf8(script.data(), static_cast<qsizetype>(script.size()))) {
  static std::atomic<std::uint64_t> next{1};
  id_ = next.fetch_add(1, std::memory_order_relaxed);
}

Helper::Helper() = default;

Helper::~Helper() { Reset(); }

// Script values go before the natives, and the natives before the engine they live in.
void Helper::Reset() {
  ready_ = false;
  used_ = false;
  grown_ = false;
  session_ = 0;
  session_open_.reset();
  programs_.clear();
  function_ = QJSValue();
  eval_ = QJSValue();
  sweep_ = QJSValue();
  natives_.reset();
  runtime.reset();
}

void Helper::Init(codes::GameId game) {
  InstallConsoleLog();
  Reset();
  owner_ = std::this_thread::get_id();
  runtime = std::make_unique<QJSEngine>();
  runtime->installExtensions(QJSEngine::ConsoleExtension);
  function_ = runtime->globalObject().property("Function");
  natives_ = std::make_unique<Natives>(*this);
  QJSEngine::setObjectOwnership(natives_.get(), QJSEngine::CppOwnership);

  bool thrown = false;
  QJSValue bind = Evaluate(kBindNatives, "native", &thrown);
  KELTO_ASSERT(!thrown && bind.isCallable());
  QJSValue define_p = QJSManagedValue(bind, runtime.get())
                          .call({runtime->globalObject(), runtime->newQObject(natives_.get())});
  KELTO_ASSERT(!runtime->hasError() && define_p.isCallable());
  QJSValue prelude = Evaluate(kPrelude, "fun", &thrown);
  if (thrown) throw Error(prelude.toString().toStdString());
  QJSValue limits = Evaluate(kLimits, "limits", &thrown);
  KELTO_ASSERT(!thrown && limits.isCallable());
  QJSManagedValue(limits, runtime.get())
      .call({runtime->globalObject(), QJSValue(kScriptMemoryLimit),
             runtime->newQObject(natives_.get())});
  if (runtime->hasError()) throw Error(runtime->catchError().toString().toStdString());

  // A run evaluates its text inside a function, so what it declares stays in that function;
  // the sweep then removes the globals it assigned without declaring them.
  eval_ = Evaluate(kRunWrapper, "run", &thrown);
  KELTO_ASSERT(!thrown && eval_.isCallable());
  QJSValue sweep = Evaluate(kSweep, "sweep", &thrown);
  KELTO_ASSERT(!thrown && sweep.isCallable());
  sweep_ = QJSManagedValue(sweep, runtime.get()).call({runtime->globalObject()});
  KELTO_ASSERT(!runtime->hasError() && sweep_.isCallable());

  id = game;
  if (g_host == nullptr) {
    his = &db::DefaultHisDB().Get(game);
    if (issue <= 0) issue = his->Current();
  }
  codec = codes::NewCode(game);
  QJSManagedValue(define_p, runtime.get()).call();
  KELTO_ASSERT(!runtime->hasError());
  QJSValue freeze = Evaluate(kFreeze, "freeze", &thrown);
  KELTO_ASSERT(!thrown && freeze.isCallable());
  QJSManagedValue(freeze, runtime.get()).call({runtime->globalObject()});
  if (runtime->hasError()) throw Error(runtime->catchError().toString().toStdString());
  ready_ = true;
}

QJSValue Helper::Evaluate(const QString& script, const QString& name, bool* thrown) {
  QStringList trace;
  QJSValue value = runtime->evaluate(script, name, 1, &trace);
  // An uncaught exception leaves a stack trace; an Error object that is merely the script's
  // value does not.
  *thrown = !trace.isEmpty();
  return value;
}

std::string OverMemory() { return fmt::format("公式内存超过{}MB的上限", MemoryBudget() >> 20); }

bool Helper::Fits(double bytes) {
  return watch_ == nullptr || (bytes >= 0 && watch_->Fits(static_cast<std::size_t>(bytes)));
}

Result Helper::Finish(Watch& watch, QJSValue value, bool thrown) {
  watch_ = nullptr;
  const Stop stop = watch.Finish();
  grown_ = grown_ || stop != Stop::kNone || watch.touched() >= kKeepGrownBelow;
  if (stop != Stop::kNone) {
    runtime->setInterrupted(false);
    if (runtime->hasError()) runtime->catchError();
    return {false, QJSValue(), stop == Stop::kTime ? std::string(kTimeout) : OverMemory(), stop};
  }
  if (thrown) {
    std::string error = value.toString().toStdString();
    for (const char* e : kEngineOverStack) {
      if (error == e) error = kOverStack;
    }
    return {false, std::move(value), std::move(error)};
  }
  return {true, std::move(value), {}};
}

QJSValue Helper::Call(const QJSValue& f, const QJSValueList& args, bool* thrown) {
  QJSValue value = QJSManagedValue(f, runtime.get()).call(args);
  *thrown = runtime->hasError();
  if (*thrown) value = runtime->catchError();
  return value;
}

void Helper::Sweep() {
  QJSManagedValue(sweep_, runtime.get()).call();
  if (runtime->hasError()) runtime->catchError();
}

Result Helper::Run(const QString& script) {
  KELTO_ASSERT(runtime && owner_ == std::this_thread::get_id());
  used_ = true;
  Result result;
  {
    Watch watch(runtime.get(), session_);
    watch_ = &watch;
    bool thrown = false;
    QJSValue value = Call(eval_, {QJSValue(script)}, &thrown);
    result = Finish(watch, std::move(value), thrown);
  }
  Sweep();
  return result;
}

Result Helper::RunString(std::string_view script) {
  return Run(QString::fromUtf8(script.data(), static_cast<qsizetype>(script.size())));
}

const std::optional<QJSManagedValue>& Helper::Compiled(const Program& program) {
  if (auto it = programs_.find(program.id()); it != programs_.end()) return it->second;
  static const std::optional<QJSManagedValue> kNone;
  std::optional<QJSManagedValue> compiled;
  if (LooksLikeExpression(program.text())) {
    // The Function constructor parses the text as a function body without running it; that
    // rules out texts that would close the wrapper below early.
    QJSManagedValue(function_, runtime.get()).call({QJSValue(program.text())});
    if (runtime->hasError()) {
      runtime->catchError();
    } else {
      bool thrown = false;
      QJSValue f =
          Evaluate("(function () { return (\n" + program.text() + "\n); })", QString(), &thrown);
      if (!thrown && f.isCallable()) compiled.emplace(f, runtime.get());
    }
  }
  if (runtime->isInterrupted()) return kNone;  // the budget ran out; try again next time
  if (programs_.size() >= kMaxPrograms) programs_.clear();
  return programs_.emplace(program.id(), std::move(compiled)).first->second;
}

Result Helper::RunProgram(const Program& program) {
  KELTO_ASSERT(runtime && owner_ == std::this_thread::get_id());
  used_ = true;
  Result result;
  {
    Watch watch(runtime.get(), session_);
    watch_ = &watch;
    const std::optional<QJSManagedValue>& f = Compiled(program);
    bool thrown = false;
    QJSValue value;
    if (f) {
      value = f->call();
      thrown = runtime->hasError();
      if (thrown) value = runtime->catchError();
    } else {
      value = Call(eval_, {QJSValue(program.text())}, &thrown);
    }
    result = Finish(watch, std::move(value), thrown);
  }
  Sweep();
  return result;
}

}  // namespace kelto::script
