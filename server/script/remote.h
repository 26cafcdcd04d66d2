#pragma once

// The formulas of the server run in formula processes of its own (kelto_formula, SCRIPTS.md): a
// crash of the engine, a stack overflow or a step that outlives the time budget ends one process,
// which the server replaces, and the request gets its refusal.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codes/buffer.h"
#include "codes/code.h"
#include "script/wire.h"

namespace kelto::script {

// The refusal of a run whose formula process ended under it (the engine crashed).
inline constexpr char kCrashed[] = "公式运行出错，已停止";

// The program the server starts: `path` when set, else kelto_formula beside the server's own
// program, else the environment's KELTO_FORMULA_PROGRAM (the build's test programs). Safe from
// any thread; set before the first formula runs.
void SetFormulaProgram(const std::filesystem::path& path);
std::filesystem::path FormulaProgram();

// At most this many formula processes run at once; a run waits for one to be free.
std::size_t MaxProcesses();
// The process ids of the formula processes in use (for the tests).
std::vector<int> BusyProcessIds();

// How one run of a formula ended.
struct Outcome {
  wire::Status status = wire::Status::kFailed;
  double number = 0;  // the value read as a number, when kOk
  std::string text;   // the error text, or (when asked) the number's text form
};

// One formula's session in the formula processes: the runs of one formula over the codes of
// one filter run, or one formula-test request. Every session starts from pristine engines
// (pool.h). Run and Test are safe from several threads at once, each on a process of its own.
class Formula {
 public:
  // The formula's runs see `issue` as the issue under test ("P" counts back from it). Throws
  // the game's database error (DefaultHisDB) and "暂时不支持的号码格式" for a game without a
  // codec, as preparing an engine does.
  Formula(codes::GameId game, std::int64_t issue, std::string_view text);

  // Runs the formula once per code, each under the time and memory budgets: a run that a
  // budget stopped fails the codes after it unrun. A run that outlives the time budget by
  // kGrace, in a step the engine cannot interrupt (compiling, one long call of its own), ends
  // its process and fails as kTime. Throws kelto::Error kCrashed when the process crashed, and
  // the error of preparing the engine.
  std::vector<Outcome> Run(std::span<const std::span<const std::uint8_t>> codes, bool want_text);
  // The formula test of one code: the value's text form; throws its refusal ("公式代码有误",
  // OverMemory(), kOverStack, a non-number's text, kCrashed).
  std::string Test(std::span<const std::uint8_t> code);

  codes::GameId game() const { return game_; }
  std::int64_t issue() const { return issue_; }

 private:
  codes::GameId game_;
  std::int64_t issue_;
  std::string text_;
  std::uint64_t session_;
};

// How far past its time budget a run may go before its process is ended.
inline constexpr std::chrono::milliseconds kGrace{200};

}  // namespace kelto::script
