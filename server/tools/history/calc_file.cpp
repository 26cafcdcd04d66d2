// History matching of a code file: every ticket against every draw of the window, streamed.
//
// No list of all matches is ever made. A first pass counts, per draw, the tickets of each
// levelled value; the counts give every row its size, its distinct draws and, through the
// reply cap taken in reply order, the prefix of its matches the reply holds. A second pass
// writes exactly those prefixes, each draw at the offset its predecessors' counts give, and
// skips the draws past every prefix. Both passes split the window by draw across the workers.
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>

#include "lib/error.h"
#include "lib/executor.h"
#include "tools/history/history.h"
#include "tools/history/kernel.h"

namespace kelto::tools::history {
namespace {

// Draw-ticket pairs below which one pass runs on the request thread alone.
constexpr size_t kParallelPairs = size_t{1} << 22;
// Tickets compared per Collect call, so that a task's buffers stay small whatever the file.
constexpr size_t kTicketBlock = size_t{1} << 16;

// The hit values of every ticket against one draw: by the packed kernel, or by the codec's
// BinHit where the codes are not such a sum. Immutable once made; shared by the passes' tasks.
class FileHits {
 public:
  FileHits(std::span<const HisCode> draws, const codes::FCode& tickets)
      : draws_(draws),
        codec_(tickets.codec()),
        list_(tickets.List()),
        count_(list_.size()),
        strided_(list_.StridedView()),
        flags_(count_ > 0 ? list_.Flags(0).WithoutDel() : codes::CodeFlags{}) {
    packed_ = Pack(
        codec_, draws.size(), [&](size_t i) { return draws_[i].buf.View(); }, count_,
        [&](size_t t) { return Ticket(t); });
  }

  size_t tickets() const { return count_; }

  // Adds one to tally[min(hit, kSlots)] for every ticket against draw i; tally has kSlots + 1
  // counters, the last for values past the slots.
  void Count(size_t i, std::span<uint64_t> tally) const {
    if (packed_) {
      Tally(*packed_, i, tally);
      return;
    }
    const codes::CodeView draw = draws_[i].buf.View();
    for (size_t t = 0; t < count_; ++t) {
      const unsigned v = static_cast<unsigned>(codec_.BinHit(draw, Ticket(t)));
      ++tally[std::min<size_t>(v, kSlots)];
    }
  }

  // As kernel Collect: the tickets of [first, last) whose hit of draw i is kept.
  size_t Collect(size_t i, size_t first, size_t last, std::span<const uint8_t> keep,
                 uint32_t* tickets, uint16_t* hits) const {
    if (packed_) return history::Collect(*packed_, i, first, last, keep, tickets, hits);
    const codes::CodeView draw = draws_[i].buf.View();
    size_t out = 0;
    for (size_t t = first; t < last; ++t) {
      const unsigned v = static_cast<unsigned>(codec_.BinHit(draw, Ticket(t)));
      if (v >= keep.size() || keep[v] == 0) continue;
      tickets[out] = static_cast<uint32_t>(t);
      hits[out++] = static_cast<uint16_t>(v);
    }
    return out;
  }

 private:
  // Equal-length tickets are read straight from the list's block.
  codes::CodeView Ticket(size_t t) const {
    return strided_ && !strided_->flagged
               ? codes::CodeView(strided_->base + t * strided_->stride, strided_->width, flags_)
               : list_[t];
  }

