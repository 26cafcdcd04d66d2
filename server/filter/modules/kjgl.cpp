/*
 * Counts, for each code, the past draws whose hit number is ticked, and passes codes whose count
 * lies in a range. BeforeExecute reads the parameters, turns the ticked hits into bit sets, then
 * has Load pack the draws; Slice or SliceZones may turn these into rows of bits over the draws.
 * Num picks the matching counter, and words_ tells it whether rows exist. Execute, Select and
 * Debug all rest on Num, which only reads what BeforeExecute stored, so that call comes first and
 * must not overlap a scan.
 */
#include "filter/modules/kjgl.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "codes/draw_code.h"
#include "db/his_db.h"
#include "filter/catalogue.h"
#include "filter/pattern.h"
#include "lib/error.h"
#include "lib/json_util.h"
#include "lib/lists.h"

namespace kelto::filter::modules {

// The counters run on the CPU's bit count where it has one. Clang wants that on the members'
// first declaration, in the header; its builds (the fuzz pass) keep the plain form.
#if defined(__clang__)
#define KJGL_POPCOUNT_CLONES
#else
// The compiler builds a popcnt and a plain copy of each marked function, and one is picked by CPU
// at load time, so one binary serves both.
#define KJGL_POPCOUNT_CLONES [[gnu::target_clones("popcnt", "default")]]
#endif

namespace {

// Adding 0x7F to a byte's low seven bits sets its top bit unless they are zero, and cannot carry
// into the next byte: the most is 0x7F + 0x7F = 0xFE.
constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
constexpr uint64_t kHigh = 0x8080808080808080ULL;
constexpr uint64_t kFront = 0x0000808080808080ULL;  // bytes 0-5

// One byte per position; unused bytes are `pad` (the code's and the draws' pads differ, so they
// never match).
uint64_t Pack(std::span<const uint8_t> code, size_t positions, uint8_t pad) {
  uint8_t bytes[8];
  std::memset(bytes, pad, sizeof bytes);
  std::memcpy(bytes, code.data(), std::min({code.size(), positions, sizeof bytes}));
  uint64_t w;
  std::memcpy(&w, bytes, sizeof w);
  return w;
}

// The high bit of every zero byte of x.
inline uint64_t ZeroBytes(uint64_t x) { return ~(((x & kLow7) + kLow7) | x) & kHigh; }

// Bit n of word n / 64 for every number of the code below 64 × words.
void Mask(std::span<const uint8_t> code, uint64_t* out, size_t words) {
  for (size_t w = 0; w < words; ++w) out[w] = 0;
  for (uint8_t n : code) {
    if (n < 64 * words) out[n / 64] |= uint64_t{1} << (n % 64);
  }
}

size_t MaskWords(KjGlKind kind) { return kind == KjGlKind::kKeno ? 2 : 1; }

// Past this many draws the digit layouts count bit-sliced.
constexpr size_t kSliceFrom = 8;
constexpr size_t kRowValues = 17;  // values 0-15 and the empty row

// The hit values of `key` into the flag table of `size` entries.
void ReadHits(const Json* p, const char* key, size_t size, std::vector<int64_t>& values,
              std::vector<bool>& flags, const char* missing = "命中范围为空") {
  const Json* v = Member(p, key);
  if (v == nullptr || !v->is_array() || v->empty()) throw Error(missing);
  // values keeps order and duplicates for String; the counters use only flags, where [5,5] is one
  // hit number.
  values = ToIntArray(*v);
  flags.assign(size, false);
  for (int64_t h : values) {
    if (h < 0 || static_cast<uint64_t>(h) >= size) throw Error("无效参数设置");
    flags[static_cast<size_t>(h)] = true;
  }
}

uint32_t Bits(const std::vector<bool>& flags) {
  uint32_t bits = 0;
  for (size_t i = 0; i < flags.size() && i < 32; ++i) bits |= flags[i] ? uint32_t{1} << i : 0;
  return bits;
}

// Per draw a 3-bit counter (0-7), one bit plane per word of 64 draws.
struct Planes {
  uint64_t c0 = 0, c1 = 0, c2 = 0;

