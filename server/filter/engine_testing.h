#pragma once

// Test fixtures of the condition engine: the 3-digit codec, the common modules and a few test
// modules filed under game 4, registered once per test process; worker pools and tree runs.

#include <mutex>
#include <string>

#include "features/numbers.h"
#include "filter/common_modules.h"
#include "filter/group.h"
#include "filter/kinds.h"
#include "filter/module.h"
#include "lib/error.h"
#include "lib/executor.h"
#include "lib/json.h"
#include "testing/testcodec/digit3.h"

namespace kelto::filter::testing {

// Passes codes whose first byte is even. Has no batch form of its own, so runs take the
// per-code default path.
class FirstEven : public Params {
 public:
  void BeforeExecute(std::unique_ptr<Condition> node) override { Bind(std::move(node)); }
  bool Execute(codes::CodeView code) override { return code.Len() > 0 && code[0] % 2 == 0; }
  bool ExecuteFs(codes::CodeView) override { return false; }
  void ExecuteMulti(codes::FCode&) override {}
  DebugResult Debug(codes::CodeView code) override {
    Json o = ReportHead(Args());
    o["v"] = code.Len() > 0 ? code[0] : 0;
    return {std::move(o), Execute(code)};
  }
};

// Passes every code but fails the run with "t.fail" at code 999: a node that fails mid-way.
class FailAt999 : public SingleCodeKind {
 public:
  void BeforeExecute(std::unique_ptr<Condition> node) override { Bind(std::move(node)); }
  bool Execute(codes::CodeView code) override {
    if (code.Len() == 3 && code[0] == 9 && code[1] == 9 && code[2] == 9) throw Error("t.fail");
    return true;
  }
  DebugResult Debug(codes::CodeView code) override { return {Json(), Execute(code)}; }
};

// Game 4: "t.sum" FilterInt(Sum), "t.kd" FilterIntKeep(Kd), "t.odd" FilterIntAdv(CountOdd,
// max 3), "t.even" FirstEven, "t.fail" FailAt999, and the group-level step "t.step" (a
// reversal).
inline void RegisterTestModules() {
  static std::once_flag once;
  std::call_once(once, [] {
    using features::CountOdd, features::Kd, features::Sum;
    testcodec::RegisterDigit3();
    RegisterCommonModules();
    const char* d = R"({"h":{"n":"t","m":"","t":""},"w":1})";
    RegisterModule(NewModuleInfo(
                       "t.sum", 10, [] { return std::make_unique<FilterInt>(Sum); }, d),
                   {codes::GameId{4}});
    RegisterModule(NewModuleInfo(
                       "t.kd", 11, [] { return std::make_unique<FilterIntKeep>(Kd); }, d),
                   {codes::GameId{4}});
    RegisterModule(NewModuleInfo(
                       "t.odd", 12, [] { return std::make_unique<FilterIntAdv>(CountOdd, 3); }, d),
                   {codes::GameId{4}});
    RegisterModule(NewModuleInfo(
                       "t.even", 13, [] { return std::make_unique<FirstEven>(); }, d),
                   {codes::GameId{4}});
    RegisterModule(NewModuleInfo(
                       "t.fail", 14, [] { return std::make_unique<FailAt999>(); }, d),
                   {codes::GameId{4}});
    RegisterModule(NewModuleGroupInfo(
                       "t.step", 10, [] { return std::make_unique<FilterSortReverse>(); }, d),
                   {codes::GameId{4}});
  });
}

// A pool of `workers` (1 to 8) threads, made on first use and kept to the process end.
inline Executor& Pool(int workers) {
  static Executor* pools[9] = {};
  static std::mutex mu;
  std::lock_guard lock(mu);
  if (pools[workers] == nullptr) pools[workers] = new Executor(workers);
  return *pools[workers];
}

// The set's ticket texts, separated by blanks.
inline std::string Show(const codes::FCode& set) {
  std::string out;
  for (size_t i = 0; i < set.List().size(); ++i) out += (i ? " " : "") + set.Text(i);
  return out;
}

// A tree of game 4 built for a request; the request text stays alive with it.
struct TreeRun {
  explicit TreeRun(const std::string& cn, int workers = 1, const std::string& extra = "")
      : params(Json::parse("{\"cn\":" + cn + extra + "}")), root(4, &Pool(workers)) {
    FilterParams fp;
    fp.Unmarshal(params);
    root.SetParams(&params);
    root.BeforeExecute(std::move(fp.cn));
  }
  ~TreeRun() { root.AfterExecute(); }
  // Survivors and the count report.
  std::string Filter(codes::FCode& set) {
    root.ExecuteMulti(set);
    return Show(set) + " | " + DumpJson(root.Count());
  }
  Json params;
  FilterRoot root;
};

}  // namespace kelto::filter::testing
