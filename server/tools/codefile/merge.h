#pragma once

// Merging single bets into compound tickets and expanding tickets into single bets, and the
// cap on the single bets a request may expand. Thread-safe (each call owns its sets).

#include <cstdint>
#include <memory>
#include <string_view>

#include <gmpxx.h>

#include "codes/code.h"
#include "codes/fcode.h"
#include "lib/json.h"

namespace kelto::tools::codefile {

// Most single bets one request may expand: above the largest full space of a lotto game
// (21,425,712 for 5+2).
inline constexpr int64_t kMaxBets = 25'000'000;

// The single bets of the game's codes, exactly (a keno compound counts C(numbers, play size)).
mpz_class CountBets(codes::GameId game, const codes::FCode& set);
// Throws "原单总注数过大，暂不支持" when the set stands for more than kMaxBets single bets.
void CheckBets(codes::GameId game, const codes::FCode& set);

// The codec of the merge (`merge`) or expansion tool for the game; null when the tool refuses
// the game. Game 6 uses the 14-match pool codec of game 18.
std::shared_ptr<codes::Code> ToolCodec(codes::GameId game, bool merge);

// POST /v1/tools/merge and /v1/tools/permutation: {"c" sources, "i" game}; reply {"c" ticket
// texts, "s" bet count → tickets ("s" empty for the expansion)}. Throw kelto::Error.
Json CodeMerge(std::string_view body);
Json Permutation(std::string_view body);
// The same replies' JSON text appended to `out`, the body let go once it is read: a reply of
// millions of tickets is never a tree of texts.
void CodeMergeText(std::string body, std::string& out);
void PermutationText(std::string body, std::string& out);

}  // namespace kelto::tools::codefile
