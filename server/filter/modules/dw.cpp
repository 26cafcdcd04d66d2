/*
 * Counts how many rows of a tick table a code hits, and reads, prints and checks the parameters
 * that hold the ticks. BeforeExecute fills the record, insists on the module's row count and only
 * then builds the table that the value functions read. FHitDw looks up each number in the row of
 * its own position; the other value functions sort the numbers into classes first and look up the
 * size of each class.
 */
#include "filter/modules/dw.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "lib/error.h"
#include "lib/lists.h"

namespace kelto::filter::modules {

namespace {

// Class of a byte: index 0 big, 1 middle, 2 small, 3 none (a value no position holds).
constexpr uint8_t kNone = 3;

// The bounds are tried from the top down: with (3, 7, 10), 10 is none, 7 big, 3 middle and 2
// small.
constexpr std::array<uint8_t, 256> MakeClasses(uint8_t middle_from, uint8_t big_from, uint8_t end) {
  std::array<uint8_t, 256> t{};
  for (int v = 0; v < 256; ++v) {
    t[v] = v >= end ? kNone : v >= big_from ? 0 : v >= middle_from ? 1 : 2;
  }
  return t;
}

constexpr std::array<uint8_t, 256> kDigitClass = MakeClasses(3, 7, 10);
constexpr std::array<uint8_t, 256> kSeventhClass = MakeClasses(5, 10, 15);

// The road (number mod 3) of a byte; 3 for numbers of 100 or more, which have none.
constexpr std::array<uint8_t, 256> MakeRoads() {
  std::array<uint8_t, 256> t{};
  for (int v = 0; v < 256; ++v) t[v] = v < 100 ? v % 3 : 3;
  return t;
}

constexpr std::array<uint8_t, 256> kRoad = MakeRoads();

// counts[3] holds the numbers without a class and is left out, so they hit no row.
int64_t CountedRows(const uint8_t (&counts)[4], const HitTable& hit) {
  return static_cast<int64_t>(hit.At(0, counts[0])) + hit.At(1, counts[1]) + hit.At(2, counts[2]);
}

}  // namespace

int64_t FHitDw(Numbers code, const HitTable& hit) {
  size_t n = std::min(code.size(), hit.rows());
  int64_t rows = 0;
  for (size_t i = 0; i < n; ++i) rows += hit.At(i, code[i]) ? 1 : 0;
  return rows;
}

int64_t FHit012Lu(Numbers code, const HitTable& hit) {
  uint8_t counts[4] = {};
  for (uint8_t v : code) ++counts[kRoad[v]];
  return CountedRows(counts, hit);
}

int64_t FHitDzx(Numbers code, const HitTable& hit) {
  uint8_t counts[4] = {};
  size_t n = std::min<size_t>(code.size(), 7);
  // The seventh number has its own bounds: a 7 is big in positions 1-6 but middle in position 7.
  for (size_t i = 0; i < n; ++i) ++counts[(i < 6 ? kDigitClass : kSeventhClass)[code[i]]];
  return CountedRows(counts, hit);
}

int64_t FHitDzxDigits(Numbers code, const HitTable& hit) {
  uint8_t counts[4] = {};
  for (uint8_t v : code) ++counts[kDigitClass[v]];
  return CountedRows(counts, hit);
}

void Dw::Unmarshal(const Json* p) {
  if (p == nullptr) return;
  del = ReadDelete(p);
  if (const Json* v = Member(p, "v")) value = ToIntRows(*v);
  if (const Json* r = Member(p, "r")) {
    range.Unmarshal(r);
  } else {
    // Ticks in two rows give 2~2, so both must be hit; no tick at all gives 0~0.
    int64_t ticked = std::count_if(value.begin(), value.end(),
                                   [](const std::vector<int64_t>& row) { return !row.empty(); });
    range.Update(ticked, ticked);
  }
}

std::string Dw::String() const {
  std::string rows;
  for (size_t i = 0; i < value.size(); ++i) {
    if (i > 0) rows += ',';
    rows += value[i].empty() ? std::string("*") : JoinInts(value[i], " ");
  }
  return TextForm(del, rows + "|" + range.String());
}

void Dw::MakeHit(size_t rows, size_t col) {
  hit = HitTable(rows);
  for (size_t i = 0; i < value.size() && i < rows; ++i) {
    for (int64_t k : value[i]) {
      // This must come before the cast to a byte, which would turn 256 into column 0 and -1 into
      // column 255.
      if (k < 0 || static_cast<uint64_t>(k) >= col || k >= int64_t{HitTable::kColumns}) {
        throw Error("无效参数设置");
      }
      hit.Set(i, static_cast<uint8_t>(k));
    }
  }
}

void FilterDw::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  // Unmarshal leaves a member alone when its key is missing, so it has to start from an empty
  // record.
  limit_ = Dw();
  limit_.Unmarshal(P());
  // MakeHit would skip surplus rows and leave missing ones empty without an error, so the row
  // count is checked first.
  if (limit_.value.size() != row_) {
    throw Error(fmt::format("参数个数有误:{}", limit_.String()));
  }
  limit_.MakeHit(row_, col_);
}

}  // namespace kelto::filter::modules
