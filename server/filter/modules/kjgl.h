#pragma once

// The past-draw filter (kjgl, "开奖过滤"): per selected past draw of the game, the hits between a
// single code and that draw; a draw counts when its hit number is one of the ticked ones, and a
// code matches when the number of counting draws lies in the count range "c".
//
// Four variants by code layout:
//   7-star     front hits over positions 1-6 ("vr") and the back hit of position 7 ("vb");
//   digits     equal positions ("v"), the five-digit and three-digit games;
//   keno       numbers of the code among the draw's twenty ("v");
//   5-of-15    numbers of the code among the draw's five ("v"; "t" latest draws, no "q");
//   two-zone   the 5+2 and 6+1 lotto games: front numbers of the code among the draw's front
//              numbers ("vr") and back numbers among its back numbers ("vb").
// Each draw is packed once per run (digits one byte per position in a 64-bit word, numbers one
// bit each), so one comparison reads the code once. Against more than a few draws the digit
// layouts count bit-sliced instead: per (position, value) one bitset over the draws, so a code
// reads one row per position and counts 64 draws per word. The two-zone layout always counts
// bit-sliced, with one bitset per number of each zone.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "codes/code.h"
#include "db/query_args.h"
#include "filter/kinds.h"
#include "lib/range.h"

namespace kelto::filter::modules {

enum class KjGlKind { kQxc, kDigits, kKeno, k15x5, kTwoZone };

// The two-zone layout: front numbers at code positions 0 … front − 1, back numbers after them
// up to position 6; the texts of a missing "vr" and "vb".
struct TwoZoneKjGl {
  size_t front = 6;
  const char* missing_r = "命中范围为空";
  const char* missing_b = "命中范围为空";
};

using CodecNew = std::function<std::shared_ptr<codes::Code>()>;

// Parameters, wire {"d", "q" history query, "t" latest draws, "vr"/"vb" or "v" hit values,
// "c" {"n","x"}}.
struct ParamsKjGl {
  KjGlKind kind = KjGlKind::kQxc;
  TwoZoneKjGl zones;  // two-zone only
  bool del = false;
  db::QueryArgs query;
  int64_t top = 0;  // 5-of-15: "t"
  std::vector<int64_t> value_r, value_b, value;
  std::vector<bool> hit_r, hit_b, hit;
  Range count;

  // A null "p" leaves the record empty. Throws "命中范围为空" (two-zone: the layout's texts)
  // for a missing or empty hit list, the reader's error for a member that is not an integer,
  // and "无效参数设置" for a hit value outside 0-7 (7-star, digits, two-zone) or 0-20 (keno,
  // 5-of-15).
  void Unmarshal(const Json* p);
  // "保留|近3期|5|0~0"; 7-star and two-zone "保留|近1期|[6] + [0,1]|1~99"; 5-of-15
  // "保留|近1期|2|0~0".
  std::string String() const;
};

class FilterKjGl : public SingleCodeKind {
 public:
  // `game` and `codec` give the draws and how they are read.
  FilterKjGl(KjGlKind kind, codes::GameId game, CodecNew codec)
      : kind_(kind), game_(game), codec_(std::move(codec)) {}
  // The two-zone variant.
  FilterKjGl(TwoZoneKjGl zones, codes::GameId game, CodecNew codec)
      : kind_(KjGlKind::kTwoZone), zones_(zones), game_(game), codec_(std::move(codec)) {}

  // Reads "p", then loads the selected draws before "ss". Throws the parameter errors, the
  // history's errors unchanged and "历史期 %d 奖号有误: %s" for a draw that does not parse or
  // is shorter than the game's single form.
  void BeforeExecute(std::unique_ptr<Condition> node) override;
  bool Execute(codes::CodeView code) override;
  void Select(const Batch& batch, Selection& sel) override;
  // "v" the number of counting draws.
  DebugResult Debug(codes::CodeView code) override;

  // The number of counting draws of a single code.
  int64_t Num(std::span<const uint8_t> code) const;
  bool In(std::span<const uint8_t> code) const { return limit_.count.In(Num(code)); }

 private:
  void Load(int64_t ss);
  void Slice();
  int64_t SlicedNum(std::span<const uint8_t> code) const;
  void SliceZones();
  int64_t ZoneNum(std::span<const uint8_t> code) const;
  bool Keep(std::span<const uint8_t> code) const { return In(code) != limit_.del; }

  KjGlKind kind_;
  TwoZoneKjGl zones_;
  codes::GameId game_;
  CodecNew codec_;
  ParamsKjGl limit_;
  size_t positions_ = 0;         // bytes of the game's single form
  std::vector<uint64_t> draws_;  // 7-star, digits: one packed word per draw
  std::vector<uint64_t> masks_;  // keno, two-zone: two words per draw; 5-of-15: one
  uint32_t ok_ = 0;              // digits: bit h set when h hits count
  uint32_t ok_qxc_[2] = {0, 0};  // 7-star: bit front of ok_qxc_[back]
  uint32_t ok_set_ = 0;          // keno, 5-of-15: bit h set when h hits count
  // Bit-sliced draws (7-star, digits): row (17 × position + value) of `words_` words has bit
  // i set when draw i holds the value there; row 17 × position + 16 is empty (no such value).
  std::vector<uint64_t> rows_;
  size_t words_ = 0;
  uint64_t last_ = 0;         // the valid draws of the last word
  std::vector<uint64_t> eq_;  // three masks per counting front hit number: its bits
  uint64_t back_any_ = 0, back_hit_ = 0, back_miss_ = 0;  // 7-star: which back hits count
  // Two-zone: row n of `words_` words (front number n below 64; back number n − 64 below 32)
  // has bit i set when draw i holds that number in that zone; row kZoneEmpty is empty.
  // ok_r_ and ok_b_: bit h set when h front or back hits count.
  static constexpr size_t kZoneBack = 64, kZoneEmpty = 96;
  uint32_t ok_r_ = 0, ok_b_ = 0;
};

// Files "kjgl" at the weight for the game, the draws read with codec(): "开奖过滤" with the hit
// range 0 … top for "r" and "i".
void FileKjGl(codes::GameId game, int64_t weight, KjGlKind kind, CodecNew codec, int top);

}  // namespace kelto::filter::modules
