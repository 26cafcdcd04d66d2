#pragma once

// A fast form of a codec's packed hit value for comparing many draws with many tickets.
//
// Every codec's BinHit of two bitmask codes is a weighted count of bits that both hold: bit k
// of byte i of the first code and bit k of byte j of the second count w (1 for a main zone,
// 256 for a second zone, ...). The kernel learns these weights by asking the codec about codes
// of single bits, gathers the paired bytes of each code into 64-bit words, one weight per word,
// and then computes a hit as a few AND-and-popcount steps. Whether the codec really is such a
// sum is checked on the data (Pack) before the kernel is trusted; callers fall back to BinHit
// otherwise.
//
// A kernel and packed codes are immutable once made and safe to share between tasks.

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "codes/buffer.h"
#include "codes/code.h"

namespace kelto::tools::history {

class HitKernel {
 public:
  static constexpr size_t kMaxWords = 8;

  // The kernel of codec.BinHit(draw, ticket) for draws shaped like `draw` and tickets shaped
  // like `ticket` (length and flags); empty when the hit is not such a sum within kMaxWords.
  static std::optional<HitKernel> Learn(const codes::Code& codec, codes::CodeView draw,
                                        codes::CodeView ticket);

  size_t words() const { return words_; }
  int weight(size_t word) const { return weights_[word]; }
  // The packed words of a draw or a ticket (`words()` of them at out).
  void PackDraw(codes::CodeView draw, uint64_t* out) const { Pack(draw, true, out); }
  void PackTicket(codes::CodeView ticket, uint64_t* out) const { Pack(ticket, false, out); }

  int Hit(const uint64_t* draw, const uint64_t* ticket) const {
    int h = 0;
    for (size_t k = 0; k < words_; ++k) h += weights_[k] * std::popcount(draw[k] & ticket[k]);
    return h;
  }

 private:
  // One byte of the packed form: draw byte `draw` masked by `mask` against ticket byte
  // `ticket`; a slot with mask 0 is unused.
  struct Slot {
    uint8_t draw = 0;
    uint8_t ticket = 0;
    uint8_t mask = 0;
  };

  void Pack(codes::CodeView code, bool draw, uint64_t* out) const;

  size_t words_ = 0;
  std::array<int, kMaxWords> weights_{};
  std::array<Slot, 8 * kMaxWords> slots_{};
};

// Draws and tickets packed for one kernel: `words` per code, code i at i * words.
struct PackedCodes {
  HitKernel kernel;
  size_t words = 0;
  size_t draw_count = 0;
  size_t ticket_count = 0;
  std::vector<uint64_t> draws;
  std::vector<uint64_t> tickets;
};
using CodeAt = std::function<codes::CodeView(size_t)>;
// Learns the kernel of the codec for these draws and tickets and packs them; empty when the
// codes differ in length within a side, when no kernel is learnt, or when the kernel disagrees
// with BinHit on any of the checked pairs: every draw against the first, middle and last
// tickets, and the first, middle and last draws against every ticket.
std::optional<PackedCodes> Pack(const codes::Code& codec, size_t draws, const CodeAt& draw,
                                size_t tickets, const CodeAt& ticket);

// Adds, for every ticket, one to tally[min(hit of draw i, tally.size() - 1)].
void Tally(const PackedCodes& p, size_t i, std::span<uint64_t> tally);
// Writes every ticket of [first, last) whose hit of draw i is below keep.size() with keep[hit]
// set, in ticket order, to `tickets` with its hit in `hits`; returns how many. Both need room
// for last − first tickets.
size_t Collect(const PackedCodes& p, size_t i, size_t first, size_t last,
               std::span<const uint8_t> keep, uint32_t* tickets, uint16_t* hits);

}  // namespace kelto::tools::history
