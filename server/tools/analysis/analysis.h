#pragma once

// The number analysis: one row per past draw of a window, listing every drawn number with its
// five properties (the number, big or small, odd or even, prime or composite, remainder by 3)
// and the drawn numbers that the user's pick holds.
//
// The URL's "id" chooses the draw database and the codec, the body's "i" the rules (rules.h).
// Wire forms: FORMAT.md.
// The handler takes the URL's query arguments and the request body and returns the reply
// value, or throws kelto::Error with the text the reply carries. It keeps no state between
// requests; each builds its own calculator, so any number may run at once (the draw databases
// lock for themselves).

#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "codes/buffer.h"
#include "codes/fcode.h"
#include "db/his_db.h"
#include "db/readers.h"
#include "lib/json.h"
#include "lot/time.h"
#include "tools/analysis/rules.h"

namespace kelto::tools::analysis {

// One loaded draw: its issue, its draw time and its numbers as the codec's draw parse gives
// them (decimal form, one byte per number).
struct HisCode {
  int64_t issue = 0;
  lot::Time date;
  codes::ByteBuffer buf;
};

// The pick keys of the user's pick (Rules::PickKey).
using PickSet = std::bitset<Rules::kPickKeys>;

// The calculator of one request. Not thread-safe; one request owns it.
class Calc {
 public:
  explicit Calc(db::HisDB& his) : his_(his) {}

  // The window of the URL's history query in the draw database of the URL's "id", in the
  // query's order, each draw parsed by the codec's draw parse. Sets the game's empty code set.
  // Throws the query's and the database's errors, "查询内容为空，请调整查询条件" for an empty
  // window, "暂时不支持的号码格式" for a game without codec and "历史期 %d 奖号有误: %s" for a draw
  // the codec rejects.
  std::vector<HisCode> Load(const db::Params& query);

  // The pick keys of a ticket text of the loaded game under `rules`: for group g of the
  // codec's grouping and each number n in it, PickKey(n, g). Throws the codec's error.
  PickSet Pick(std::string_view ticket, const Rules& rules) const;

  // One row per draw, in order: {"i": issue, "t": draw time (RFC 3339, China time), "c": one
  // map of "T", "DX", "JO", "ZH", "012" per drawn number, "v": {hit key: true} of the drawn
  // numbers whose pick key is in `pick`, {} when none}.
  Json CalcOne(std::span<const HisCode> draws, const Rules& rules, const PickSet& pick) const;

  // The game's code set made by the last load; its codec parses.
  codes::FCode& set();

 private:
  db::HisDB& his_;
  std::optional<codes::FCode> set_;
};

// POST /v1/tools/code/analysis/kl8: a history QueryCode pick against the URL's window.
Json Handler(const db::Params& query, std::string_view body, db::HisDB& his);

}  // namespace kelto::tools::analysis
