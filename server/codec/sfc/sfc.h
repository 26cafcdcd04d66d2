#pragma once

// The 14-match pool codec (game 18) and what every football-pool codec (half/full-time, goals,
// any-9) shares with it: the base ZC, the ticket-text helpers, the two byte forms and their
// conversions, the hit tests and the printer. FORMAT.md beside this file gives the byte forms
// and the ticket texts.
//
// Every function here is pure apart from the code or list it is given to change, and safe to
// call from any task.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codes/code.h"
#include "codes/comb.h"
#include "codes/fcode.h"

namespace kelto::codec::sfc {

// Decimal form: a not-played position ("#"); bitmask form: 0.
inline constexpr uint8_t kNotPlayed = codes::kNotPlayed;
// Either form: any outcome ("*").
inline constexpr uint8_t kAnyOutcome = 255;
// Bitmask of all three match results 0, 1 and 3; of all four goal counts 0-3.
inline constexpr uint8_t kAllResults = 11;
inline constexpr uint8_t kAllGoals = 15;

// Bitmask of a decimal outcome: 0 → 1, 1 → 2, 2 → 4, 3 → 8, 255 → 255, any other byte → 0.
uint8_t BinOf(uint8_t outcome);
// Decimal outcome of a bitmask: 1 → 0, 2 → 1, 4 → 2, 8 → 3, 255 → 255, any other byte → 254.
uint8_t DecOf(uint8_t mask);
// Options of a bitmask byte: its set bits for 0-15, 1 for 254 and 255, 0 for 16-253.
int OptionCount(uint8_t mask);

// Ticket texts.

// The group texts of a ticket and whether some group holds two or more characters.
struct GroupTexts {
  std::vector<std::string> groups;
  bool compound = false;
};

// Splits a pool ticket text into groups, one per position.
// Plain form (no "("): "#", "*" and "0"-"3" join the current group; a tab, blank, ",", "-" or
// "|" ends it (an empty group is not kept); every other character is skipped, so "3a1" is one
// group "31".
// Bracket form: outside brackets each of those characters is a group of its own; "(" opens a
// group, ")" ends it and keeps it even when empty or when nothing opened it; every other
// character is skipped; a group still open at the end is dropped.
GroupTexts Kh2Dh(std::string_view text);

// Every character is one of "#", "*", "0", "1", "3" (the empty text qualifies).
bool Is310Code(std::string_view text);
// Every character is one of "#", "*", "0", "1", "2", "3".
bool Is3210Code(std::string_view text);
// Decimal byte of a character: "#" 254, "0"-"3" their value, any other character 255.
uint8_t StrToQ(char c);
// Bitmask byte of a character: "*" 255, "0" 1, "1" 2, "2" 4, "3" 8, any other character 0.
uint8_t StrToB(char c);
// OR of StrToB over the group's characters; 0 for an empty group.
uint8_t StrToFsB(std::string_view group);

// Throws the pool codec's invalid-ticket error: the message, ": " and the whole text.
[[noreturn]] void Invalid(std::string_view message, std::string_view text);
// A single ticket of exactly `len` characters of "#*013" (with `goals` also "2"), one decimal
// byte each; otherwise Invalid(message, text).
codes::ByteBuffer ReadDs(std::string_view text, uint8_t len, bool goals, std::string_view message);
// A ticket text of exactly `len` groups (Kh2Dh), "2" only with `goals`: a compound in bitmask
// form when some group holds several characters, else a single in decimal form (an empty
// bracket group read as 254); otherwise Invalid(message, text).
codes::ByteBuffer ReadFs(std::string_view text, uint8_t len, bool goals,
                         std::string_view message);

// Forms and printing.

// Decimal to bitmask form in place (IsBin set, IsFs kept); a bitmask code is left alone.
void ToBin(codes::ByteBuffer& code);
// Bitmask to decimal form in place for a single code; compound and decimal codes are left
// alone.
void ToDec(codes::ByteBuffer& code);
// Option list of a bitmask byte: the outcomes of its set bits, ascending, for 1-15; [254] for
// every other byte (0 and 255 included).
codes::Options ToBinByteArray(uint8_t mask);
// Option list of a decimal byte: 0-3 itself, any other byte [254].
codes::Options ToDecByteArray(uint8_t outcome);
// One option list per position, by the code's form.
codes::Positions ToDynByteArray(codes::CodeView code);
// Ticket text: a single code's position texts without separator, a compound's joined by ",".
// Bitmask bytes print their outcomes ("13", "#" for 0, "*" for 255), decimal bytes their
// value ("#" for 254, "*" for 255); other bytes print nothing.
void AppendString(codes::CodeView code, std::string& out);
std::string String(codes::CodeView code);

// Single bets: 1 for a single code, else the product of the positions' option counts (0 when
// a position is not played).
int64_t Count(codes::CodeView code);

// Key of the first `positions` bytes (at most 14) of a code. Codes whose bytes all lie in 0-15
// give the OR of byte k shifted left by 4k bits, so different such codes never share a key. A
// code holding 254 or 255 (and otherwise only 0-15) gives bit 63 plus its bytes packed in base
// 18, which is again one key per code; any other byte gives bits 62 and 63 plus a digest.
uint64_t Hash(std::span<const uint8_t> bytes, size_t positions);

// Hits, both codes in bitmask form.

// One position: 255 when x or y is 0 (not played); 1 when x equals y, either is 255 or 11, or
// one contains the other; otherwise 0. So "01" against "12" misses.
uint8_t FBinHit(uint8_t x, uint8_t y);
// Positions of a (bounded by b and the flags) where FBinHit gives 1.
int BinHit(codes::CodeView a, codes::CodeView b);
int BinHitBy(codes::CodeView a, codes::CodeView b, std::span<const bool> mask);
// Agreement of a and b against the reference r, over the positions of r: both hit, both
// miss, or either. A position where a test gives 255 counts in none.
int BinSameTrueHit(codes::CodeView r, codes::CodeView a, codes::CodeView b);
int BinSameFalseHit(codes::CodeView r, codes::CodeView a, codes::CodeView b);
int BinSameTrueFalseHit(codes::CodeView r, codes::CodeView a, codes::CodeView b);
int BinSameTrueHitBy(codes::CodeView r, codes::CodeView a, codes::CodeView b,
                     std::span<const bool> mask);
int BinSameFalseHitBy(codes::CodeView r, codes::CodeView a, codes::CodeView b,
                      std::span<const bool> mask);
int BinSameTrueFalseHitBy(codes::CodeView r, codes::CodeView a, codes::CodeView b,
                          std::span<const bool> mask);
// Matched results of a decimal code against a decimal draw: positions where neither is 254
// and the code equals the draw or the draw is 255.
int Hit(codes::CodeView draw, codes::CodeView code);
// Rank of a single decimal result code among all 3^Len result codes (0 before 1 before 3, the
// first position most significant); bytes 2, 254 and 255 weigh nothing. Only the last 14
// positions weigh.
int64_t CodeID(codes::CodeView code);

// Neighbour variants of a single decimal code: per position, 0 gives 3 and 1, 1 gives 3 and 0,
// 3 gives 1 and 0 (other bytes none); a copy of the code comes last.
codes::CodeList Extend(codes::CodeView code);
// The number of codes Extend gives: 1 + 2 per position holding 0, 1 or 3.
int64_t ExtendCount(codes::CodeView code);

// The shape of a pool: its positions, whether a position takes goal counts (0-3, "2"
// included) and the invalid-ticket message.
struct Pool {
  uint8_t len;
  bool goals;
  const char* invalid;
};

// The base of the pool codecs: the operations of the 14-match codec over the pool's length,
// and its ticket readers. Holds only its fixed shape: safe for concurrent use.
class ZC : public codes::Code {
 public:
  explicit ZC(const Pool& pool) : pool_(pool) {}

