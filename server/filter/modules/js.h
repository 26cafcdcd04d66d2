#pragma once

// The free-formula condition (zygs): a script evaluated per code in the formula processes
// (script/remote.h), a batch of codes at a time; its result, read as a number, must lie in a
// range of reals.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "codes/code.h"
#include "filter/kinds.h"
#include "lib/range.h"
#include "script/remote.h"

namespace kelto::filter::modules {

// Parameters, wire {"c": formula, "r": {"n", "x"} reals, "d"}.
struct ParamsJs {
  std::string js;
  RangeDouble count;
  bool del = false;
  int64_t issue = 0;  // the request's "ss", set by Load

  // A null "p" leaves the record empty. Throws "公式为空" when "c" is missing, not a text or
  // empty.
  void Unmarshal(const Json* p);
  // Keeps the issue; throws the error of preparing an engine of the game (its draw database's,
  // or "暂时不支持的号码格式").
  void Load(codes::GameId game, int64_t ss);
  bool In(double x) const { return count.In(x); }
  // "保留|0.000000~7.000000".
  std::string String() const;
};

// Each evaluation takes a formula process of its own, so Execute and Select are safe from several
// workers at once. Each run of the condition is a script session of its own: it starts from
// pristine globals, and what its formula leaves in the engines goes with it. A run over the time
// or memory budget fails its code, and from then on the formula counts as not evaluable: every
// later code of the run fails at once. A formula whose process crashed fails the whole run with
// script::kCrashed.
class FilterJs : public SingleCodeKind {
 public:
  explicit FilterJs(codes::GameId id) : id_(id) {}

  void BeforeExecute(std::unique_ptr<Condition> node) override;
  bool Execute(codes::CodeView code) override;
  // One batch of runs for the selected codes.
  void Select(const Batch& batch, Selection& sel) override;
  // On a failed evaluation only "v" = the error text, verdict false.
  DebugResult Debug(codes::CodeView code) override;

 private:
  struct Outcome {
    bool ok = false;
    double number = 0;
    std::string text;  // the result's own text form, or the error text
  };
  Outcome Evaluate(codes::CodeView code, bool want_text);
  // Whether the outcome passes; a run stopped by a budget marks the formula as spent.
  bool Passes(const script::Outcome& o);
  // Marks the formula as spent when a run ran out of its time or memory budget.
  void NoteSpent(script::wire::Status s);

  codes::GameId id_;
  ParamsJs limit_;
  std::optional<script::Formula> formula_;
  // The budget a run of the formula ran out of; the codes after it do not run.
  std::atomic<script::wire::Status> spent_{script::wire::Status::kOk};
};

// Files "zygs" (weight 101) for the game: "自由公式" with the range 0 … 7 for "r" and "i".
void FileJs(codes::GameId game);

}  // namespace kelto::filter::modules
