#pragma once

// Statistics of codes and values: hit statistics of a code against a set, run grouping of value
// lists, the summaries Stats and Statistics. Pure functions that keep no state; safe from any
// thread.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "codes/buffer.h"
#include "codes/fcode.h"
#include "lib/json.h"

namespace kelto::features {

// Hit values are the codec's BinHit values (main-zone hits + 256 × second-zone hits); tables
// indexed by hit value cover 0 to 519. A hit value outside that range is not counted.
constexpr size_t kHitValues = 520;
using HitTable = std::array<int64_t, kHitValues>;

// Each walks the set's codes in list order, marked ones included. A code in decimal form counts
// in its bitmask form (the codec's ToBin of a copy; the set is not changed), as `code` must be.
// The hit value of the code against each code of the set, in set order.
std::vector<int64_t> FBinHitArray(codes::CodeView code, const codes::FCode& set);
// How many codes of the set have each hit value.
HitTable FBinHitCount(codes::CodeView code, const codes::FCode& set);
// The highest hit value above 0 that a code of the set reaches; 0 when none does.
int FBinHitMax(codes::CodeView code, const codes::FCode& set);
// How many codes reach FBinHitMax; 0 when no code reaches a hit value above 0.
int64_t FBinHitMaxCount(codes::CodeView code, const codes::FCode& set);
// The hit value shared by the most codes, the smallest among equal counts; 0 for an empty set.
int FBinHitTop(codes::CodeView code, const codes::FCode& set);
// The same with the codec's BinHitBy over the flagged positions.
std::vector<int64_t> FBinHitArrayBy(codes::CodeView code, const codes::FCode& set,
                                    std::span<const bool> positions);
HitTable FBinHitCountBy(codes::CodeView code, const codes::FCode& set,
                        std::span<const bool> positions);
int FBinHitMaxBy(codes::CodeView code, const codes::FCode& set, std::span<const bool> positions);
int64_t FBinHitMaxCountBy(codes::CodeView code, const codes::FCode& set,
                          std::span<const bool> positions);
int FBinHitTopBy(codes::CodeView code, const codes::FCode& set, std::span<const bool> positions);

// Runs of equal adjacent values: 2, 2, 0, 2 gives values 2, 0, 2 and lengths 2, 1, 1. An empty
// list gives two empty lists.
struct HitGroup {
  std::vector<int64_t> value;
  std::vector<int64_t> length;
};
HitGroup FHitGroup(std::span<const int64_t> values);
// Entry v: the longest run of adjacent values equal to v (values 0 to 15; others are skipped).
std::array<int64_t, 16> FHitGroupMax(std::span<const int64_t> values);

// Summary of a list of integers (0 upward), JSON {"c","a","t","n","x","v","h"}.
struct Stats {
  struct Value {
    int64_t value = 0;  // "v"
    int64_t count = 0;  // "c"
  };
  int64_t count = 0;
  double average = 0;
  int64_t top = 0;
  int64_t min = 0;
  int64_t max = 0;
  // Distinct values, larger (v mod 256) + (v div 256) first; equal totals in order of first
  // occurrence.
  std::vector<Value> value;
  // max + 1 counts; entry v is how often v occurs (negative values are not counted here;
  // none at all when max is 2^20 or more).
  std::vector<int64_t> hit;

  // Fills the record; an empty list sets count 0 and leaves the rest.
  void Calc(std::span<const int64_t> values);
  Json ToJson() const;
};

// Summary of a series of reals, JSON {"s","m","sd","se","v","q"}.
struct Statistics {
  double sum = 0;
  double mean = 0;
  double std_dev = 0;
  double std_err = 0;  // std_dev / √n
  double variance = 0;
  // At 0, 0.1, … 1; from a reservoir sample of 1,000 beyond 1,000 values (the ends always
  // from all values); not-a-number without values.
  std::array<double, 11> quantiles{};

  // Fills the record; fields a step does not reach (mean for no values, the spread for fewer
  // than two) keep their values.
  void Update(std::span<const double> values);
  Json ToJson() const;
};

// The sample variance: the sum of (x − mean)² over count − 1.
double Variance(std::span<const double> values, double mean);

}  // namespace kelto::features
