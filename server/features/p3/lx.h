#pragma once

// Number types of a straight 3-digit code (three digits, hundreds first: a b c) in four
// families, the index and text functions the 3-digit charts read, and the condition "hmlx"
// that keeps or deletes the codes of chosen types. Two digits are cyclic neighbours when they
// differ by 1 or are 0 and 9. Every test is pure, sorts into a stack copy when it needs the
// sorted digits and allocates nothing; any task may call them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "filter/numbers.h"
#include "filter/pattern.h"

namespace kelto::filter::p3 {

using LxTest = bool (*)(Numbers code);

// Group 0 基本类型.
bool IsABB(Numbers c);  // a ≠ b, b = c
bool IsABA(Numbers c);  // a ≠ b, a = c
bool IsBBA(Numbers c);  // a = b, b ≠ c
bool IsAAA(Numbers c);
bool IsABC(Numbers c);
// Group 1 连号类型.
bool IsSeq3(Numbers c);     // rising or falling by one in code order, 890/901 and 098/109 too
bool IsSeq3Not(Numbers c);  // IsSeq but not IsSeq3
bool IsSeq2Z3(Numbers c);   // exactly two digits equal and IsSeq2
bool IsSeq01(Numbers c);    // a, b neighbours, all differ, not IsSeq
bool IsSeq02(Numbers c);
bool IsSeq12(Numbers c);
bool IsSeqN(Numbers c);  // no two digits are cyclic neighbours
// Group 2 升降组合.
bool IsSx(Numbers c);  // a < b < c
bool IsJx(Numbers c);  // a > b > c
bool IsTx(Numbers c);  // a < b > c
bool IsAx(Numbers c);  // a > b < c
bool IsBz(Numbers c);  // a = b = c
bool IsOther(Numbers c);
// Group 3 组选.
bool IsZu3(Numbers c);  // ascending group-three: a = b < c or a < b = c
bool IsZu6(Numbers c);  // a < b < c
// Three digits consecutive in any order (the sorted digits 0 8 9 and 0 1 9 count).
bool IsSeq(Numbers c);
// Some two positions hold cyclic neighbours and IsSeq does not hold.
bool IsSeq2(Numbers c);

// The type index within groups 0, 1 (6 when none of the first six holds) and 2.
int64_t JbLx(Numbers c);
int64_t LhLx(Numbers c);
int64_t OtLx(Numbers c);
// 100a + 10b + c.
int64_t Index(Numbers c);
// The consecutive digits of the sorted code, without the 9-0 wrap: 125 "12", 145 "45",
// 321 "123", 135 "".
std::string SeqText(Numbers c);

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
