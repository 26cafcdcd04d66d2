#pragma once

// Group categories over lists of digit sets, shared by the digit games: each listed text ("01",
// "0123", "001") becomes one row of W marks, one per value 0 … W − 1, built once on first use;
// the score of a set for a drawn code is the sum of the marks of the code's values, each value
// counted as often as the code holds it. A category clears the class of every set whose score
// lies in its range (3 of 3 digits, 2 or more, 4 of 4 …).

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "codes/code.h"
#include "omit/hit.h"

namespace kelto::omit {

// The sets of n different digits (1 ≤ n ≤ 10), each written as its digits ascending run
// together, the sets in lexicographic order: "0" … "9"; "01", "02" … "89"; …; "0123456789".
// Empty for any other n. Built once; safe from any task.
const std::vector<std::string>& DigitSets(int n);

// How a listed text marks a value: 1 when the text holds it (kPresence), or the number of
// times the text holds it (kCount: "001" gives 0 the mark 2).
enum class Marks : uint8_t { kPresence, kCount };
// What a text that the codec refuses does to the table: its own row stays empty (kEmptyRow), or
// its row and every later row stay empty (kStop). Either way set i keeps class i and is merely
// never marked; each refusal is logged.
enum class OnReject : uint8_t { kEmptyRow, kStop };

// The marks of a list of texts, read with a codec (one code per text) on first use.
//
// Thread-safety: the build runs once under a run-once guard (concurrent first callers wait for
// it); afterwards the table is only read, so every operation is safe from any task.
template <size_t W>
class MarkTable {
 public:
  // A null codec reads no text: every row stays empty.
  MarkTable(std::vector<std::string> texts, std::shared_ptr<const codes::Code> codec, Marks marks,
            OnReject on_reject);
  MarkTable(const MarkTable&) = delete;
  MarkTable& operator=(const MarkTable&) = delete;

  size_t size() const { return texts_.size(); }
  const std::vector<std::string>& texts() const { return texts_; }

  void Init() const;
  // The mark of a value in set i (0 outside the table).
  uint8_t Mark(size_t set, size_t value) const;
  // Sets hits[i] to 0 for every set i whose score over `values` lies in lo … hi; `hits` has
  // size() entries. Values of W or more mark nothing: the code is none of the game's.
  void Clear(std::span<const uint8_t> values, int lo, int hi, int* hits) const;
  // How often the table was built (1 after the first use, for tests).
  int builds() const { return builds_.load(); }

 private:
  void Build() const;

  const std::vector<std::string> texts_;
  const std::shared_ptr<const codes::Code> codec_;
  const Marks marks_;
  const OnReject on_reject_;
  mutable std::once_flag once_;
  // Column v holds the marks of value v for every set, so a score is a sum of contiguous
  // columns: marks_of_[v * size() + i].
  mutable std::vector<uint8_t> marks_of_;
  mutable std::atomic<int> builds_{0};
};

extern template class MarkTable<10>;
extern template class MarkTable<15>;

// The base of the N-digit set categories: `code` the sets (one class each, so Len() is their
// number), read with the 5-digit codec for codes of N digits; `num` the count reported for every
// class and Cycle(i) = space / num, `space` being the number of the game's codes (1,000;
// 100,000; 15,000,000). W is the number of values a position of the game can hold (10, or 15
// for the 7-star game's last position). Thread-safety as MarkTable.
template <size_t W>
class GroupHit : public Hit {
 public:
  GroupHit(const GroupHit&) = delete;
  GroupHit& operator=(const GroupHit&) = delete;

  uint8_t N() const { return n_; }
  int64_t num() const { return num_; }
  const std::vector<std::string>& code() const { return table_.texts(); }

  size_t Len() const override { return table_.size(); }
  int64_t Num(size_t) const override { return num_; }
  double Cycle(size_t) const override { return space_ / static_cast<double>(num_); }
  void Init() const { table_.Init(); }
  int builds() const { return table_.builds(); }

 protected:
  GroupHit(uint8_t n, int64_t num, std::vector<std::string> code, double space, Marks marks,
           OnReject on_reject = OnReject::kEmptyRow);

  const MarkTable<W>& table() const { return table_; }
  // A buffer of Len() entries with the sets whose score over `values` lies in lo … hi cleared.
  OmitBuffer Scored(std::span<const uint8_t> values, int lo, int hi) const {
    OmitBuffer b = GetOmitBuffer(Len());
    table_.Clear(values, lo, hi, b.data());
    return b;
  }

 private:
  const uint8_t n_;
  const int64_t num_;
  const double space_;
  const MarkTable<W> table_;
};

extern template class GroupHit<10>;
extern template class GroupHit<15>;

// The 5-digit codec for texts of exactly n digits; null when no codec can have n positions
// (0, or more than fit a code).
std::shared_ptr<const codes::Code> DigitsCodec(uint8_t n);

}  // namespace kelto::omit
