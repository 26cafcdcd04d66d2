#pragma once

// The formula test of the free-formula condition: one formula evaluated against the game's
// latest draw as if that draw were the code under test.
//
// Runs on the calling thread with an evaluator of that thread's pool (script/pool.h), which
// needs the process's QCoreApplication; safe from any number of worker threads at once.

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/json.h"

namespace kelto::tools::js {

// Body {"c" formula, "id" game, "i" reference issue}; the members of a JSON-RPC call's
// "params" when the body has them.
struct JsQuery {
  std::string c;
  int64_t id = 0;
  int64_t i = 0;
  // Throws kelto::Error with the decoder's text.
  static JsQuery Decode(std::string_view body);
};

// Reply {"i" issue of the latest draw, "c" its numbers as stored, "v" the value's text}.
struct JsResult {
  int64_t i = 0;
  std::string c;
  std::string v;
  Json ToJson() const;
};

// Evaluates the formula against the latest valid draw of the game (17 and 18 read game 6's
// draws, with their own codec).
// Throws kelto::Error: the body's decoding error, the draw database's error, "最新奖号获取失败",
// "暂时不支持的号码格式" (no codec), the codec's text for a draw it refuses, "公式代码有误" for a
// formula that fails, runs out of its time budget or yields undefined or a function, and
// "<type>{<text>}" for a value whose numeric value is NaN (type "string", "array" or
// "object").
JsResult HandlerJs(std::string_view body);

}  // namespace kelto::tools::js
