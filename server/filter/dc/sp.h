#pragma once

// The SP conditions of the single-match plays (sph "SP和值", spj "SP乘积", jj "SP奖金"): a
// measure of a code's SPs, taken from the request's SP table "sp" (three numbers per match in
// ticket order: the SP of outcome 3, of 1 and of 0), tested against a real range.
//
// Parameters "p": {"v": {"n", "x"}, "d": true to remove the codes in range}.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "filter/dc/source.h"
#include "filter/kinds.h"
#include "lib/range.h"

namespace kelto::filter::dc {

// SPs of the played entries: entry i with outcome o (0-3) takes sp[4i + o]; entries 254 and
// 255 are skipped. The caller makes sure every played entry has its row.
using SpFn = double (*)(std::span<const uint8_t> code, const double* sp);

// Sum of the SPs (0 without a played entry).
double SpSum(std::span<const uint8_t> code, const double* sp);
// Product of the SPs (1 without a played entry).
double SpProduct(std::span<const uint8_t> code, const double* sp);
// The prize of one unit: A = trunc(SpProduct × 1.3 × 100 + 0.45) / 100, and 2 when A is below
// 2.
double SpAward(std::span<const uint8_t> code, const double* sp);
// The prize of a product, as SpAward: never below 2, and never smaller for a larger product.
double Award(double product);

// The SP table of the request's "sp", 4 per match indexed by outcome; "无效SP: %s" with the
// reader's reason ("无效数据" when missing or empty).
std::vector<double> SpTable(const Json* sp);
// The ticket of the request's "co"; none for a missing text or one the bet scanner refuses.
std::optional<Ticket> RequestTicket(const Json* params);

// Thread-safe for the workers of a parallel group: Execute and Select only read what
// BeforeExecute prepared.
class FilterSP : public SingleCodeKind {
 public:
  explicit FilterSP(SpFn f) : f_(f) {}
  // Reads "sp" ("无效SP: %s" with the reader's reason, "无效数据" when missing), "v" and "d".
  // A ticket "co" of the request with more matches than the table has rows is refused with
  // "无效SP数据": its codes would meet played entries without an SP.
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  // In range (minimum ≤ value ≤ maximum + 1e-8) XOR "d". A code with a played entry past the
  // table fails whatever "d" says.
  bool Execute(codes::CodeView code) override;
  void Select(const Batch& batch, Selection& sel) override;
  // {"m", "i", "v": the value, "f": "保留|%f~%f" (or "滤除|…"), "r": the verdict}.
  DebugResult Debug(codes::CodeView code) override;

 private:
  // Whether every played entry of the code is an outcome 0-3 with its SP row.
  bool Covered(std::span<const uint8_t> code) const;
  bool Keep(std::span<const uint8_t> code) const;

  SpFn f_;
  RangeDoubleAdv limit_;
  std::vector<double> sp_;  // 4 per match, indexed by outcome
  size_t rows_ = 0;
};

}  // namespace kelto::filter::dc
