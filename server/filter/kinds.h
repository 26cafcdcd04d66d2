#pragma once

// The ready condition module kinds. A game's condition module is a constructor that makes one
// kind and fills in its value function (and, for two kinds, the largest value it can give).
//
// Single-code kinds judge one code at a time and sit inside a group; at the top level of a
// tree they do nothing. Whole-set kinds reshape the whole set in one step at the top level;
// inside a group they reject every code, and their check report says they cannot check.
//
// Thread-safety: Execute, ExecuteFs and Select only read what BeforeExecute prepared, so the
// workers of a parallel group run may call them at once. Value functions must be pure.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "features/numbers.h"
#include "filter/module.h"
#include "lib/range.h"

namespace kelto::filter {

// The numbers (bytes) of one code, as the feature functions read them.
using features::Numbers;

// Value functions over the numbers (bytes) of one code.
using IntFn = std::function<int64_t(std::span<const uint8_t>)>;
using RealFn = std::function<double(std::span<const uint8_t>)>;
// Writes the code's values into `out` (cleared by the caller), so a run allocates per batch,
// not per code.
using IntsFn = std::function<void(std::span<const uint8_t>, std::vector<int64_t>& out)>;

// The report fields every kind starts with: "m" the method, "i" the node's info when present.
Json ReportHead(const Condition* node);

// Base of the kinds that judge one code at a time: compound codes fail and there is no
// whole-set step (a kind that adds one says so in Step as well).
class SingleCodeKind : public Params {
 public:
  bool ExecuteFs(codes::CodeView) override { return false; }
  void ExecuteMulti(codes::FCode&) override {}
  SetStep Step() const override { return SetStep::kNone; }
};

// Passes codes whose value lies in the range read from "p" ({"n","x"}).
class FilterInt : public SingleCodeKind {
 public:
  explicit FilterInt(IntFn f) : f_(std::move(f)) {}
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  bool Execute(codes::CodeView code) override;
  void Select(const Batch& batch, Selection& sel) override;
  // "v" the value, "f" "%d~%d".
  DebugResult Debug(codes::CodeView code) override;

 private:
  IntFn f_;
  Range limit_;
};

// Passes codes whose value v has min <= v <= max + 0.00000001; not-a-number fails.
class FilterFloat64 : public SingleCodeKind {
 public:
  explicit FilterFloat64(RealFn f) : f_(std::move(f)) {}
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  bool Execute(codes::CodeView code) override;
  void Select(const Batch& batch, Selection& sel) override;
  DebugResult Debug(codes::CodeView code) override;

 private:
  RealFn f_;
  RangeDouble limit_;
};

// How a value-set kind treats a chosen value outside its table.
enum class Outside { kRefuse, kNotChosen };

// Passes codes whose value is listed in "p" (a RangeAdv), inverted by "d". The flag table has
// max(`max` + 1, 10) entries; a listed value outside it is refused with "无效参数设置" (or,
// with Outside::kNotChosen, left unchosen), a computed value outside it counts as not listed.
class FilterIntAdv : public SingleCodeKind {
 public:
  FilterIntAdv(IntFn f, int64_t max, Outside outside = Outside::kRefuse)
      : f_(std::move(f)), max_(max), outside_(outside) {}
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  bool Execute(codes::CodeView code) override;
  void Select(const Batch& batch, Selection& sel) override;
  DebugResult Debug(codes::CodeView code) override;

 private:
  IntFn f_;
  int64_t max_;
  Outside outside_;
  RangeAdv limit_;
};

// Passes codes whose value lies in the range of "p" (a RangeIntAdv), inverted by "d".
class FilterIntKeep : public SingleCodeKind {
 public:
  explicit FilterIntKeep(IntFn f) : f_(std::move(f)) {}
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  bool Execute(codes::CodeView code) override;
  void Select(const Batch& batch, Selection& sel) override;
  // Also "r" the verdict.
  DebugResult Debug(codes::CodeView code) override;