  // Adds one to the counters of the draws set in x, by carry: at 3 (c0 and c1 set) both clear and
  // c2 is set, giving 4. An eighth hit would wrap to 0, so callers add at most seven rows.
  void Add(uint64_t x) {
    const uint64_t k0 = c0 & x;
    c0 ^= x;
    const uint64_t k1 = c1 & k0;
    c1 ^= k0;
    c2 ^= k1;
  }
  // The draws whose counter h has bit h of `ok` set.
  uint64_t Among(uint32_t ok) const {
    uint64_t m = 0;
    for (uint32_t h = 0; h < 8; ++h) {
      if ((ok >> h) & 1) {
        // XOR with all ones or zeros leaves 0 where a plane equals h's bit, so the OR of the three
        // is 0 just for counters equal to h; h = 5 uses ones, zeros, ones.
        const uint64_t b0 = (h & 1) ? ~uint64_t{0} : 0;
        const uint64_t b1 = (h & 2) ? ~uint64_t{0} : 0;
        const uint64_t b2 = (h & 4) ? ~uint64_t{0} : 0;
        m |= ~((c0 ^ b0) | (c1 ^ b1) | (c2 ^ b2));
      }
    }
    return m;
  }
};

}  // namespace

void ParamsKjGl::Unmarshal(const Json* p) {
  if (p == nullptr || p->is_null()) return;
  del = ReadDelete(p);
  if (kind == KjGlKind::k15x5) {
    top = IntOf(Member(p, "t"));
  } else {
    // A "q" that cannot be read is no error: the request then means the latest "t" draws, and by =
    // 0 sends Load to newest().
    try {
      query = db::QueryArgs::Value(Member(p, "q"));
    } catch (const Error&) {
      query = db::QueryArgs();
      query.limit = IntOf(Member(p, "t"));
      query.by = 0;
    }
    // Only 0 takes the default of 3; a negative limit stays, and newest() reads it as all draws.
    if (query.limit == 0) query.limit = 3;
  }
  if (kind == KjGlKind::kKeno || kind == KjGlKind::k15x5) count.Unmarshal(Member(p, "c"));
  if (kind == KjGlKind::k15x5 && top <= 0) top = 1;
  switch (kind) {
    case KjGlKind::kQxc:
      ReadHits(p, "vr", 8, value_r, hit_r);
      ReadHits(p, "vb", 8, value_b, hit_b);
      count.Unmarshal(Member(p, "c"));
      break;
    case KjGlKind::kTwoZone:
      ReadHits(p, "vr", 8, value_r, hit_r, zones.missing_r);
      ReadHits(p, "vb", 8, value_b, hit_b, zones.missing_b);
      count.Unmarshal(Member(p, "c"));
      break;
    case KjGlKind::kDigits:
      ReadHits(p, "v", 8, value, hit);
      count.Unmarshal(Member(p, "c"));
      break;
    case KjGlKind::kKeno:
    case KjGlKind::k15x5:
      ReadHits(p, "v", 21, value, hit);
      break;
  }
}

std::string ParamsKjGl::String() const {
  std::string out(KeepVerb(del));
  if (kind == KjGlKind::k15x5) {
    out += fmt::format("|近{}期|", top);
  } else {
    out += "|" + query.String() + "|";
  }
  if (kind == KjGlKind::kQxc || kind == KjGlKind::kTwoZone) {
    out += "[" + JoinInts(value_r, ",") + "] + [" + JoinInts(value_b, ",") + "]";
  } else {
    out += JoinInts(value, ",");
  }
  return out + "|" + count.String();
}

void FilterKjGl::BeforeExecute(std::unique_ptr<Condition> node) {
  Bind(std::move(node));
  limit_ = ParamsKjGl();
  // Unmarshal branches on the kind and takes its texts from the zones, so both go in first.
  limit_.kind = kind_;
  limit_.zones = zones_;
  const Json* p = P();
  limit_.Unmarshal(p);
  ok_ = Bits(limit_.hit);
  ok_set_ = ok_;
  // Indexed by the back hit: "vr" [2,3] with "vb" [1] gives 0 and 12. The size tests cover a null
  // "p", which leaves the tables empty.
  ok_qxc_[0] = limit_.hit_b.size() > 0 && limit_.hit_b[0] ? Bits(limit_.hit_r) : 0;
  ok_qxc_[1] = limit_.hit_b.size() > 1 && limit_.hit_b[1] ? Bits(limit_.hit_r) : 0;
  ok_r_ = Bits(limit_.hit_r);
  ok_b_ = Bits(limit_.hit_b);
  draws_.clear();
  masks_.clear();
  rows_.clear();
  words_ = 0;
  if (p == nullptr || p->is_null()) return;  // no draw selected: every code counts 0
  Load(Issue());
  if (kind_ == KjGlKind::kTwoZone) {
    SliceZones();
  } else if ((kind_ == KjGlKind::kQxc || kind_ == KjGlKind::kDigits) &&
             draws_.size() > kSliceFrom && positions_ <= 7) {
    // More than seven positions would overflow the 3-bit counters, so such codes stay with packed
    // words.
    Slice();
  }
}

void FilterKjGl::Slice() {
  const size_t n = draws_.size();
  words_ = (n + 63) / 64;
  // With 70 draws, two words are used and last_ is 63, the low six bits. A full last word needs
  // its own case, since the shift would give an empty mask.
  last_ = n % 64 == 0 ? ~uint64_t{0} : (uint64_t{1} << (n % 64)) - 1;
  rows_.assign(positions_ * kRowValues * words_, 0);
  for (size_t i = 0; i < n; ++i) {
    for (size_t p = 0; p < positions_; ++p) {
      const uint8_t v = static_cast<uint8_t>(draws_[i] >> (8 * p));
      // Values from 16 up are left out, so the row for 16 stays empty and can stand for anything
      // out of range.
      if (v < kRowValues - 1) {
        rows_[(p * kRowValues + v) * words_ + i / 64] |= uint64_t{1} << (i % 64);
      }
    }
  }
  // A front hit number h counts where the counter bits equal those of h.
  const uint32_t ok = kind_ == KjGlKind::kQxc ? Bits(limit_.hit_r) : ok_;
  eq_.clear();
  for (uint32_t h = 0; h < 8; ++h) {
    if ((ok >> h) & 1) {
      for (uint32_t k = 0; k < 3; ++k) eq_.push_back((h >> k) & 1 ? ~uint64_t{0} : 0);
    }
  }
  const bool miss = limit_.hit_b.size() > 0 && limit_.hit_b[0];
  const bool hit = limit_.hit_b.size() > 1 && limit_.hit_b[1];
  // With neither 0 nor 1 ticked all three masks are zero and no draw counts.
  back_any_ = miss && hit ? ~uint64_t{0} : 0;
  back_hit_ = hit ? ~uint64_t{0} : 0;
  back_miss_ = miss ? ~uint64_t{0} : 0;
}

void FilterKjGl::SliceZones() {
  const size_t n = masks_.size() / 2;
  words_ = (n + 63) / 64;
  last_ = n % 64 == 0 ? ~uint64_t{0} : (uint64_t{1} << (n % 64)) - 1;
  rows_.assign((kZoneEmpty + 1) * words_, 0);
  for (size_t i = 0; i < n; ++i) {
    const uint64_t bit = uint64_t{1} << (i % 64);
    // m &= m - 1 clears the lowest set bit, so the loop visits just the numbers the draw holds:
    // 0b1010 gives 1, then 3.
    for (uint64_t m = masks_[2 * i]; m != 0; m &= m - 1) {
      rows_[static_cast<size_t>(std::countr_zero(m)) * words_ + i / 64] |= bit;
    }
    for (uint64_t m = masks_[2 * i + 1]; m != 0; m &= m - 1) {
      rows_[(kZoneBack + static_cast<size_t>(std::countr_zero(m))) * words_ + i / 64] |= bit;
    }
  }
}

// The counters below use the CPU's bit count where it has one.
KJGL_POPCOUNT_CLONES int64_t FilterKjGl::ZoneNum(std::span<const uint8_t> code) const {
  if (words_ == 0) return 0;  // no draws loaded
  const size_t end = std::min<size_t>(code.size(), 7);
  const size_t front = std::min(end, zones_.front);
  const uint64_t* row[7];
  for (size_t p = 0; p < end; ++p) {
    // Out-of-zone numbers go to the empty row. Unchecked, front number 64 would read the row of
    // back number 0, and back number 33 would fall past the table.
    const size_t top = p < front ? kZoneBack : kZoneEmpty - kZoneBack;
    const size_t base = p < front ? 0 : kZoneBack;
    row[p] = &rows_[(code[p] < top ? base + code[p] : kZoneEmpty) * words_];
  }
  int64_t n = 0;
  for (size_t w = 0; w < words_; ++w) {
    Planes f, b;
    for (size_t p = 0; p < front; ++p) f.Add(row[p][w]);
    for (size_t p = front; p < end; ++p) b.Add(row[p][w]);
    uint64_t m = f.Among(ok_r_) & b.Among(ok_b_);
    // Unused bits of the last word have counters of 0, which would count as draws when 0 hits is
    // ticked.
    if (w + 1 == words_) m &= last_;
    n += std::popcount(m);
  }
  return n;
}

KJGL_POPCOUNT_CLONES int64_t FilterKjGl::SlicedNum(std::span<const uint8_t> code) const {
  const uint64_t* row[8];
  for (size_t p = 0; p < positions_; ++p) {
    const size_t v = p < code.size() ? std::min<size_t>(code[p], kRowValues - 1) : kRowValues - 1;
    row[p] = &rows_[(p * kRowValues + v) * words_];
  }
  const size_t front = kind_ == KjGlKind::kQxc ? 6 : positions_;
  int64_t n = 0;
  for (size_t w = 0; w < words_; ++w) {
    // Per draw a 3-bit counter of the equal positions, one bit plane each.
    uint64_t c0 = 0, c1 = 0, c2 = 0;
    for (size_t p = 0; p < front; ++p) {
      const uint64_t x = row[p][w];
      const uint64_t k0 = c0 & x;
      c0 ^= x;
      const uint64_t k1 = c1 & k0;
      c1 ^= k0;
      c2 ^= k1;
    }
    uint64_t m = 0;
    for (size_t e = 0; e < eq_.size(); e += 3) {
      m |= ~((c0 ^ eq_[e]) | (c1 ^ eq_[e + 1]) | (c2 ^ eq_[e + 2]));
    }
    if (kind_ == KjGlKind::kQxc) {
      // Row 6 splits the draws by back hit, so a draw with the right front hits stays only if its
      // own back result is ticked.
      const uint64_t back = row[6][w];
      m &= back_any_ | (back & back_hit_) | (~back & back_miss_);
    }
    if (w + 1 == words_) m &= last_;
    n += std::popcount(m);
  }
  return n;
}

void FilterKjGl::Load(int64_t ss) {
  db::His& his = db::DefaultHisDB().Get(game_);
  std::shared_ptr<codes::Code> codec = codec_();
  // The newest `top` draws before ss (all of them for a top of 0 or less) count the draws
  // used: a compound draw, which is skipped, is made up by an older one.
  auto newest = [&](int64_t top) {
    // For top 3, one compound draw among the first three asks for four; if the fourth is compound
    // too, for five. wanted grows on every repeat, and a history shorter than wanted ends the
    // loop.
    int64_t wanted = top;
    for (;;) {
      std::vector<lot::Item> items = his.QueryTop(wanted, ss);
      if (top <= 0 || static_cast<int64_t>(items.size()) < wanted) return items;
      int64_t compound = 0;
      for (const lot::Item& item : items) {
        try {
          compound += codec->NewDs(item.code).IsFs();
        } catch (const Error&) {
          return items;  // the loop below names the draw
        }
      }
      if (top + compound <= wanted) return items;
      wanted = top + compound;
    }
  };
  std::vector<lot::Item> items;
  if (kind_ == KjGlKind::k15x5) {
    items = newest(limit_.top);
  } else if (limit_.query.by != 0) {
    // Draws picked by a full query are taken as they are; compound ones are dropped below and not
    // made up.
    items = his.ByArgs(limit_.query);
  } else {
    items = newest(limit_.query.limit);
  }
  switch (kind_) {
    case KjGlKind::kQxc:
      positions_ = 7;
      break;
    case KjGlKind::kDigits:
      positions_ = codec->Len();
      break;
    case KjGlKind::kKeno:
      positions_ = 20;
      break;
    case KjGlKind::k15x5:
      positions_ = 5;
      break;
    case KjGlKind::kTwoZone:
      positions_ = 7;
      break;
  }
  const size_t words = MaskWords(kind_);
  codes::SkippedDraws skipped("开奖过滤", game_);
  for (const lot::Item& item : items) {
    codes::ByteBuffer draw;
    try {
      draw = codec->NewDs(item.code);
    } catch (const Error& e) {
      throw Error(fmt::format("历史期 {} 奖号有误: {}", item.issue, e.what()));
    }
    // Tested before the form check, so a compound draw is skipped instead of being reported as
    // faulty.
    if (draw.IsFs()) {
      skipped.Add();  // a compound ticket stored as a draw is no past draw
      continue;
    }
    if (draw.IsBin() || draw.Len() < positions_) {
      throw Error(fmt::format("历史期 {} 奖号有误: {}", item.issue, item.code));
    }
    if (kind_ == KjGlKind::kQxc || kind_ == KjGlKind::kDigits) {
      draws_.push_back(Pack(draw.B(), positions_, 0xFE));
    } else if (kind_ == KjGlKind::kTwoZone) {
      const std::span<const uint8_t> b = draw.B();
      uint64_t m[2] = {0, 0};
      for (size_t p = 0; p < positions_; ++p) {
        const bool front = p < zones_.front;
        // The bound also keeps the shift below 64, where it would be undefined.
        if (b[p] < (front ? kZoneBack : kZoneEmpty - kZoneBack))
          m[front ? 0 : 1] |= uint64_t{1} << b[p];
      }
      masks_.insert(masks_.end(), m, m + 2);
    } else {
      uint64_t m[2];
      Mask(draw.B(), m, words);
      masks_.insert(masks_.end(), m, m + words);
    }
  }
}

KJGL_POPCOUNT_CLONES int64_t FilterKjGl::Num(std::span<const uint8_t> code) const {
  // Two-zone goes first because it too sets words_, and its rows are laid out differently from
  // those SlicedNum reads.
  if (kind_ == KjGlKind::kTwoZone) return ZoneNum(code);
  if (words_ != 0) return SlicedNum(code);
  int64_t n = 0;
  switch (kind_) {
    case KjGlKind::kQxc: {
      const uint64_t c = Pack(code, 7, 0xFF);
      for (uint64_t d : draws_) {
        const uint64_t z = ZeroBytes(c ^ d);
        const uint32_t front = static_cast<uint32_t>(std::popcount(z & kFront));
        // The seventh byte's flag is bit 55 (6 × 8 + 7) and picks the table; front then picks the
        // bit in it. A back hit with three front hits reads bit 3 of ok_qxc_[1].
        n += (ok_qxc_[(z >> 55) & 1] >> front) & 1;
      }
      break;
    }
    case KjGlKind::kDigits: {
      const uint64_t c = Pack(code, positions_, 0xFF);
      for (uint64_t d : draws_) n += (ok_ >> std::popcount(ZeroBytes(c ^ d))) & 1;
      break;
    }
    case KjGlKind::kKeno: {
      // A number repeated in the code sets one bit and so counts once.
      uint64_t m[2];
      Mask(code, m, 2);
      for (size_t i = 0; i + 1 < masks_.size(); i += 2) {
        const int h = std::popcount(m[0] & masks_[i]) + std::popcount(m[1] & masks_[i + 1]);
        n += h < 32 ? (ok_set_ >> h) & 1 : 0;
      }
      break;
    }
    case KjGlKind::k15x5: {
      uint64_t m;
      Mask(code, &m, 1);
      for (uint64_t d : masks_) n += (ok_set_ >> std::popcount(m & d)) & 1;
      break;
    }
    case KjGlKind::kTwoZone:
      break;  // counted above
  }
  return n;
}

// A compound code fails whatever "d" says, as the test comes before Keep applies it.
bool FilterKjGl::Execute(codes::CodeView code) { return !code.IsFs() && Keep(code.B()); }

void FilterKjGl::Select(const Batch& batch, Selection& sel) {
  Narrow(batch, sel, [this](std::span<const uint8_t> b) { return Keep(b); });
}

DebugResult FilterKjGl::Debug(codes::CodeView code) {
  bool pass = Execute(code);
  // "v" is counted even for a compound code, whose verdict is false.
  return {CheckNode(Args(), Num(code.B()), limit_.String()), pass};
}

void FileKjGl(codes::GameId game, int64_t weight, KjGlKind kind, CodecNew codec, int top) {
  File("kjgl", weight,
       [game, kind, codec] { return std::make_unique<FilterKjGl>(kind, game, codec); },
       Help("开奖过滤", 1,
            fmt::format(R"({{"h":"与历史任意一期开奖号码命中个数","r":{{"x":{0},"n":0}},)"
                        R"("i":{{"x":{0},"n":0}}}})",
                        top)),
       {game});
}

}  // namespace kelto::filter::modules
