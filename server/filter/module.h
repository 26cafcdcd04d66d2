#pragma once

// The module interface between the tree run and every condition, the base record that
// modules embed, a game's code source, and the registries of sources and modules with their
// descriptors.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "codes/code.h"
#include "codes/fcode.h"
#include "filter/batch.h"
#include "filter/condition.h"
#include "filter/span.h"
#include "lib/json.h"

namespace kelto::filter {

// A node's check report and verdict; a null report means the module gives none.
struct DebugResult {
  Json report;
  bool pass = false;
};

// One condition of one node of one run. Calling order: constructor, SetParams, BeforeExecute;
// then ExecuteMulti (a top-level node) or Execute/ExecuteFs/Select per code (inside a group),
// or Debug (the draw test); then Count; last AfterExecute.
// Thread-safety: during a parallel group run Execute, ExecuteFs and Select are called by
// several workers at once for different codes, so they must not write shared state (groups
// bump their counters atomically); every other operation is called by one task.
class Module {
 public:
  virtual ~Module() = default;

  // Releases the node's per-run state (the node record goes back to the pool).
  virtual void AfterExecute() = 0;
  // Whether a tolerant parent group tolerates a failure of this node.
  virtual bool AllowFault() const = 0;
  // Binds the node and reads its parameters ("p"); throws kelto::Error, which stops the tree
  // build and is the request's error.
  virtual void BeforeExecute(std::unique_ptr<Condition> node) = 0;
  // The bound node; null before BeforeExecute and after AfterExecute.
  virtual Condition* Args() const = 0;
  // The node's count report.
  virtual Json Count() const = 0;
  virtual DebugResult Debug(codes::CodeView code) = 0;
  // n lies within the node's tolerance range.
  virtual bool ErrorIn(int64_t n) const = 0;
  // True keeps a single code.
  virtual bool Execute(codes::CodeView code) = 0;
  // True keeps a compound code.
  virtual bool ExecuteFs(codes::CodeView code) = 0;
  // The whole-set step of a top-level node; throws kelto::Error. Per-code conditions do
  // nothing.
  virtual void ExecuteMulti(codes::FCode& set) = 0;
  // The run request's parameter object, which outlives the run.
  virtual void SetParams(const Json* root) = 0;

  // Narrows `sel` (single codes of the batch) to those Execute keeps, in order, with the same
  // effects as calling Execute on each. This default does exactly that; kinds override it with
  // a tight loop.
  virtual void Select(const Batch& batch, Selection& sel);
  // Whether Execute has an effect beyond its verdict (a group's pass counter). A tolerant group
  // drops a code early only when no later child has one.
  virtual bool HasCounter() const { return false; }

  // What ExecuteMulti does as a top-level node: nothing (kNone); keep, in order, the codes
  // that Execute and Select keep, the node's count being theirs (kPerCode); anything else,
  // needing the whole set at once (kWholeSet). A tree of kNone and kPerCode nodes alone runs
  // in one pass over the codes.
  enum class SetStep { kNone, kPerCode, kWholeSet };
  virtual SetStep Step() const { return SetStep::kWholeSet; }
};

// The base record of every module: the run request's parameter object, the bound node, and
// the operations that only need those.
class Params : public Module {
 public:
  void AfterExecute() override;
  bool AllowFault() const override;
  Condition* Args() const override { return args_.get(); }
  // {"no": the node's remain_count, "m": its method when not empty}.
  Json Count() const override;
  bool ErrorIn(int64_t n) const override;
  void SetParams(const Json* root) override { root_ = root; }

  const Json* Root() const { return root_; }
  // The integer "ss" of the parameter object (0 when absent).
  int64_t Issue() const;
  // The issue before Issue in the game's draw history; 0 when Issue is 0. A database that
  // cannot be opened throws its error; a failed lookup "未发现前期数据: <cause>".
  int64_t Previous(codes::GameId game) const;
  static constexpr const char* kNoOdds = "请先选择期号或自定义赔率";
  // "sp" of the parameter object; null when absent.
  const Json* Sp() const;
  // "od" of the parameter object, the odds the odds conditions read. Throws kNoOdds when it is
  // absent, null or the empty text: no issue's odds were chosen and the user entered none.
  const Json* Odds() const;
  // The same for the parameter object `root`.
  static const Json* OddsOf(const Json* root);

 protected:
  void Bind(std::unique_ptr<Condition> node) { args_ = std::move(node); }
  // The node's "p", null when absent.
  const Json* P() const { return args_ ? args_->params : nullptr; }
  // Throws "<name>: 未选择任何值" when the node's "v" is an empty list, a value set that
  // chooses nothing; the name is the catalogue's, else the module id.
  void RefuseEmptyList() const;

  const Json* root_ = nullptr;
  std::unique_ptr<Condition> args_;
};

// A game's code source. Registered once; safe for concurrent use.
class IFilter {
 public:
  virtual ~IFilter() = default;
  // An empty set bound to the game's codec.
  virtual codes::FCode NewCode() const = 0;
  // The set built from the game's own request keys ("co" and the like); throws kelto::Error.
  virtual codes::FCode NewFile(const Json& params) const = 0;
};

using ModuleNew = std::function<std::unique_ptr<Module>()>;

// A catalogue entry, shared by every run.
struct ModuleInfo {
  std::string id;  // the module id of a node's "m"
  ModuleNew make;
  std::string info;  // the descriptor as compact JSON, with "k" = id
  std::string name;  // the descriptor's "h" "n" ("跨度"), empty when it has none
  int64_t weight = 0;
  bool group = false;  // listed among the group-level steps
  // The least and largest value of a real-range condition over every code the request's
  // parameters let the game form (filter/span), for a condition whose values no fixed default
  // spans; empty for the others.
  std::function<RealSpan(const Json& params)> span;
};

// An entry from a descriptor text. A text that is not a JSON object is fatal (logged; the
// process ends): registrations run at start-up.
ModuleInfo NewModuleInfo(std::string id, int64_t weight, ModuleNew make,
                         std::string_view descriptor);
ModuleInfo NewModuleGroupInfo(std::string id, int64_t weight, ModuleNew make,
                              std::string_view descriptor);

// Registration, at start-up before serving. Fatal: "missing ModuleInfo.New", "module already
// registered: %s" (the same id twice for one game), "filter already registered: %s".
void RegisterModule(const ModuleInfo& info, std::span<const codes::GameId> games);
inline void RegisterModule(const ModuleInfo& info, std::initializer_list<codes::GameId> games) {
  RegisterModule(info, std::span<const codes::GameId>(games.begin(), games.size()));
}
void RegisterFilter(std::shared_ptr<const IFilter> filter, std::span<const codes::GameId> games);
inline void RegisterFilter(std::shared_ptr<const IFilter> filter,
                           std::initializer_list<codes::GameId> games) {
  RegisterFilter(std::move(filter), std::span<const codes::GameId>(games.begin(), games.size()));
}

// Lookups; safe from any thread.
// The game's source; throws "暂不支持的彩种" for a game without one.
std::shared_ptr<const IFilter> GetFilter(codes::GameId game);
// The entry of the game's own catalogue (no fallback to game 0); an empty id always gives a
// group constructor of that game. Throws "无效过滤条件: %s".
ModuleInfo GetModule(codes::GameId game, const std::string& id);
// The module list of the route GET /v1/tools/filter/{id}/module: null for a game without a
// catalogue of its own; else {"g": group-level descriptors, "i": the others}, the game's and
// the common ones together, each list by weight then id, an empty list as null.
Json ModulesHelp(int game);

}  // namespace kelto::filter
