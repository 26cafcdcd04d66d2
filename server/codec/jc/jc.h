#pragma once

// Bet texts of the single-match game (19, plays 23-28) and of competitive football (20):
// "PLAY|KEY=OPT/OPT,KEY=OPT|X*Y|MULTIPLE", in a mixed ticket ("ZHH") each key followed by "-"
// and the match's play. Two readers: Scanner walks the text left to right and accepts an empty
// multiple; Code::Unmarshal cuts it at "|" and needs all four parts. Option values are not
// checked here.
//
// Everything here is pure apart from the record being filled; errors are kelto::Error.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelto::codec::jc {

// Play code of a ticket or of one match of a mixed ticket.
using CodeType = int;
inline constexpr CodeType kNone = 0;
inline constexpr CodeType kSpf = 1;
inline constexpr CodeType kRsp = 2;
inline constexpr CodeType kBqc = 3;
inline constexpr CodeType kCbf = 4;
inline constexpr CodeType kJqs = 5;
inline constexpr CodeType kSxp = 6;
inline constexpr CodeType kDxf = 7;
inline constexpr CodeType kRsf = 8;
inline constexpr CodeType kSfc = 9;
inline constexpr CodeType kSf = 10;
inline constexpr CodeType kZhh = 11;
inline constexpr CodeType kLhh = 12;

// The play of an exact (case-sensitive) name; 0 for any other text.
CodeType TypeOf(std::string_view name);
// The name of a play: "" for 0, the decimal digits for a value past 12.
std::string TypeName(CodeType type);

// A decimal integer with an optional sign; anything else throws "无效的整数 \"%s\"".
int64_t ParseInt(std::string_view text);
// The pieces of a text between the separators, empty ones kept ("" gives one empty piece).
std::vector<std::string_view> Cut(std::string_view text, char sep);

// One match of a ticket.
struct Item {
  std::string key;                // as written, never validated
  std::vector<std::string> code;  // the options in text order
  CodeType type = kNone;

  // "KEY=OPT/OPT" or "KEY-PLAY=OPT": every option piece kept, also empty ones. A head with
  // "-" after its first character sets the play (an unknown name gives 0); otherwise the
  // head is the key and the play is left alone. No "=" throws "无效格式:%s".
  void Unmarshal(std::string_view text);
};

// A pass type: X matches per bet, Y bet combinations.
struct Pass {
  int64_t x = 0;
  int64_t y = 0;

  // "X*Y": no "*" throws "无效串方式:%s"; a bad number the number error of ParseInt.
  void Unmarshal(std::string_view text);
  // "X*Y", the key of the pass tables.
  std::string String() const;
};

// One whole ticket.
struct Code {
  std::vector<Item> items;
  Pass pass;
  int64_t multiple = 0;
  CodeType type = kNone;

  // The strict reader: at least four "|" parts ("无效号码格式:%s"), the multiple, the play (an
  // unknown name gives 0), the pass and the items, each item taking the ticket's play first.
  void Unmarshal(std::string_view text);
  // The options in the pool codecs' compact form: each item's options joined with nothing,
  // the items joined by "," ("31,0").
  std::string CodeSpf() const;
};

// The left-to-right reader; appends to `code.items`, so pass a fresh record. Errors:
// "无效格式: %s" (no "|" in the text, or none after the items), "无效玩法: %s" (the text, or a
// mixed item's head), the pass's error, "无效倍数: %s". An empty multiple keeps `multiple`.
void Scanner(Code& code, std::string_view text);

}  // namespace kelto::codec::jc
