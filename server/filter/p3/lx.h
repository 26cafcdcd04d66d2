#pragma once

// The condition "hmlx" that keeps or deletes the 3-digit codes of chosen number types
// (features/p3/lx.h).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "features/p3/lx.h"
#include "filter/pattern.h"

namespace kelto::filter::p3 {

using features::p3::LxTest;

// The four type groups of "hmlx", tests in type order.
struct CodeLx {
  std::vector<std::vector<LxTest>> F;

  static CodeLx Standard();
  // Whether a test of `group` listed in `values` holds (indices must be valid).
  bool Ds(Numbers code, size_t group, const std::vector<int64_t>& values) const;
  // The first test of the group that holds and true; (−1, false) when none does.
  std::pair<int64_t, bool> DsValue(Numbers code, size_t group) const;
  // A compound code counts as matching.
  bool Fs(codes::CodeView, size_t, const std::vector<int64_t>&) const { return true; }
};

// Parameters of "hmlx", wire {"z": {"i", "t"}, "v": [type indices], "t": [type titles], "d"}.
struct LxConfig {
  struct Zone {
    int64_t index = 0;
    std::string title;
  };
  Zone zone;
  std::vector<int64_t> value;
  std::vector<std::string> title;
  bool del = false;

  // A null "p" leaves the record empty. Throws "无效参数设置" when "z" is missing or "v" or "t"
  // is missing or not an array, and the reader's error for an element of the wrong kind.
  void Unmarshal(const Json* p);
  bool Valid() const { return !value.empty(); }
  // "保留|基本类型|ABB,ABA": the group title, then the titles of the chosen types.
  std::string String() const;
};
static_assert(ParamRecord<LxConfig>);

// "hmlx". Execute reads only what BeforeExecute prepared.
class FilterCodeLx : public Params {
 public:
  FilterCodeLx() : F_(CodeLx::Standard()) {}

  // Throws the reader's errors and "无效参数设置" for a group outside 0-3 or a type index
  // outside its group.
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  bool Execute(codes::CodeView code) override;
  bool ExecuteFs(codes::CodeView) override { return !limit_.del; }
  void ExecuteMulti(codes::FCode&) override {}
  void Select(const Batch& batch, Selection& sel) override;
  // "v" the title of the code's first type in the group; absent when it has none or the
  // titles do not reach it.
  DebugResult Debug(codes::CodeView code) override;

  bool Keep(Numbers code) const {
    const uint16_t bits = TypeBits(code);
    return ((bits & chosen_) != 0) != limit_.del;
  }

 private:
  // One bit per test of the group that holds.
  uint16_t TypeBits(Numbers code) const;

  LxConfig limit_;
  CodeLx F_;
  size_t group_ = 0;
  uint16_t chosen_ = 0;
};

}  // namespace kelto::filter::p3
