#pragma once

// Two-digit and digit-set conditions of straight 3-digit codes (a b c, hundreds first):
// "emc" (the signed difference of a digit pair) and "s.em" (the two-digit number of a pair) as
// zone functions of the zone condition, "emzx" (the unordered digit pairs of the code) and
// "zxpp" (every digit among the chosen ones) as modules. The functions are pure and allocate
// nothing except FZx2M; the modules' Execute only reads what BeforeExecute prepared.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "features/numbers.h"
#include "filter/modules/bool_value.h"
#include "filter/pattern.h"

namespace kelto::filter::p3 {

using PairFn = int64_t (*)(Numbers code);

int64_t F01Diff(Numbers c);  // a − b
int64_t F02Diff(Numbers c);  // a − c
int64_t F12Diff(Numbers c);  // b − c
int64_t F01Em(Numbers c);    // 10a + b
int64_t F02Em(Numbers c);    // 10a + c
int64_t F12Em(Numbers c);    // 10b + c

// The zone function of "emc": "z" index i picks F[i]; the value index is the difference plus
// 9 (titles "-9" … "9"); a compound code gives 0.
class CodeEmc : public FuncZone {
 public:
  CodeEmc() : F{F01Diff, F02Diff, F12Diff} {}
  int64_t Ds(Numbers code, int64_t pair) const override {
    return F[static_cast<size_t>(pair)](code) + 9;
  }
  int64_t Fs(codes::CodeView, int64_t) const override { return 0; }
  int64_t Len() const override { return 19; }
  bool Accepts(int64_t pair) const override {
    return pair >= 0 && static_cast<uint64_t>(pair) < F.size();
  }

  std::vector<PairFn> F;
};

// The zone function of "s.em": the two-digit number of the chosen pair (titles "00" … "99").
class CodeEm : public FuncZone {
 public:
  CodeEm() : F{F01Em, F02Em, F12Em} {}
  int64_t Ds(Numbers code, int64_t pair) const override {
    return F[static_cast<size_t>(pair)](code);
  }
  int64_t Fs(codes::CodeView, int64_t) const override { return 0; }
  int64_t Len() const override { return 100; }
  bool Accepts(int64_t pair) const override {
    return pair >= 0 && static_cast<uint64_t>(pair) < F.size();
  }

  std::vector<PairFn> F;
};

// A selection over a flag table (`hit`): Ds for a straight code, Fs for a compound one.
class FuncBool {
 public:
  virtual ~FuncBool() = default;
  virtual int64_t Ds(Numbers code, const uint8_t* hit) const = 0;
  virtual int64_t Fs(codes::CodeView code, const uint8_t* hit) const = 0;
};

// 1 when one of the code's pairs 10·s0 + s1, 10·s0 + s2, 10·s1 + s2 (s sorted) is set.
class CodeEmZx final : public FuncBool {
 public:
  int64_t Ds(Numbers code, const uint8_t* hit) const override;
  int64_t Fs(codes::CodeView, const uint8_t*) const override { return 0; }
};

// 1 when every digit of the code is set.
class CodeNm final : public FuncBool {
 public:
  int64_t Ds(Numbers code, const uint8_t* hit) const override;
  int64_t Fs(codes::CodeView, const uint8_t*) const override { return 0; }
};

// The distinct pair texts of the sorted code, smaller digit first: 115 gives 11 and 15.
std::vector<std::string> FZx2M(Numbers code);

// The 55 unordered pairs x ≤ y as 10x + y, ascending, and their texts "00" … "99".
const std::array<uint8_t, 55>& PairIndex();
const std::vector<std::string>& PairTitles();

// The module of "emzx" and "zxpp": parameters {"v": booleans, "d"}; boolean i sets entry
// slot[i] of the flag table. Check node: "v" the code's pairs or digits, "f", "r" true when the
// code matched.
class FilterPickValue : public Params {
 public:
  // Throws the reader's error, "无效参数设置" for more booleans than slots and the module's
  // "…为空" text when nothing is chosen.
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  bool Execute(codes::CodeView code) override;
  bool ExecuteFs(codes::CodeView code) override;
  void ExecuteMulti(codes::FCode&) override {}
  void Select(const Batch& batch, Selection& sel) override;
  DebugResult Debug(codes::CodeView code) override;

 protected:
  FilterPickValue(const FuncBool& f, std::vector<uint8_t> positions,
                  std::vector<std::string> titles, const char* empty)
      : F(f), slots_(std::move(positions)), titles_(std::move(titles)), empty_(empty) {}
  virtual std::string Shown(Numbers code) const = 0;

  modules::BoolValue limit;
  std::array<uint8_t, 100> hit{};
  const FuncBool& F;

 private:
  bool Matched(Numbers code) const;

  std::vector<uint8_t> slots_;
  std::vector<std::string> titles_;
  const char* empty_;
};

// "emzx": at least one unordered pair of the code is chosen (55 booleans at most).
class FilterZx2mValue final : public FilterPickValue {
 public:
  FilterZx2mValue();

 private:
  std::string Shown(Numbers code) const override;
};

// "zxpp": every digit of the code is chosen (10 booleans at most).
class FilterZxNmValue final : public FilterPickValue {
 public:
  FilterZxNmValue();

 private:
  std::string Shown(Numbers code) const override;
};

}  // namespace kelto::filter::p3
