#include "codes/fcode.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "codes/code_index.h"
#include "codes/comb.h"
#include "codes/rand.h"
#include "lib/error.h"

namespace kelto::codes {

namespace {

int CompareBytes(CodeView a, CodeView b) {
  uint8_t m = std::min(a.Len(), b.Len());
  int c = m == 0 ? 0 : std::memcmp(a.data(), b.data(), m);
  return c != 0 ? c : int{a.Len()} - int{b.Len()};
}

void CheckGrowth(int64_t codes) {
  if (codes > kMaxExpandCodes)
    throw Error(fmt::format("展开的号码超过{}注的上限", kMaxExpandCodes));
}

void CheckGrowth(const CodeList& list) { CheckGrowth(static_cast<int64_t>(list.size())); }

// The bets of a list of compound codes alone; empty for any other list. Throws the expansion
// limit's error before a code is made: a short ticket may stand for more bets than memory
// holds.
std::optional<int64_t> CompoundBets(const CodeList& list, const Code& codec) {
  int64_t total = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i].IsFs()) return std::nullopt;
    total =
        std::min(total + std::min(codec.Count(list[i]), kMaxExpandCodes + 1), kMaxExpandCodes + 1);
  }
  if (total > kMaxExpandCodes) CheckGrowth(total);
  return total;
}

// Compounds of fewer singles are split on the calling thread.
constexpr int64_t kParallelSplitFrom = 1 << 18;

}  // namespace

bool ByAsc::Less(CodeView a, CodeView b) const { return CompareBytes(a, b) < 0; }
bool ByDesc::Less(CodeView a, CodeView b) const { return CompareBytes(a, b) > 0; }
bool ByCount::Less(CodeView a, CodeView b) const { return codec_->Count(a) > codec_->Count(b); }

FCode::FCode(std::shared_ptr<Code> codec) : codec_(std::move(codec)) {
  KELTO_ASSERT(codec_ != nullptr);
}

void FCode::Delete(size_t i) {
  list_.SetDel(i, true);
  ++del_;
}

void FCode::Reset() {
  list_.ClearDel();
  del_ = 0;
}

void FCode::Flush() {
  if (del_ <= 0) return;
  list_.RemoveDeleted();
  del_ = 0;
}

void FCode::Remove(size_t i) { list_.Erase(i); }

void FCode::Clear() {
  list_.Clear();
  del_ = 0;
}

void FCode::Empty() { Clear(); }

void FCode::Add(std::span<const ByteBuffer> codes) {
  for (const ByteBuffer& c : codes) list_.Append(c.View());
}

FCode FCode::Clone() const {
  FCode c(codec_);
  c.list_ = list_;
  if (del_ > 0) c.list_.RemoveDeleted();
  return c;
}

FCode FCode::Copy() const {
  FCode c(codec_);
  c.list_ = list_;
  c.list_.RemoveDeleted();
  return c;
}

std::vector<FCode> FCode::SplitF(int64_t n) const {
  std::vector<FCode> pieces;
  size_t total = list_.size();
  if (total == 0) return pieces;
  size_t step = n <= 0 ? total : static_cast<size_t>(n);
  for (size_t b = 0; b < total; b += step) {
    FCode& piece = pieces.emplace_back(codec_);
    piece.list_.AppendRange(list_, b, std::min(total, b + step));
  }
  return pieces;
}

void FCode::Loop(const std::function<void(CodeView)>& fn) const {
  for (size_t i = 0; i < list_.size(); ++i) fn(list_[i]);
}

void FCode::ToBin() {
  CodeList out;
  list_.ForEach([&](size_t i, CodeView code) {
    ByteBuffer b(code);
    codec_->ToBin(b);
    // Codes of one game share their bitmask length: the first one sizes the whole list.
    if (i == 0) out.Reserve(list_.size(), b.Len());
    out.Append(b.View());
  });
  list_ = std::move(out);
}

void FCode::ToDec() {
  CodeList out;
  for (size_t i = 0; i < list_.size(); ++i) {
    ByteBuffer b(list_[i]);
    codec_->ToDec(b);
    out.Append(b.View());
  }
  list_ = std::move(out);
}

bool FCode::Less(size_t i, size_t j) const {
  static const ByAsc kAsc;
  const By& by = by_ ? *by_ : kAsc;
  return by.Less(list_[i], list_[j]);
}

void FCode::Sort(std::shared_ptr<const By> by) {
  by_ = std::move(by);
  if (dynamic_cast<const ByAsc*>(by_.get()) != nullptr) {
    list_.SortBytes(false);
  } else if (dynamic_cast<const ByDesc*>(by_.get()) != nullptr) {
    list_.SortBytes(true);
  } else {
    const By& b = *by_;
    list_.SortBy([&b](CodeView x, CodeView y) { return b.Less(x, y); });
  }
}