  int BinHit(codes::CodeView a, codes::CodeView b) const override;
  int BinHitBy(codes::CodeView a, codes::CodeView b, std::span<const bool> mask) const override;
  int64_t Count(codes::CodeView code) const override;
  codes::CodeList Extend(codes::CodeView code) const override;
  int64_t ExtendCount(codes::CodeView code) const override;
  uint64_t Hash(std::span<const uint8_t> bytes) const override;
  void Merge(codes::FCode& set) const override;
  // Every single code, the first position varying slowest; a not-played or any-outcome
  // position gives 254 in every single.
  void Split(codes::CodeView code, codes::CodeList& out) const override;
  void AppendString(codes::CodeView code, std::string& out) const override;
  void ToBin(codes::ByteBuffer& code) const override;
  void ToDec(codes::ByteBuffer& code) const override;
  uint8_t Len() const override { return pool_.len; }
  // ReadDs of the pool's shape.
  codes::ByteBuffer NewDs(std::string_view text) const override;
  // ReadFs of the pool's shape.
  codes::ByteBuffer NewFs(std::string_view text) const override;

 protected:
  const char* Refusal() const { return pool_.invalid; }

 private:
  Pool pool_;
};

// The 14-match codec. Single text: 14 characters of "#*013" ("31031031031031"); compound
// text: 14 groups ("31 1 0 3 1 0 3 1 0 3 1 0 3 1", "(31)(10)310310310310").
class Codec : public ZC {
 public:
  Codec() : ZC({.len = 14, .goals = false, .invalid = "无效足彩14场号码"}) {}
};

// The shared codec and an empty set on it.
std::shared_ptr<Codec> New();
codes::FCode NewFCode();
// Files the codec under game 18 (game 6 has none).
void Register();

}  // namespace kelto::codec::sfc
