#pragma once

// Code-file statistics against one draw: the prize query (the packed hit value of every code
// and a summary of those values) and the vertical statistics (the hits on chosen positions of
// every code, cut into runs of equal values and tallied by run length).
//
// The handlers take the request body and return the reply value, or throw kelto::Error with
// the text the reply carries. They keep no state; safe from any thread.

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codes/buffer.h"
#include "codes/fcode.h"
#include "db/his_db.h"
#include "filter/code_file.h"
#include "lib/json.h"

namespace kelto::tools::stats {

// The texts of the codes not marked deleted of the stored set under a basket key of a game.
using BasketLines = std::function<std::vector<std::string>(int64_t game, std::string_view key)>;

// Body {"v" draw text, "f" code source, "i" game}.
struct HitQuery {
  std::string value;
  filter::File file;
  int64_t id = 0;
  static HitQuery Decode(std::string_view body);
};

// Body {"f" code source, "i" game}.
struct HitMulQuery {
  filter::File file;
  int64_t id = 0;
  static HitMulQuery Decode(std::string_view body);
};

// Body {"c" position flags, "v" draw text, "f" code source, "i" game}.
struct VerticalQuery {
  std::vector<bool> check;
  std::string value;
  filter::File file;
  int64_t id = 0;
  static VerticalQuery Decode(std::string_view body);
};

// Reply {"h", "s"}: the packed hit value of every code in set order and their summary.
Json Hit(std::string_view body, const BasketLines& basket);
// The reply of Hit for a draw and a set, both in bitmask form.
Json HitOf(codes::CodeView draw, const codes::FCode& set);

struct VerticalResult {
  std::vector<int64_t> hit;     // "h"
  std::vector<int64_t> values;  // "v"."h": the value of each run
  std::vector<int64_t> counts;  // "v"."c": the length of each run
  // "v"."s": run value → run length → number of runs.
  std::map<int64_t, std::map<int64_t, int64_t>> stats;

  // Fills `stats` from `values` and `counts`.
  void UpdateStats();
  // Map keys as decimal texts in ascending numeric order.
  Json ToJson() const;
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

// Reply {"h", "v" {"h", "c", "s"}}.
Json Vertical(std::string_view body);
// The result of Vertical for a draw and a set in bitmask form; `positions` holds the codec's
// Len flags.
VerticalResult VerticalOf(codes::CodeView draw, const codes::FCode& set,
                          std::span<const bool> positions);

}  // namespace kelto::tools::stats
