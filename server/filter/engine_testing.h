#pragma once

// Test fixtures of the condition engine: the 3-digit codec, the common modules and a few test
// modules filed under game 4, registered once per test process.

#include <mutex>

#include "features/numbers.h"
#include "filter/common_modules.h"
#include "filter/kinds.h"
#include "filter/module.h"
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

// Game 4: "t.sum" FilterInt(Sum), "t.kd" FilterIntKeep(Kd), "t.odd" FilterIntAdv(CountOdd,
// max 3), "t.even" FirstEven, and the group-level step "t.step" (a reversal).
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
    RegisterModule(NewModuleGroupInfo(
                       "t.step", 10, [] { return std::make_unique<FilterSortReverse>(); }, d),
                   {codes::GameId{4}});
  });
}

}  // namespace kelto::filter::testing
