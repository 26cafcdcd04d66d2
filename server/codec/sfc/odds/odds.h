#pragma once

// The odds model of the football pools: the win, draw and loss odds of each match of a pool,
// read from text or a JSON string, printed back, and evaluated against result codes (sums,
// products and spreads of the odds of chosen results, implied probabilities, and the ranking
// of each match's three results by their odds). FORMAT.md in the folder above gives the text.
//
// A model is filled once and then only read; reading it from any number of tasks is safe, but
// it must not be loaded again while others read it.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codes/buffer.h"
#include "codes/fcode.h"
#include "lib/json.h"

namespace kelto::codec::sfc::odds {

// The odds of one match indexed by the result digit: [3] home win, [1] draw, [0] home loss;
// [2] is always 0.
using Row = std::array<double, 4>;

// One result of a match with its odds.
struct Index {
  uint8_t code = 0;
  double value = 0;
};

// The three results of one match, in rank order after Sort: entry 0 has the lowest odds.
class ByIndex {
 public:
  ByIndex() { Reset(); }

  size_t Len() const { return items_.size(); }
  bool Less(size_t i, size_t j) const { return items_[i].value < items_[j].value; }
  void Swap(size_t i, size_t j) { std::swap(items_[i], items_[j]); }
  const Index& operator[](size_t k) const { return items_[k]; }

  // Codes back to 3, 1, 0 in that order.
  void Reset();
  // Values of the entries 0, 1, 2 from the row's win, draw and loss odds.
  void UpdateSpf(const Row& row);
  // Stable by odds ascending, so equal odds keep their order.
  void Sort();

 private:
  std::array<Index, 3> items_;
};

// One result of one match (match index `id`) with its odds.
struct IndexID {
  uint8_t code = 0;
  double value = 0;
  int id = 0;
};
// Ascending by odds.
using ByIndexID = std::vector<IndexID>;

// One match (index `index`) with its three results ranked.
struct ValueID {
  int index = 0;
  ByIndex value;
};

// The matches ordered by their ranked odds (IDValue).
class ByValueID {
 public:
  std::vector<ValueID> items;

  // The match indices in order.
  std::vector<int> Index() const;
  // For each match index, its place in the order.
  std::vector<int> ID() const;
  // The first k match indices for k > 0, all for k = 0, the last −k for k < 0 (|k| is cut
  // to the number of matches).
  std::vector<int> Top(int k) const;
};

// The result digit of odds rank k (0 the lowest odds, 1 the middle, 2 the highest) of one
// match; equal odds rank in the order 3, 1, 0. A rank outside 0-2 gives 254.
uint8_t OTT(const Row& row, int k);
// The favourite: OTT(row, 0).
uint8_t One(const Row& row);
// The three results of the row ranked.
ByIndex NewIndex(const Row& row);
// Implied probabilities indexed like the odds (each 1/odds over the sum of the three 1/odds);
// all 0 when an odd is 0.
Row Probability(const Row& row);

class Spf {
 public:
  // One row per match, in pool order.
  const std::vector<Row>& B() const { return rows_; }
  size_t size() const { return rows_.size(); }

  // 3n numbers: the win, draw and loss odds of n matches. Other counts throw
  // kelto::Error("无效赔率" + the numbers joined by tabs) and leave the model as it was.
  void Load(std::span<const double> numbers);
  // ParseFloats, then Load.
  void UnmarshalText(std::string_view text);
  // A JSON string with content: UnmarshalText of it; a missing value (null pointer), an empty
  // string or any other value throws kelto::Error("无效数据").
  void Unmarshal(const Json* value);

  // Each match's win, draw and loss odds with two decimals, joined by tabs; matches joined by
  // "\n" with no final one.
  std::string MarshalText() const;
  std::string String() const { return MarshalText(); }
  // The same numbers with `sep` between them, every match ending with "\n".
  std::string Format(std::string_view sep) const;
  // The mean of all 3n odds; 0 for a model without matches.
  double Mean() const;

  // Evaluations against the bytes of a single decimal result code, one byte per match. Only
  // matches the model has rows for and bytes 0-3 count; every other byte (254, 255 and
  // anything else) is skipped.
  double Sum(std::span<const uint8_t> code) const;
  double Product(std::span<const uint8_t> code) const;
  // Only the matches whose byte equals r.
  double SumBy(std::span<const uint8_t> code, uint8_t r) const;
  double ProductBy(std::span<const uint8_t> code, uint8_t r) const;
  // Only the matches whose byte is the match's result of odds rank k.
  double SumByScm(std::span<const uint8_t> code, int k) const;
  double ProductByScm(std::span<const uint8_t> code, int k) const;
  // Row i paired with the code byte at positions[i] (a model of the chosen matches only).
  // Positions outside the code count nothing.
  double SumByIndex(std::span<const uint8_t> code, std::span<const int> positions) const;
  double SpProductByIndex(std::span<const uint8_t> code, std::span<const int> positions) const;
  // Sample standard deviation of the counted odds: NaN for one value, 0 for none.
  double StdDev(std::span<const uint8_t> code) const;
  // Sum, product, and product over the matches whose mask entry is true, walking the code's
  // Len positions; a code in bitmask form gives 0.
  double Plh(codes::CodeView code) const;
  double Plj(codes::CodeView code) const;
  double PljBy(codes::CodeView code, std::span<const bool> mask) const;

  // Ranking. The codes have one byte per match (at most the first 255 matches).
  // A single decimal code whose byte i is OTT(row i, k).
  codes::ByteBuffer Ott(int k) const;
  // As Ott(k), with 254 where the rank-k result is not r.
  codes::ByteBuffer OttBy(int k, uint8_t r) const;
  // A compound bitmask code whose byte i holds the bits of the rank-k and rank-m results.
  codes::ByteBuffer OttBin(int k, int m) const;
  // The matches ordered by their lowest odds, then the middle, then the highest.
  ByValueID IDValue() const;
  // All 3n results ascending by odds.
  ByIndexID IndexID() const;
  // Probability of every row.
  std::vector<Row> Probability() const;

 private:
  template <class Take>
  void Walk(std::span<const uint8_t> code, Take&& take) const;

  std::vector<Row> rows_;
};

// The odds of the 14-match pool: UnmarshalText, then exactly 14 matches, otherwise
// kelto::Error("无效赔率" + the text).
Spf Sfc(std::string_view text);

// Codes ordered by the product of their odds (Plj) ascending, bitmask codes first. Holds its
// own copy of the model: safe to share between tasks.
class ByPljAsc : public codes::By {
 public:
  explicit ByPljAsc(Spf odds) : odds_(std::move(odds)) {}
  bool Less(codes::CodeView a, codes::CodeView b) const override;

 private:
  Spf odds_;
};

std::shared_ptr<const codes::By> NewByPljAsc(const Spf& odds);

}  // namespace kelto::codec::sfc::odds
