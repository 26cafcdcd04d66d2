#pragma once

// The number-list codecs of one or two zones (双色球, 大乐透, 七乐彩, 15选5): one reader of ticket
// texts into codes, one printer of codes, the two forms and the splitting of compounds, all
// driven by the game's zone rules. FORMAT.md beside this file gives the layouts.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codec/base.h"

namespace kelto::codec {

// One zone of a game: the numbers 1 to `max`, `pick` of them on a single ticket, held in the
// bitmask form by `bytes` bytes from byte `at`.
struct Zone {
  unsigned max = 0;
  int pick = 0;
  size_t at = 0;
  size_t bytes = 0;
};

struct NumberRules {
  const char* game;     // display name, for refusals
  const char* invalid;  // invalid-ticket message ("无效双色球号码")
  Zone front;
  Zone back;          // all zero in a game of one zone
  uint8_t bin_bytes;  // Len of the bitmask form
  size_t hash_bytes;  // bytes that Hash reads
  // Whether the first tab, "+" or "|" of a single or of a compound ticket text starts the back
  // zone; where it does not, they are skipped like blanks.
  bool single_zones;
  bool compound_zones;
  // Whether the single reader stops after the last number of a ticket (else a further number
  // makes the text invalid).
  bool single_stops;
  // Whether the decimal form is a list of front numbers of any length (a draw record adds its
  // special number): ToBin sets every byte of it in the front zone, and ToDec gives the front
  // numbers alone, ascending, Len their count.
  bool list_form;
};

// The numbers of a code, per zone.
struct ZoneLists {
  uint8_t front[40];
  uint8_t back[40];
  size_t front_count = 0;
  size_t back_count = 0;

  std::vector<uint8_t> Front() const { return {front, front + front_count}; }
  std::vector<uint8_t> Back() const { return {back, back + back_count}; }
};

// Decimal form (Len = the picks of both zones): the front numbers then the back numbers, each
// in text order. Bitmask form (compound, or a single after ToBin): each zone's numbers as bits
// of its bytes. Stateless apart from its fixed rules; safe to share between tasks.
class NumberList : public Base {
 public:
  // The forms of the rules must fit 16 bytes.
  explicit NumberList(const NumberRules& rules);

  const NumberRules& rules() const { return rules_; }

  // 1 for a single code; C(front bits, front pick) × C(back bits, back pick) for a compound one.
  int64_t Count(codes::CodeView code) const override;
  // The first `hash_bytes` bytes as a little-endian integer.
  uint64_t Hash(std::span<const uint8_t> bytes) const override;
  // More numbers in a zone than a single ticket has.
  bool IsFs(std::string_view text) const override;
  // The readers below use the fixed rules alone.
  bool ReadsInParallel() const override { return true; }
  uint8_t Len() const override {
    return static_cast<uint8_t>(rules_.front.pick + rules_.back.pick);
  }
  // Bitmask form: bin_bytes; decimal form: Len, or in the list form at most one byte per bit
  // of the front zone. A compound code is always in bitmask form (its bet count and its split
  // would read decimal bytes differently).
  bool FitsLen(codes::CodeFlags flags, uint8_t len) const override {
    if (flags.fs() && !flags.bin()) return false;
    if (flags.bin()) return len == rules_.bin_bytes;
    return rules_.list_form ? len <= 8 * rules_.front.bytes : len == Len();
  }
  // Exactly the picks of each zone, in range; not sorted, repeats kept.
  codes::ByteBuffer NewDs(std::string_view text) const override;
  // At least the picks of each zone (repeats count each time), in range.
  codes::ByteBuffer NewFs(std::string_view text) const override;
  // Every front-pick choice of the front numbers (lexicographic order of positions) and inside
  // it every back-pick choice of the back numbers, as decimal codes.
  void Split(codes::CodeView code, codes::CodeList& out) const override;
  // One piece per choice of the first two front positions (the first one in a game that picks
  // one); the refusal of a split past the cap is Split's.
  std::vector<int64_t> SplitPieces(codes::CodeView code) const override;
  void SplitPiece(codes::CodeView code, size_t j, uint8_t* out) const override;
  // The front numbers, then, in a game of two zones, "+" and the back numbers.
  void AppendString(codes::CodeView code, std::string& out) const override;
  // Numbers that do not fit their zone (only in damaged stored codes) are left out.
  void ToBin(codes::ByteBuffer& code) const override;
  // Front numbers ascending, then back numbers ascending; a code of other counts than the
  // picks is cut or padded with 0.
  void ToDec(codes::ByteBuffer& code) const override;

  // The numbers of the code: ascending from the bitmask form, in stored order from the
  // decimal form.
  ZoneLists Lists(codes::CodeView code) const;

 protected:
  // The bytes of a zone that a bitmask code of n bytes holds.
  static size_t ZoneBytes(size_t n, const Zone& z) {
    return n > z.at ? std::min(n - z.at, z.bytes) : 0;
  }

 private:
  NumberRules rules_;
};

}  // namespace kelto::codec