void FCode::Shuffle() {
  auto ns = std::chrono::system_clock::now().time_since_epoch().count();
  std::mt19937_64 gen(static_cast<uint64_t>(ns));
  for (size_t i = list_.size(); i > 1; --i) {
    std::uniform_int_distribution<size_t> pick(0, i - 1);
    list_.Swap(i - 1, pick(gen));
  }
}

bool FCode::Unique() {
  size_t n = list_.size();
  if (list_.IsSortedBytes(false) || list_.IsSortedBytes(true)) {
    // Equal codes are neighbours: the first of each run stays.
    for (size_t i = 1; i < n; ++i) {
      if (list_.Compare(i - 1, i) == 0) Delete(i);
    }
  } else {
    auto bytes_of = [this](uint64_t v) {
      return std::span<const uint8_t>(list_.Data(v), list_.Len(v));
    };
    CodeIndex<decltype(bytes_of)> seen(n, bytes_of);
    for (size_t i = 0; i < n; ++i) {
      if (seen.FindOrInsert(bytes_of(i), i) != seen.kNone) Delete(i);
    }
  }
  if (del_ == 0) return false;
  Flush();
  return true;
}

bool FCode::Split(const CodeList::ParallelFor& parallel) {
  if (SplitAllCompound(parallel)) return true;
  size_t start = list_.size();
  bool any = false;
  // Codes of one length that share their flags are all compound or none.
  if (auto strided = list_.StridedView(); strided && !strided->flagged && !list_[0].IsFs()) {
    start = 0;
  }
  for (size_t i = 0; i < start; ++i) {
    if (!list_[i].IsFs()) continue;
    const int64_t bets = codec_->Count(list_[i]);
    if (bets > kMaxExpandCodes - static_cast<int64_t>(list_.size()))
      CheckGrowth(kMaxExpandCodes + 1);
    ByteBuffer compound(list_[i]);
    codec_->Split(compound.View(), list_);
    CheckGrowth(list_);
    Delete(i);
    any = true;
  }
  Flush();
  return any;
}

bool FCode::SplitAllCompound(const CodeList::ParallelFor& parallel) {
  if (list_.size() == 0 || list_.DelCount() != 0) return false;
  const std::optional<int64_t> bets = CompoundBets(list_, *codec_);
  if (!bets) return false;
  const int64_t total = *bets;
  if (parallel && total >= kParallelSplitFrom && SplitInPieces(parallel)) return true;
  CodeList out;
  if (total > 0 && total <= kMaxExpandCodes) out.Reserve(static_cast<size_t>(total), codec_->Len());
  for (size_t i = 0; i < list_.size(); ++i) {
    codec_->Split(list_[i], out);
    CheckGrowth(out);
  }
  list_ = std::move(out);
  del_ = 0;
  return true;
}

std::optional<SplitPlan> SplitPlan::Of(const FCode& set) {
  const CodeList& list = set.List();
  if (list.empty() || list.DelCount() != 0) return std::nullopt;
  if (!CompoundBets(list, set.codec())) return std::nullopt;
  SplitPlan plan(set);
  for (size_t i = 0; i < list.size(); ++i) {
    const std::vector<int64_t> counts = set.codec().SplitPieces(list[i]);
    if (counts.empty()) return std::nullopt;
    for (size_t j = 0; j < counts.size(); ++j) {
      if (counts[j] == 0) continue;
      plan.pieces_.push_back({i, j, plan.total_, counts[j]});
      plan.total_ += counts[j];
      CheckGrowth(plan.total_);
    }
  }
  plan.len_ = set.codec().Len();
  return plan;
}

void SplitPlan::Make(size_t k, uint8_t* out) const {
  const Piece& p = pieces_[k];
  set_->codec().SplitPiece(set_->List()[p.code], p.piece, out);
}

bool FCode::SplitInPieces(const CodeList::ParallelFor& parallel) {
  std::optional<SplitPlan> plan = SplitPlan::Of(*this);
  if (!plan) return false;
  const uint8_t len = plan->len();
  CodeList out;
  uint8_t* base =
      plan->total() == 0 ? nullptr : out.AppendBlock(static_cast<size_t>(plan->total()), len);
  parallel(plan->size(),
           [&](size_t k) { plan->Make(k, base + static_cast<size_t>(plan->At(k)) * len); });
  list_ = std::move(out);
  del_ = 0;
  return true;
}

