/*
 * Lists the sets of different digits, turns a list of texts into a table of marks, and scores
 * drawn values against all the sets in one pass. Constructing a GroupHit makes the codec and
 * stores the texts but reads none of them; the first Init, Mark or Clear runs Build behind the
 * once flag. Build fills one column per value, and Clear adds the columns of the drawn values and
 * zeroes the hits whose sum is in range.
 */
#include "omit/group.h"

#include <algorithm>
#include <array>

#include "codec/p5/p5.h"
#include "lib/error.h"
#include "lib/stdlog.h"

namespace kelto::omit {
namespace {

// Appends every set of `left` more digits above `from` to `prefix`, in lexicographic order.
void AddSets(std::string& prefix, int from, int left, std::vector<std::string>& out) {
  if (left == 0) {
    out.push_back(prefix);
    return;
  }
  // The bound leaves enough larger digits for the rest: with left = 2, d stops at 8 so that 9 can
  // still follow.
  for (int d = from; d <= 10 - left; ++d) {
    prefix.push_back(static_cast<char>('0' + d));
    AddSets(prefix, d + 1, left - 1, out);
    prefix.pop_back();
  }
}

// Clear scores sets in groups of kLanes, a fixed count the compiler turns into vector code.
constexpr size_t kLanes = 16;

}  // namespace

const std::vector<std::string>& DigitSets(int n) {
  // Entry 0 is never filled, so it doubles as the empty answer for any n outside 1 … 10.
  static const std::array<std::vector<std::string>, 11> sets = [] {
    std::array<std::vector<std::string>, 11> all;
    for (int k = 1; k <= 10; ++k) {
      std::string prefix;
      AddSets(prefix, 0, k, all[k]);
    }
    return all;
  }();
  return n >= 1 && n <= 10 ? sets[n] : sets[0];
}

std::shared_ptr<const codes::Code> DigitsCodec(uint8_t n) {
  if (n == 0 || 2 * size_t{n} > codes::ByteBuffer::kMaxLen) return nullptr;
  return std::make_shared<codec::p5::Codec>(n);
}

template <size_t W>
MarkTable<W>::MarkTable(std::vector<std::string> texts, std::shared_ptr<const codes::Code> codec,
                        Marks marks, OnReject on_reject)
    : texts_(std::move(texts)), codec_(std::move(codec)), marks_(marks), on_reject_(on_reject) {}

template <size_t W>
void MarkTable<W>::Init() const {
  std::call_once(once_, [this] { Build(); });
}

template <size_t W>
void MarkTable<W>::Build() const {
  const size_t n = texts_.size();
  // Zeroed before any text is read, so rows that are refused or never reached score 0.
  marks_of_.assign(W * n, 0);
  if (!codec_) return;
  for (size_t i = 0; i < n; ++i) {
    codes::ByteBuffer code;
    try {
      code = codec_->NewDs(texts_[i]);
    } catch (const Error& e) {
      // A creator's list is fixed data; a bad entry is a programming slip, not a user error.
      StdLog().warn("omission sets: text {} of {} refused ({})", i, n, e.what());
      if (on_reject_ == OnReject::kStop) break;
      continue;
    }
    for (size_t k = 0; k < code.Len(); ++k) {
      const uint8_t v = code[k];
      // There is no column for such a value; its index would fall past the end of marks_of_.
      if (v >= W) continue;
      uint8_t& m = marks_of_[v * n + i];
      if (marks_ == Marks::kPresence) {
        m = 1;
      } else if (m < UINT8_MAX) {
        ++m;
      }
    }
  }
  builds_.fetch_add(1);
}

template <size_t W>
uint8_t MarkTable<W>::Mark(size_t set, size_t value) const {
  Init();
  if (set >= texts_.size() || value >= W) return 0;
  return marks_of_[value * texts_.size() + set];
}

template <size_t W>
void MarkTable<W>::Clear(std::span<const uint8_t> values, int lo, int hi, int* hits) const {
  Init();
  // An empty range must leave here: lo = 5, hi = 4 would wrap width to the largest uint32_t and
  // clear every set.
  if (lo > hi) return;
  for (uint8_t v : values) {
    // Checked before any hit is written, so one foreign value leaves the whole buffer untouched.
    if (v >= W) return;
  }
  const size_t n = texts_.size();
  const uint8_t* marks = marks_of_.data();
  // lo <= score <= hi as one unsigned comparison.
  const uint32_t low = static_cast<uint32_t>(lo);
  // For 2 … 3 the width is 1: score 3 gives 1 and clears, score 1 wraps to 4294967295 and does
  // not.
  const uint32_t width = static_cast<uint32_t>(hi) - low;
  size_t i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    std::array<uint32_t, kLanes> score{};
    for (uint8_t v : values) {
      const uint8_t* column = marks + v * n + i;
      for (size_t j = 0; j < kLanes; ++j) score[j] += column[j];
    }
    for (size_t j = 0; j < kLanes; ++j) hits[i + j] = score[j] - low <= width ? 0 : hits[i + j];
  }
  // The sets left after the full blocks: of 45, the blocks take 0 … 31 and this loop 32 … 44.
  for (; i < n; ++i) {
    uint32_t score = 0;
    for (uint8_t v : values) score += marks[v * n + i];
    if (score - low <= width) hits[i] = 0;
  }
}

template <size_t W>
GroupHit<W>::GroupHit(uint8_t n, int64_t num, std::vector<std::string> code, double space,
                      Marks marks, OnReject on_reject)
    : n_(n), num_(num), space_(space), table_(std::move(code), DigitsCodec(n), marks, on_reject) {}

template class MarkTable<10>;
template class MarkTable<15>;
template class GroupHit<10>;
template class GroupHit<15>;

}  // namespace kelto::omit