  std::span<const HisCode> draws_;
  const codes::Code& codec_;
  const codes::CodeList& list_;
  size_t count_;
  std::optional<codes::CodeList::Strided> strided_;
  codes::CodeFlags flags_;
  std::optional<PackedCodes> packed_;
};

// Runs fn(begin, end) over contiguous ranges covering [0, draws): on the workers when the
// pass compares enough pairs, else on the calling thread.
void ForDraws(size_t draws, size_t tickets, const std::function<void(size_t, size_t)>& fn) {
  Executor& ex = DefaultExecutor();
  const size_t parts =
      draws * tickets < kParallelPairs ? 1 : std::min(draws, static_cast<size_t>(ex.workers()) * 4);
  if (parts <= 1) {
    if (draws > 0) fn(0, draws);
    return;
  }
  ex.Run(parts, [&](size_t p) { fn(draws * p / parts, draws * (p + 1) / parts); });
}

}  // namespace

Rows Calc::CalcFile(std::span<const HisCode> draws, const codes::FCode& tickets,
                    const LevelTable* table, size_t max_entries) const {
  Rows rows;
  if (table == nullptr) return rows;
  KELTO_ASSERT(draws.size() < Match::kNoTicket && tickets.List().size() < Match::kNoTicket);
  // Only values with a level make rows, so the others are not collected at all; 0 never is.
  // Levelled value j is levelled[j]; column[v] is j.
  std::array<const Level*, kSlots> level{};
  std::array<uint16_t, kSlots> column{};
  std::vector<size_t> levelled;
  for (const LevelEntry& e : table->entries()) {
    if (e.hit > 0 && e.hit < kSlots && level[e.hit] == nullptr) {
      level[e.hit] = &e.level;
      column[e.hit] = static_cast<uint16_t>(levelled.size());
      levelled.push_back(static_cast<size_t>(e.hit));
    }
  }
  const size_t width = levelled.size();
  const size_t d = draws.size();
  const FileHits hits(draws, tickets);
  const size_t n = hits.tickets();
  if (n == 0) return rows;

  // Pass 1: counts[i * width + j], the tickets of draw i with levelled value j.
  std::vector<uint32_t> counts(d * width);
  std::atomic<size_t> bad{SIZE_MAX};  // the first draw giving a value past the slots
  ForDraws(d, n, [&](size_t begin, size_t end) {
    std::vector<uint64_t> tally(kSlots + 1);
    for (size_t i = begin; i < end; ++i) {
      std::fill(tally.begin(), tally.end(), 0);
      hits.Count(i, tally);
      if (tally[kSlots] != 0) {
        size_t seen = bad.load();
        while (i < seen && !bad.compare_exchange_weak(seen, i)) {
        }
        return;
      }
      for (size_t j = 0; j < width; ++j) {
        counts[i * width + j] = static_cast<uint32_t>(tally[levelled[j]]);
      }
    }
  });
  if (const size_t i = bad.load(); i != SIZE_MAX) {
    throw Error(fmt::format("历史期 {} 奖号有误: {}", draws[i].issue, draws[i].code));
  }

  std::vector<uint64_t> total(width);
  std::vector<int64_t> num(width);
  for (size_t i = 0; i < d; ++i) {
    for (size_t j = 0; j < width; ++j) {
      total[j] += counts[i * width + j];
      num[j] += counts[i * width + j] != 0;
    }
  }
  for (int k = kSlots - 1; k >= 0; --k) {
    if (level[k] == nullptr || total[column[k]] == 0) continue;
    rows.push_back(Row{k, num[column[k]], {}, level[k], total[column[k]]});
  }
  SortRows(rows);

  // The cap in reply order: every row holds the first of its matches that still fit.
  std::vector<uint64_t> quota(width);
  std::vector<Match*> out(width);
  size_t room = max_entries;
  for (Row& r : rows) {
    const size_t j = column[r.count];
    quota[j] = std::min<uint64_t>(r.total, room);
    room -= quota[j];
    r.value.resize(quota[j]);
    out[j] = r.value.data();
  }
  // start[i * width + j]: where draw i's matches of value j begin in the row; draws from
  // `needed` on add nothing the reply holds.
  std::vector<uint64_t> start(d * width);
  std::vector<uint64_t> running(width);
  size_t needed = 0;
  for (size_t i = 0; i < d; ++i) {
    for (size_t j = 0; j < width; ++j) {
      const uint32_t c = counts[i * width + j];
      start[i * width + j] = running[j];
      if (c != 0 && running[j] < quota[j]) needed = i + 1;
      running[j] += c;
    }
  }

  // Pass 2: each draw writes its matches, in ticket order, up to each row's quota.
  ForDraws(needed, n, [&](size_t begin, size_t end) {
    const size_t block = std::min(n, kTicketBlock);
    std::vector<uint32_t> hit_tickets(block);
    std::vector<uint16_t> hit_values(block);
    std::array<uint8_t, kSlots> keep{};
    std::vector<uint64_t> at(width);
    for (size_t i = begin; i < end; ++i) {
      bool any = false;
      for (size_t j = 0; j < width; ++j) {
        at[j] = start[i * width + j];
        const bool want = counts[i * width + j] != 0 && at[j] < quota[j];
        keep[levelled[j]] = want;
        any |= want;
      }
      if (!any) continue;
      const uint32_t draw = static_cast<uint32_t>(i);
      for (size_t first = 0; first < n; first += block) {
        const size_t m = hits.Collect(i, first, std::min(n, first + block), keep,
                                      hit_tickets.data(), hit_values.data());
        for (size_t k = 0; k < m; ++k) {
          const size_t j = column[hit_values[k]];
          if (at[j] < quota[j]) out[j][at[j]++] = Match{draw, hit_tickets[k]};
        }
      }
    }
  });
  return rows;
}

}  // namespace kelto::tools::history
