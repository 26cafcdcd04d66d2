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
  for (int d = from; d <= 10 - left; ++d) {
    prefix.push_back(static_cast<char>('0' + d));
    AddSets(prefix, d + 1, left - 1, out);
    prefix.pop_back();
  }
}

// The scores of K values (the common counts): one pass over the sets, reading the K columns.
// Sets go in groups of kLanes, a fixed count the compiler turns into vector code.
constexpr size_t kLanes = 16;

template <size_t K>
void ClearScored(const uint8_t* marks, size_t n, const uint8_t* values, int lo, int hi,
                 int* __restrict hits) {
  if (lo > hi) return;
  std::array<const uint8_t* __restrict, K> column;
  for (size_t k = 0; k < K; ++k) column[k] = marks + values[k] * n;
  const uint32_t low = static_cast<uint32_t>(lo);
  const uint32_t width = static_cast<uint32_t>(hi) - low;
  size_t i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    std::array<uint32_t, kLanes> score{};
    for (size_t k = 0; k < K; ++k) {
      for (size_t j = 0; j < kLanes; ++j) score[j] += column[k][i + j];
    }
    // lo <= score <= hi as one unsigned comparison.
    for (size_t j = 0; j < kLanes; ++j) hits[i + j] = score[j] - low <= width ? 0 : hits[i + j];
  }
  for (; i < n; ++i) {
    uint32_t score = 0;
    for (size_t k = 0; k < K; ++k) score += column[k][i];
    if (score - low <= width) hits[i] = 0;
  }
}

// More values are summed over blocks of sets in a small local array, which keeps Clear free of
// allocation whatever the number of sets.
constexpr size_t kBlock = 256;

}  // namespace

const std::vector<std::string>& DigitSets(int n) {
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
  for (uint8_t v : values) {
    if (v >= W) return;
  }
  const size_t n = texts_.size();
  const uint8_t* marks = marks_of_.data();
  switch (values.size()) {
    case 1:
      return ClearScored<1>(marks, n, values.data(), lo, hi, hits);
    case 2:
      return ClearScored<2>(marks, n, values.data(), lo, hi, hits);
    case 3:
      return ClearScored<3>(marks, n, values.data(), lo, hi, hits);
    case 4:
      return ClearScored<4>(marks, n, values.data(), lo, hi, hits);
    case 5:
      return ClearScored<5>(marks, n, values.data(), lo, hi, hits);
    case 6:
      return ClearScored<6>(marks, n, values.data(), lo, hi, hits);
    default:
      break;
  }
  std::array<int32_t, kBlock> score;
  for (size_t begin = 0; begin < n; begin += kBlock) {
    const size_t len = std::min(kBlock, n - begin);
    std::fill_n(score.begin(), len, 0);
    for (uint8_t v : values) {
      const uint8_t* column = marks + v * n + begin;
      for (size_t i = 0; i < len; ++i) score[i] += column[i];
    }
    for (size_t i = 0; i < len; ++i) {
      if (score[i] >= lo && score[i] <= hi) hits[begin + i] = 0;
    }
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
