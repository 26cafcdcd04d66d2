/*
 * Reads, prints, counts, converts and splits tickets of one or two number zones, with the zone
 * rules deciding every limit and offset. NewDs stores a single ticket as plain numbers and NewFs a
 * compound one as bits; ToBin and ToDec move singles between the two forms and leave compounds
 * alone. Lists unpacks either form, and the splitting methods and ToDec work from its result.
 * SplitPieces and SplitPiece cut the output of Split into parts and agree only because both take
 * their depth from PieceDepth and count choices in the same order.
 */
#include "codec/number_list.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "codes/comb.h"
#include "lib/error.h"

namespace kelto::codec {

namespace {

// Room for the decimal and the bitmask form of every game of this kind.
constexpr size_t kMaxBytes = 16;

}  // namespace

NumberList::NumberList(const NumberRules& rules) : Base(rules.game), rules_(rules) {
  // Split, SplitPiece, ToBin and ToDec work in fixed buffers of kMaxBytes, so rules that passed
  // this limit would overrun them.
  KELTO_ASSERT(rules.bin_bytes <= kMaxBytes && Len() <= kMaxBytes);
  KELTO_ASSERT(rules.front.at + rules.front.bytes <= rules.bin_bytes &&
               rules.back.at + rules.back.bytes <= rules.bin_bytes);
  // ListToBin and BinToList are given a byte count but no offset, so the front zone has to start
  // at byte 0.
  KELTO_ASSERT(!rules.list_form || rules.front.at == 0);
  // A bitmask may have every bit set, and each bit becomes one entry in ZoneLists. Arrays of 40
  // therefore allow at most 5 bytes a zone.
  KELTO_ASSERT(8 * rules.front.bytes <= sizeof(ZoneLists::front) &&
               8 * rules.back.bytes <= sizeof(ZoneLists::back));
}

ZoneLists NumberList::Lists(codes::CodeView code) const {
  const Zone &f = rules_.front, &b = rules_.back;
  ZoneLists z;
  size_t n = code.Len();
  if (code.IsBin()) {
    z.front_count = ListNumbers(code.data() + f.at, ZoneBytes(n, f), z.front);
    z.back_count = ListNumbers(code.data() + b.at, ZoneBytes(n, b), z.back);
    return z;
  }
  // The decimal form has no separator: the first `pick` bytes are the front zone. A short code
  // gives smaller counts instead of a read past its end, and bytes beyond both picks are ignored.
  z.front_count = std::min(n, static_cast<size_t>(f.pick));
  std::copy_n(code.data(), z.front_count, z.front);
  z.back_count = std::min(n - z.front_count, static_cast<size_t>(b.pick));
  std::copy_n(code.data() + z.front_count, z.back_count, z.back);
  return z;
}

int64_t NumberList::Count(codes::CodeView code) const {
  // The test is for compound, not for bitmask: a single after ToBin is also stored as bits and is
  // still one bet.
  if (!code.IsFs()) return 1;
  const Zone &f = rules_.front, &b = rules_.back;
  size_t n = code.Len();
  int front = CountBits(code.data() + f.at, ZoneBytes(n, f));
  int back = CountBits(code.data() + b.at, ZoneBytes(n, b));
  // With picks 6 and 1, a ticket of 8 front and 2 back numbers makes C(8, 6) × C(2, 1) = 28 × 2 =
  // 56 bets.
  return Choose(front, f.pick) * Choose(back, b.pick);
}

uint64_t NumberList::Hash(std::span<const uint8_t> bytes) const {
  return LittleEndian(bytes, rules_.hash_bytes);
}

bool NumberList::IsFs(std::string_view text) const {
  PairCount c = CountPairs(text, rules_.single_zones);
  // One zone over its pick is enough. Too few numbers also answer false, and NewDs then refuses
  // such a text by its counts.
  return c.front > rules_.front.pick || c.back > rules_.back.pick;
}

codes::ByteBuffer NumberList::NewDs(std::string_view text) const {
  // Rules in locals: the stores into the code may alias any byte, this object's included.
  const uint8_t len = Len();
  const unsigned front_max = rules_.front.max, back_max = rules_.back.max;
  // When single_stops is set, storing number `len` makes `take` return false and ends the scan
  // without an error. Otherwise the scan goes on, and a further number meets `at == len` and
  // spoils the ticket.
  const size_t stop_at = rules_.single_stops ? len : len + 1u;  // `at` never passes len
  codes::ByteBuffer code = codes::GetBuffer(len);
  uint8_t* p = code.data();
  int front = 0, back = 0;
  size_t at = 0;
  bool bad = HasNegative(text);
  uint8_t seen[2][kMaxBytes] = {};  // a repeated number of a zone makes the ticket invalid
  auto take = [&](unsigned v, int zone) {
    // The order of these tests matters: the room check guards the write to `p`, and the range
    // checks come before `v - 1` is used as an index into `seen`.
    if (at == len || v < 1 || v > (zone == 0 ? front_max : back_max) ||
        (seen[zone][(v - 1) >> 3] >> ((v - 1) & 7) & 1u) != 0) {
      bad = true;
      return false;
    }
    SetNumber(seen[zone], v);
    ++(zone == 0 ? front : back);
    p[at++] = static_cast<uint8_t>(v);
    return at != stop_at;
  };
  if (rules_.single_zones) {
    ScanPairs<true>(text, take);
  } else {
    ScanPairs<false>(text, take);
  }
  // The total alone is not enough: with picks 5 and 2, six front numbers and one back number also
  // fill 7 bytes. Matching counts also mean that every byte of the buffer was written.
  if (bad || front != rules_.front.pick || back != rules_.back.pick) Invalid(rules_.invalid, text);
  return code;
}

codes::ByteBuffer NumberList::NewFs(std::string_view text) const {
  codes::ByteBuffer code = codes::GetFsBuffer(rules_.bin_bytes);
  uint8_t* p = code.data();
  int count[2] = {0, 0};
  auto take = [&](unsigned v, int zone) {
    const Zone& z = zone == 0 ? rules_.front : rules_.back;
    // The code's own bits record which numbers were seen, so the buffer has to start out cleared.
    // A repeat is refused, which keeps `count` equal to the bits set.
    if (v < 1 || v > z.max || (p[z.at + ((v - 1) >> 3)] >> ((v - 1) & 7) & 1u) != 0) return false;
    SetNumber(p + z.at, v);
    ++count[zone];
    return true;
  };
  bool ok = !HasNegative(text) &&
            (rules_.compound_zones ? ScanPairs<true>(text, take) : ScanPairs<false>(text, take));
  // More numbers than the pick are welcome here, and exactly the pick passes too, giving a
  // compound code of one bet.
  if (!ok || count[0] < rules_.front.pick || count[1] < rules_.back.pick) {
    Invalid(rules_.invalid, text);
  }
  return code;
}

void NumberList::Split(codes::CodeView code, codes::CodeList& out) const {
  // The lists are read before anything is appended: the code may live in `out`.
  ZoneLists z = Lists(code);
  int nf = static_cast<int>(z.front_count), nb = static_cast<int>(z.back_count);
  int f = rules_.front.pick, b = rules_.back.pick;
  int64_t total = Choose(nf, f);
  int64_t backs = Choose(nb, b);
  // A code with fewer numbers than a pick has no choices, so nothing is appended and no error is
  // raised.
  if (total == 0 || backs == 0) return;
  // Dividing the cap avoids overflow in `total * backs`. With a cap of 50000000 and 21 back
  // choices, a total above 2380952 is passed on as cap + 1, which is enough to be refused before
  // any room is reserved.
  CheckExpand(total > codes::kMaxExpandCodes / backs ? codes::kMaxExpandCodes + 1 : total * backs);
  const uint8_t len = Len();
  out.Reserve(static_cast<size_t>(total * backs), len);
  // Copies of the loop constants, so that the compiler need not reload them past each append.
  ForEachChoice(nf, f, [&out, &z, nb, f, b, len](const int* fc) {
    uint8_t head[kMaxBytes];
    for (int i = 0; i < f; ++i) head[i] = z.front[fc[i]];
    const codes::CodeFlags single;
    ForEachChoice(nb, b, [&out, &z, &head, f, b, len, single](const int* bc) {
      uint8_t* p = out.AppendUninit(len, single);
      std::copy_n(head, f, p);
      for (int i = 0; i < b; ++i) p[f + i] = z.back[bc[i]];
    });
  });
}

namespace {

// Split's pieces: one per choice of the first d front positions, d the fewest (at least one)
// for which no piece holds more than codes::kPieceSingles singles, or the whole pick.
int PieceDepth(int nf, int f, int64_t backs) {
  // The largest piece starts with positions 0 to d - 1 and leaves f - d picks among nf - d
  // numbers. For nf = 10, f = 6 and backs = 3 it holds C(9, 5) × 3 = 378 singles at depth 1 and
  // C(8, 4) × 3 = 210 at depth 2.
  int d = std::min(f, 1);
  while (d < f && Choose(nf - d, f - d) * backs > codes::kPieceSingles) ++d;
  return d;
}

}  // namespace

std::vector<int64_t> NumberList::SplitPieces(codes::CodeView code) const {
  ZoneLists z = Lists(code);
  int nf = static_cast<int>(z.front_count), nb = static_cast<int>(z.back_count);
  int f = rules_.front.pick, b = rules_.back.pick;
  int64_t total = Choose(nf, f);
  int64_t backs = Choose(nb, b);
  if (total == 0 || backs == 0) return {};
  CheckExpand(total > codes::kMaxExpandCodes / backs ? codes::kMaxExpandCodes + 1 : total * backs);
  const int d = PieceDepth(nf, f, backs);
  std::vector<int64_t> pieces;
  ForEachChoice(nf, d, [&](const int* c) {
    const int last = d == 0 ? -1 : c[d - 1];
    // Later picks lie after `last`. For nf = 5, f = 3, d = 1 and one back choice the sizes are 6,
    // 3, 1, 0, 0, which add up to C(5, 3) = 10. Empty pieces stay in the list, since SplitPiece
    // finds a piece by its position.
    pieces.push_back(Choose(nf - last - 1, f - d) * backs);
  });
  return pieces;
}

// `j` has to be an index into the result of SplitPieces for the same code, and `out` needs room
// for that many singles of Len bytes each.
void NumberList::SplitPiece(codes::CodeView code, size_t j, uint8_t* out) const {
  ZoneLists z = Lists(code);
  int nf = static_cast<int>(z.front_count), nb = static_cast<int>(z.back_count);
  int f = rules_.front.pick, b = rules_.back.pick;
  const int d = PieceDepth(nf, f, Choose(nb, b));
  uint8_t head[kMaxBytes];
  // Choice j of the first d positions in the order of ForEachChoice, counted out directly.
  int last = -1;
  int64_t rank = static_cast<int64_t>(j);
  // Each step skips whole groups that share a starting position. For nf = 5, d = 2 and j = 5,
  // position 0 covers 4 choices, leaving rank 1 at position 1; there position 2 covers one more,
  // so the choice is positions 1 and 3.
  for (int i = 0; i < d; ++i) {
    int c = last + 1;
    for (int64_t under = Choose(nf - c - 1, d - i - 1); rank >= under;
         under = Choose(nf - c - 1, d - i - 1)) {
      rank -= under;
      ++c;
    }
    head[i] = z.front[c];
    last = c;
  }
  const size_t len = Len();
  // Packing byte i at bit 8 * i matches the stored order only on a little-endian machine; others,
  // and codes longer than 8 bytes, take the plain loops below.
  if constexpr (std::endian::native == std::endian::little) {
    if (len <= 8) {
      // A single is stored as 8 bytes, those past its length overwritten by the next single;
      // the piece's last single exactly, so nothing past the piece is written.
      std::vector<uint64_t> backs;
      // The back choices are the same for every front choice, so they are packed once, shifted
      // past the f front bytes so that `h | t` joins the two without overlap.
      ForEachChoice(nb, b, [&](const int* bc) {
        uint64_t t = 0;
        for (int i = 0; i < b; ++i) t |= uint64_t{z.back[bc[i]]} << (8 * (f + i));
        backs.push_back(t);
      });
      uint8_t* const end =
          out + static_cast<size_t>(Choose(nf - last - 1, f - d)) * backs.size() * len;
      ForEachChoice(nf - last - 1, f - d, [&](const int* fc) {
        for (int i = 0; i < f - d; ++i) head[d + i] = z.front[last + 1 + fc[i]];
        uint64_t h = 0;
        for (int i = 0; i < f; ++i) h |= uint64_t{head[i]} << (8 * i);
        for (uint64_t t : backs) {
          const uint64_t v = h | t;
          // With len = 7 and two singles the piece ends at byte 14. The first store covers bytes 0
          // to 7, and the second would reach byte 15, so it writes only 7 bytes.
          if (out + 8 <= end) {
            std::memcpy(out, &v, 8);
          } else {
            std::memcpy(out, &v, len);
          }
          out += len;
        }
      });
      return;
    }
  }
  ForEachChoice(nf - last - 1, f - d, [&](const int* fc) {
    for (int i = 0; i < f - d; ++i) head[d + i] = z.front[last + 1 + fc[i]];
    ForEachChoice(nb, b, [&](const int* bc) {
      std::copy_n(head, f, out);
      for (int i = 0; i < b; ++i) out[f + i] = z.back[bc[i]];
      out += len;
    });
  });
}

void NumberList::AppendString(codes::CodeView code, std::string& out) const {
  const Zone &f = rules_.front, &b = rules_.back;
  size_t n = code.Len();
  // Bits print in ascending order, while a decimal single prints its numbers in the order they
  // were stored.
  if (code.IsFs() || code.IsBin()) {
    AppendZone(code.data() + f.at, ZoneBytes(n, f), out);
    if (b.bytes == 0) return;
    out.push_back('+');
    AppendZone(code.data() + b.at, ZoneBytes(n, b), out);
    return;
  }
  size_t front = std::min(n, static_cast<size_t>(f.pick));
  AppendNumbers(code.data(), front, out);
  if (b.pick == 0) return;
  out.push_back('+');
  AppendNumbers(code.data() + front, std::min(n - front, static_cast<size_t>(b.pick)), out);
}

void NumberList::ToBin(codes::ByteBuffer& code) const {
  if (code.IsFs() || code.IsBin()) return;
  const Zone &f = rules_.front, &b = rules_.back;
  if (rules_.list_form) return ListToBin(code, rules_.bin_bytes, f.bytes);
  std::array<uint8_t, kMaxBytes> bits{};
  size_t n = code.Len();
  size_t front = std::min(n, static_cast<size_t>(f.pick));
  // Bytes past Len are dropped, and `front` never exceeds `end`, so the subtraction below cannot
  // wrap.
  size_t end = std::min(n, static_cast<size_t>(Len()));
  SetNumbers(code.data(), front, bits.data() + f.at, f.bytes);
  SetNumbers(code.data() + front, end - front, bits.data() + b.at, b.bytes);
  Reform(code, std::span<const uint8_t>(bits.data(), rules_.bin_bytes), true);
}

void NumberList::ToDec(codes::ByteBuffer& code) const {
  // A compound code holds more numbers than the decimal form has places for, so it stays as bits.
  if (code.IsFs() || !code.IsBin()) return;
  if (rules_.list_form) return BinToList(code, rules_.front.bytes);
  ZoneLists z = Lists(code.View());
  std::array<uint8_t, kMaxBytes> dec{};
  size_t f = static_cast<size_t>(rules_.front.pick), b = static_cast<size_t>(rules_.back.pick);
  std::copy_n(z.front, std::min(f, z.front_count), dec.data());
  // The back zone starts at offset f even when the front is short. With picks 5 and 2, a code
  // holding 4 front numbers gets a 0 in the fifth place, and the back numbers stay where Lists
  // expects them.
  std::copy_n(z.back, std::min(b, z.back_count), dec.data() + f);
  Reform(code, std::span<const uint8_t>(dec.data(), Len()), false);
}

}  // namespace kelto::codec
