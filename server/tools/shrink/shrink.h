#pragma once

// Wheels ("中N保C"): the expansion of a ready-made wheel table of the game-0 document cache
// over a player's numbers, and the keno reduction (by table or by the greedy random pass)
// stored as a code set and a basket step of game 22.
//
// The handlers take the request body and return the reply value, or throw kelto::Error with
// the text the reply carries. They keep no state between requests; safe from any thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lib/json.h"

namespace kelto::db {
class HisDB;
}
namespace kelto::workbench {
class FilterFactory;
}

namespace kelto::tools::shrink {

// The guarantee: hit N, keep C.
struct Hit {
  int64_t n = 0;
  int64_t x = 0;
};

// A wheel table: per ticket, k zero-based positions into the chosen numbers.
using Table = std::vector<std::vector<uint8_t>>;

// The document key "k_n_N_C.sk".
std::string TableKey(int64_t k, int64_t n, const Hit& hit);
// The table of that key from the game-0 document cache: `missing` when there is none, "暂不支持"
// when it is not a MessagePack array of byte strings, "缩水表数据有误" when a row does not hold
// exactly k distinct positions below n, CheckRandomSize's refusal for a table of more rows than
// kMaxRandomTickets.
Table ReadTable(db::HisDB& dbs, int64_t k, int64_t n, const Hit& hit, std::string_view missing);

// POST /v1/tools/code/shrink/fs, body {"c" ticket, "h" {"n", "x"}, "i" game, "f" keno size}:
// {"c": tickets} sorted ascending, for games 2, 3 and 22. Only what the wheel pages offer is
// served: a guarantee that the wheel list ("shrink.s") holds for the game and the count of
// chosen numbers, and for 双色球 and 大乐透 one the draw can give (3 ≤ C ≤ N ≤ k). Otherwise the
// pages' text: "旋转矩阵支持 a–b 个红球，当前 c 个" (前区号码 for 大乐透, 号码 for keno) when the count
// lies outside those with tables, else "旋转矩阵数据缺失".
Json HandlerFs(std::string_view body, db::HisDB& dbs);

// Greedy random reduction refuses compounds of more tickets than this.
inline constexpr int64_t kMaxRandomTickets = 1'000'000;
// "原单总注数过大，计算时间太久，暂不支持" when `tickets` exceeds kMaxRandomTickets.
void CheckRandomSize(int64_t tickets);

// What the keno reduction works with.
struct Env {
  db::HisDB* dbs = nullptr;
  // The keno filter factory (its code-set store and basket store).
  std::function<std::shared_ptr<workbench::FilterFactory>()> factory;
  // The seed of the random pass's shuffle; by default from the clock.
  std::function<uint32_t()> seed;
};
// The default environment: the process-wide draw stores and the game's filter factory.
Env DefaultEnv();

// POST /v1/tools/code/shrink, body {"v" tickets, "h", "i" 22, "b" basket, "c" random}: the
// key of the stored set, a new step of basket "b".
std::string Handler(std::string_view body, const Env& env);

}  // namespace kelto::tools::shrink
