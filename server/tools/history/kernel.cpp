/*
 * Turns a codec's hit value into weighted popcounts over 64-bit words, then counts or lists the
 * tickets that match one draw. Pack has Learn derive a kernel from the first draw and first
 * ticket, packs both sides with it and compares samples with the codec's own BinHit, returning
 * nothing on a mismatch. Tally and Collect take the PackedCodes it returns plus a draw index, and
 * share the loops behind Dispatch. Those loops do no bounds checks, so draw and ticket indices
 * must lie within the packed counts.
 */
#include "tools/history/kernel.h"

#include <algorithm>
#include <map>

namespace kelto::tools::history {
namespace {

// The hot loops for kernels of W words. Inlined into the entry points below, which are built
// for the processor's popcount instruction where it has one.
template <size_t W, class Fn>
[[gnu::always_inline]] inline void ForEachHit(const PackedCodes& p, size_t i, size_t first,
                                              size_t last, Fn&& fn) {
  std::array<int, W> w;
  for (size_t k = 0; k < W; ++k) w[k] = p.kernel.weight(k);
  std::array<uint64_t, W> d;
  for (size_t k = 0; k < W; ++k) d[k] = p.draws[i * W + k];
  const uint64_t* t = p.tickets.data() + first * W;
  for (size_t n = first; n < last; ++n, t += W) {
    int h = 0;
    for (size_t k = 0; k < W; ++k) h += w[k] * std::popcount(d[k] & t[k]);
    fn(h, n);
  }
}

template <class Fn>
[[gnu::always_inline]] inline void Dispatch(const PackedCodes& p, size_t i, size_t first,
                                            size_t last, Fn&& fn) {
  // One to three words get a loop whose word count is a compile-time constant; larger kernels get
  // the same hits from the general HitKernel::Hit.
  switch (p.words) {
    case 1:
      ForEachHit<1>(p, i, first, last, fn);
      break;
    case 2:
      ForEachHit<2>(p, i, first, last, fn);
      break;
    case 3:
      ForEachHit<3>(p, i, first, last, fn);
      break;
    default: {
      const uint64_t* d = &p.draws[i * p.words];
      for (size_t n = first; n < last; ++n) {
        fn(p.kernel.Hit(d, &p.tickets[n * p.words]), n);
      }
    }
  }
}

}  // namespace

std::optional<HitKernel> HitKernel::Learn(const codes::Code& codec, codes::CodeView draw,
                                          codes::CodeView ticket) {
  codes::ByteBuffer a = codes::GetBuffer(draw.Len());
  codes::ByteBuffer b = codes::GetBuffer(ticket.Len());
  a.SetFlags(draw.flags().WithoutDel());
  b.SetFlags(ticket.flags().WithoutDel());
  // A sum over shared bits has no constant term, so a nonzero hit before any bit is set rules the
  // kernel out.
  if (codec.BinHit(a.View(), b.View()) != 0) return std::nullopt;
  // weight -> (draw byte, ticket byte) -> mask of the bits counted with that weight
  std::map<int, std::map<std::pair<uint8_t, uint8_t>, uint8_t>> pairs;
  for (uint8_t i = 0; i < draw.Len(); ++i) {
    for (uint8_t j = 0; j < ticket.Len(); ++j) {
      for (int k = 0; k < 8; ++k) {
        // With bit k alone in both codes, the hit is the weight of that one byte pair. Both bytes
        // are cleared again so that the next probe also sees a single pair.
        a[i] = b[j] = static_cast<uint8_t>(1u << k);
        int w = codec.BinHit(a.View(), b.View());
        a[i] = b[j] = 0;
        if (w != 0) pairs[w][{i, j}] |= static_cast<uint8_t>(1u << k);
      }
    }
  }
  HitKernel kernel;
  for (const auto& [w, bytes] : pairs) {
    size_t n = 0;
    for (const auto& [ij, mask] : bytes) {
      // A word has one weight and eight byte slots, so each weight opens a new word and so does
      // every ninth pair. Nine pairs of weight 1 and one of weight 256 take three words.
      if (n % 8 == 0) {
        if (kernel.words_ == kMaxWords) return std::nullopt;
        kernel.weights_[kernel.words_++] = w;
      }
      kernel.slots_[(kernel.words_ - 1) * 8 + n % 8] = Slot{ij.first, ij.second, mask};
      ++n;
    }
  }
  return kernel;
}

void HitKernel::Pack(codes::CodeView code, bool draw, uint64_t* out) const {
  for (size_t k = 0; k < words_; ++k) {
    uint64_t word = 0;
    for (size_t s = 0; s < 8; ++s) {
      const Slot& slot = slots_[k * 8 + s];
      if (slot.mask == 0) continue;
      uint8_t at = draw ? slot.draw : slot.ticket;
      // A slot past the end of a shorter code reads as zero and adds nothing to the hit.
      uint8_t byte = at < code.Len() ? code[at] : 0;
      // Masking one side is enough, since the AND in Hit drops the ticket's other bits: mask 0x0f
      // against ticket byte 0xff counts at most four.
      if (draw) byte &= slot.mask;
      word |= uint64_t{byte} << (8 * s);
    }
    out[k] = word;
  }
}

std::optional<PackedCodes> Pack(const codes::Code& codec, size_t draws, const CodeAt& draw,
                                size_t tickets, const CodeAt& ticket) {
  if (draws == 0 || tickets == 0) return std::nullopt;
  const uint8_t draw_len = draw(0).Len(), ticket_len = ticket(0).Len();
  for (size_t i = 1; i < draws; ++i) {
    if (draw(i).Len() != draw_len) return std::nullopt;
  }
  for (size_t t = 1; t < tickets; ++t) {
    if (ticket(t).Len() != ticket_len) return std::nullopt;
  }
  std::optional<HitKernel> kernel = HitKernel::Learn(codec, draw(0), ticket(0));
  // Zero words means that no probe gave a hit, leaving nothing to pack.
  if (!kernel || kernel->words() == 0) return std::nullopt;
  PackedCodes p{*kernel, kernel->words(), draws, tickets, {}, {}};
  p.draws.resize(draws * p.words);
  p.tickets.resize(tickets * p.words);
  for (size_t i = 0; i < draws; ++i) p.kernel.PackDraw(draw(i), &p.draws[i * p.words]);
  for (size_t t = 0; t < tickets; ++t) p.kernel.PackTicket(ticket(t), &p.tickets[t * p.words]);
  auto agrees = [&](size_t i, size_t t) {
    return codec.BinHit(draw(i), ticket(t)) ==
           p.kernel.Hit(&p.draws[i * p.words], &p.tickets[t * p.words]);
  };
  // Sampling costs about 3 × (draws + tickets) codec calls instead of draws × tickets. A single
  // ticket is simply checked three times.
  for (size_t t : {size_t{0}, tickets / 2, tickets - 1}) {
    for (size_t i = 0; i < draws; ++i) {
      if (!agrees(i, t)) return std::nullopt;
    }
  }
  for (size_t i : {size_t{0}, draws / 2, draws - 1}) {
    for (size_t t = 0; t < tickets; ++t) {
      if (!agrees(i, t)) return std::nullopt;
    }
  }
  return p;
}

[[gnu::target_clones("popcnt", "default")]] void Tally(const PackedCodes& p, size_t i,
                                                       std::span<uint64_t> tally) {
  // Four sets of counters, taken in turn, so that runs of one value do not wait on each
  // other's stores.
  constexpr size_t kWays = 4;
  const size_t last = tally.size() - 1;
  std::vector<uint32_t> local(kWays * tally.size());
  uint32_t* counts = local.data();
  const size_t stride = tally.size();
  Dispatch(
      p, i, 0, p.ticket_count, [&](int h, size_t n) __attribute__((always_inline)) {
        // The cast to unsigned sends a negative hit to the last counter too. With four counters,
        // ticket 6 with hit 256 uses set 2 and value 3, so counts[2 * 4 + 3].
        ++counts[(n % kWays) * stride +
                 std::min(static_cast<size_t>(static_cast<unsigned>(h)), last)];
      });
  for (size_t w = 0; w < kWays; ++w) {
    // Added to what tally already holds, so one tally can gather several draws.
    for (size_t v = 0; v < stride; ++v) tally[v] += counts[w * stride + v];
  }
}

[[gnu::target_clones("popcnt", "default")]] size_t Collect(const PackedCodes& p, size_t i,
                                                           size_t first, size_t last,
                                                           std::span<const uint8_t> keep,
                                                           uint32_t* tickets, uint16_t* hits) {
  const uint8_t* k = keep.data();
  const size_t size = keep.size();
  size_t out = 0;
  Dispatch(
      p, i, first, last, [&](int h, size_t n) __attribute__((always_inline)) {
        const size_t v = static_cast<unsigned>(h);
        // The range test comes first, so keep is not read beyond its end.
        const bool take = v < size && k[v] != 0;
        // Written always, kept only when taken: no branch on the value.
        tickets[out] = static_cast<uint32_t>(n);
        hits[out] = static_cast<uint16_t>(v);
        // A ticket not taken leaves out unchanged and the next one overwrites its entry. Since out
        // is at most n − first at each write, room for last − first entries suffices.
        out += take;
      });
  return out;
}

}  // namespace kelto::tools::history
