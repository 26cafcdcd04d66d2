#pragma once

// Code-file statistics against one draw: the prize query (the packed hit value of every code
// and a summary of those values) and the vertical statistics (the hits on chosen positions of
// every code, cut into runs of equal values and tallied by run length).
//
// The handlers take the request body and append the reply value's JSON text, or throw
// kelto::Error with the text the reply carries (what they appended before is then left to the
// caller to drop). They keep no state; safe from any thread.

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codes/buffer.h"
#include "codes/code_file.h"
#include "codes/fcode.h"
#include "db/his_db.h"
#include "lib/json.h"

namespace kelto::tools::stats {

// The texts of the codes not marked deleted of the stored set under a basket key of a game.
using BasketLines = std::function<std::vector<std::string>(int64_t game, std::string_view key)>;

// Body {"v" draw text, "f" code source, "i" game}.
struct HitQuery {
  std::string value;
  codes::File file;
  int64_t id = 0;
  static HitQuery Decode(std::string_view body);
};

// Body {"f" code source, "i" game}.
struct HitMulQuery {
  codes::File file;
  int64_t id = 0;
  static HitMulQuery Decode(std::string_view body);
};

// Body {"c" position flags, "v" draw text, "f" code source, "i" game}.
struct VerticalQuery {
  std::vector<bool> check;
  std::string value;
  codes::File file;
  int64_t id = 0;
  static VerticalQuery Decode(std::string_view body);
};

// The replies are written as JSON text straight into the caller's string: the bytes DumpJson
// writes for the same value, without building a Json of lists a million entries long.

// Appends the reply {"h", "s"}: the packed hit value of every bet in set order (a compound
// code gives one value per bet it holds, where it stands) and their summary.
void Hit(std::string_view body, const BasketLines& basket, std::string& out);
// The reply of Hit once the set is read from its source: the draw text read with the set's
// codec and put into bitmask form, counted against every code in its bitmask form, written.
void HitReply(std::string_view draw, const codes::FCode& set, std::string& out);

struct VerticalResult {
  std::vector<int64_t> hit;     // "h"
  std::vector<int64_t> values;  // "v"."h": the value of each run
  std::vector<int64_t> counts;  // "v"."c": the length of each run
  // "v"."s": run value → run length → number of runs.
  std::map<int64_t, std::map<int64_t, int64_t>> stats;

  // Fills `stats` from `values` and `counts`.
  void UpdateStats();
  // Appends {"h", "v" {"h", "c", "s"}}, map keys as decimal texts in ascending numeric order.
  void AppendJson(std::string& out) const;
};

// How many (code, past draw) pairs match in each number of positions: for every code of the
// source and every drawn code of the game's whole history, the codec's hit value of the two;
// each value above 0 counts once. Reply {"<hit value>": pairs, ...}, values ascending. Games 17
// and 18 read game 6's history; the source is built with the game as sent. Throws
// "暂时不支持的号码格式" for a game without codec, "历史奖号为空" for a history without codes,
// and the body's, the history's and the source's errors.
Json HitMul(std::string_view body, db::HisDB& his, const BasketLines& basket);
// The counts of HitMul for two sets in bitmask form.
std::map<int, int64_t> HitMulOf(const codes::FCode& codes, const codes::FCode& history);

// Appends the reply {"h", "v" {"h", "c", "s"}}.
void Vertical(std::string_view body, std::string& out);
// The reply of Vertical once the set is read and checked, as HitReply; `positions` holds the
// codec's Len flags.
void VerticalReply(std::string_view draw, const codes::FCode& set, std::span<const bool> positions,
                   std::string& out);
// The result of Vertical for a draw in bitmask form and a set.
VerticalResult VerticalOf(codes::CodeView draw, const codes::FCode& set,
                          std::span<const bool> positions);

}  // namespace kelto::tools::stats