void FCode::Merge() {
  codec_->Merge(*this);
  Sort(std::make_shared<ByCount>(codec_));
}

namespace {

// Codes of one length up to this many positions, every byte 0 … 3, are told apart by a bitmap of
// 4^length bits (32 MiB at 14) instead of a hash index, when the round makes enough variants to
// pay for clearing it.
constexpr size_t kDenseLen = 14;

// A hash probe costs about as much as clearing this many bytes of the bitmap.
constexpr int64_t kProbeBytes = 128;

// The length every live code of the first `end` shares when it is dense, else 0.
size_t DenseLen(const CodeList& list, size_t end) {
  size_t len = 0;
  for (size_t i = 0; i < end; ++i) {
    if (list.IsDel(i)) continue;
    CodeView c = list[i];
    if (c.Len() == 0 || c.Len() > kDenseLen || (len != 0 && c.Len() != len)) return 0;
    for (size_t j = 0; j < c.Len(); ++j) {
      if (c[j] > 3) return 0;
    }
    len = c.Len();
  }
  return len;
}

}  // namespace

void FCode::Extend(int64_t n) {
  Split();
  for (int64_t pass = 0; pass < n; ++pass) {
    const size_t start = list_.size();
    // Variants of different codes coincide, so the round counts the distinct codes it makes:
    // it fails once they pass the limit, and never for a result within it.
    auto added = [&] { return static_cast<int64_t>(list_.size() - start); };
    size_t dense = DenseLen(list_, start);
    const size_t words = dense == 0 ? 0 : (size_t{1} << (2 * dense)) / 64 + 1;
    if (dense != 0) {
      // Counted only up to the bitmap's break-even: a small round keeps the hash index.
      const int64_t enough = static_cast<int64_t>(words * 8) / kProbeBytes;
      int64_t variants = 0;
      for (size_t i = 0; i < start && variants < enough; ++i) {
        if (!list_.IsDel(i)) variants += codec_->ExtendCount(list_[i]);
      }
      if (variants < enough) dense = 0;
    }
    if (dense != 0) {
      std::vector<uint64_t> seen(words, 0);
      for (size_t i = 0; i < start; ++i) {
        if (list_.IsDel(i)) continue;
        const CodeList variants = codec_->Extend(list_[i]);
        variants.ForEach([&](size_t, CodeView code) {
          uint64_t key = 0;
          bool fits = code.Len() == dense;
          for (size_t j = 0; fits && j < dense; ++j) {
            fits = code[j] <= 3;
            key = key << 2 | code[j];
          }
          KELTO_ASSERT(fits);  // a variant keeps the length and the outcomes of its code
          uint64_t& word = seen[key >> 6];
          const uint64_t bit = uint64_t{1} << (key & 63);
          if (word & bit) return;
          word |= bit;
          list_.Append(code);
        });
        CheckGrowth(added());
        Delete(i);
      }
    } else {
      auto bytes_of = [this](uint64_t v) {
        return std::span<const uint8_t>(list_.Data(v), list_.Len(v));
      };
      CodeIndex<decltype(bytes_of)> seen(start, bytes_of);
      for (size_t i = 0; i < start; ++i) {
        if (list_.IsDel(i)) continue;
        CodeList variants = codec_->Extend(list_[i]);
        for (size_t v = 0; v < variants.size(); ++v) {
          CodeView code = variants[v];
          if (seen.Find(code.B()) != seen.kNone) continue;
          size_t pos = list_.size();
          list_.Append(code);
          seen.FindOrInsert(bytes_of(pos), pos);
        }
        CheckGrowth(added());
        Delete(i);
      }
    }
    Flush();
  }
}

FCode& FCode::Shrink(int k, uint32_t seed) {
  if (list_.size() <= 1) return *this;
  Rand r;
  r.Seed(seed);
  r.Shuffle(static_cast<int64_t>(list_.size()), [this](size_t i, size_t j) { list_.Swap(i, j); });
  for (size_t i = 0; i < list_.size();) {
    ByteBuffer kept(list_[i]);
    ++i;
    for (size_t j = i; j < list_.size(); ++j) {
      if (codec_->BinHit(kept.View(), list_[j]) >= k) Delete(j);
    }
    Flush();
  }
  return *this;
}

void FCode::Random(Randomizer& r) {
  if (!r.Ok()) return;
  if (r.count > kMaxExpandCodes) {
    throw Error(fmt::format("展开的号码超过{}注的上限", kMaxExpandCodes));
  }
  for (int64_t i = 0; i < r.count; ++i) list_.Append(codec_->Random(r).View());
}

}  // namespace kelto::codes
