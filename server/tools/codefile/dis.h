#pragma once

// Position distribution of a code list: how often each number or outcome occurs at each
// position over the single bets the tickets stand for. Thread-safe (each call owns its table).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "codes/code.h"
#include "codes/code_file.h"
#include "lib/json.h"
#include "lib/text_list.h"

namespace kelto::tools::codefile {

// Wire {"t" column titles, "i" row titles, "c" counts per row, "p" shares per row (32-bit
// reals, 0 to 1), "n" single bets counted}.
struct Dis {
  std::vector<std::string> t;
  std::vector<std::string> i;
  std::vector<std::vector<int64_t>> c;
  std::vector<std::vector<float>> p;
  int64_t n = 0;

  Json ToJson() const;
};

// The distribution of the source's tickets for the game. Throws "空白号码", "不支持的号码格式：…"
// (game 0, or a ticket the game's reader refuses), "暂时不支持的号码格式：…" (a game without a
// calculator), a codec's error, "原单总注数过大，暂不支持" (too many single bets), or the
// source's read error.
// The source's lines are moved out of it.
Dis GetDis(codes::GameId game, codes::File& file);
Dis GetDis(codes::GameId game, const TextList& lines);
Dis GetDis(codes::GameId game, const std::vector<std::string>& lines);

// POST /v1/tools/dis/{id}: the body is one source record; a stored set "b" is read through the
// game's filter service.
Json CodeDis(codes::GameId game, std::string_view body);

}  // namespace kelto::tools::codefile
