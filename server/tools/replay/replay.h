#pragma once

// The back-test route over past draws: a saved condition set of the game replayed over the
// draws that a history query selects, with a compound ticket as every draw's base set, and
// each draw's result kept in the game's omission store so that a repeated back-test runs the
// conditions only for draws whose inputs changed (FORMAT.md).
//
// Keeps no state of its own; the stores it uses lock for themselves. Safe from any thread.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string_view>

#include "codes/code.h"
#include "lib/json.h"

namespace kelto::omit {
class List;
}

namespace kelto::tools::replay {

// What the back-test takes from the process.
struct Env {
  std::filesystem::path documents;  // path.documents: below it go the result files
  kelto::omit::List* omit = nullptr;  // the omission store; omit::OmitStore() when null
  // "Now", whose month in China time names the result folder; the system clock when empty.
  std::function<std::chrono::system_clock::time_point()> now;
};

// Body {"m": "r", "p": {"id" saved-set key, "q" history query, "co" ticket, "sv" write files}}.
// Reply: the back-test's Stats as JSON.
//
// Throws kelto::Error, the first failure of: the body's parse error, the filter factory's
// error ("暂不支持的彩种"), "无效过滤设置" (no such saved set, or an empty one),
// "无效过滤设置:<parser text>", the query's and the draw database's errors,
// "查询内容为空，请调整查询条件", "暂时不支持的号码格式", the output folder's error,
// "暂不支持的彩种" (a game without prize checker), the checker's and the codec's ticket errors, the
// omission store's error, and then per draw "<issue> 赔率数据加载失败" (games 17 and 18), the
// draw's and the condition tree's errors. Files and cache entries of earlier draws stay.
Json FilterReplay(codes::GameId game, std::string_view body, const Env& env);

}  // namespace kelto::tools::replay