 private:
  IntFn f_;
  RangeIntAdv limit_;
};

// Passes codes of which at least one value is listed, inverted by "d"; table as FilterIntAdv.
class FilterIntInAdv : public SingleCodeKind {
 public:
  FilterIntInAdv(IntsFn f, int64_t max, Outside outside = Outside::kRefuse)
      : f_(std::move(f)), max_(max), outside_(outside) {}
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  bool Execute(codes::CodeView code) override;
  void Select(const Batch& batch, Selection& sel) override;
  // "v" the values joined by ",", "f", "r".
  DebugResult Debug(codes::CodeView code) override;
  // True when any of the values is listed.
  bool In(std::span<const int64_t> values) const;

 private:
  IntsFn f_;
  int64_t max_;
  Outside outside_;
  RangeAdv limit_;
};

// Base of the whole-set kinds: rejects every single code; its report is "💡 不支持校验" and
// counts as passed.
class FilterVoid : public Params {
 public:
  void BeforeExecute(std::unique_ptr<Condition> node) override { Bind(std::move(node)); }
  bool Execute(codes::CodeView) override { return false; }
  bool ExecuteFs(codes::CodeView) override { return false; }
  void Select(const Batch&, Selection& sel) override { sel.Clear(); }
  DebugResult Debug(codes::CodeView code) override;
};

// Keeps "n" codes picked at random (seed from "rs", "i" and the request's issue), in their
// order. A missing, unreadable or negative "n" is refused with "选取注数有误".
class FilterRandom : public FilterVoid {
 public:
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  void ExecuteMulti(codes::FCode& set) override;

 private:
  int64_t rs_ = 0;
  int64_t num_ = 0;
};

// Keeps the codes at positions "n" to "x" (from 1, in the set's order).
class FilterSimpleSelect : public FilterVoid {
 public:
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  void ExecuteMulti(codes::FCode& set) override;

 private:
  Range range_;
};

class FilterSortAsc : public FilterVoid {
 public:
  void ExecuteMulti(codes::FCode& set) override;
};

class FilterSortDesc : public FilterVoid {
 public:
  void ExecuteMulti(codes::FCode& set) override;
};

class FilterSortReverse : public FilterVoid {
 public:
  void ExecuteMulti(codes::FCode& set) override;
};

// Shuffles the set with the seed of "rs", "i" and the issue.
class FilterSortRandom : public FilterVoid {
 public:
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  void ExecuteMulti(codes::FCode& set) override;

 private:
  int64_t rs_ = 0;
};

// The catalogue entry of the blank group; never built by a run (an empty module id always
// gives a group). Rejects everything and reports nothing.
class FilterEmpty : public Params {
 public:
  void BeforeExecute(std::unique_ptr<Condition> node) override { Bind(std::move(node)); }
  bool Execute(codes::CodeView) override { return false; }
  bool ExecuteFs(codes::CodeView) override { return false; }
  void ExecuteMulti(codes::FCode&) override {}
  SetStep Step() const override { return SetStep::kNone; }
  DebugResult Debug(codes::CodeView) override { return {}; }
};

// The seed of the random kinds: "rs" of p, XOR the 32-bit FNV-1 hash of the text "i" of p
// when it is not empty, else XOR the issue when it is above 0.
int64_t RandomSeed(const Json* p, int64_t issue);
// 32-bit FNV-1 (multiply, then XOR each byte).
uint32_t Fnv1(std::string_view bytes);

// The seeded generator of the random kinds: deterministic for a 64-bit seed on every build.
// Not thread-safe.
class SeededRandom {
 public:
  explicit SeededRandom(int64_t seed);
  // Uniform in 0 … n − 1 (n > 0).
  uint64_t Below(uint64_t n);
  // Fisher–Yates from the last position down, each swapped with one drawn from 0 up to itself.
  template <class Swap>
  void Shuffle(size_t n, Swap&& swap) {
    for (size_t i = n; i-- > 1;) swap(i, static_cast<size_t>(Below(i + 1)));
  }

 private:
  uint64_t Next();
  uint64_t s_[4];
};

}  // namespace kelto::filter
