#pragma once

// The back-test: replays conditions over past draws and scores each draw's survivors with the
// game's prize checker. What the conditions are and where results are kept is the caller's,
// who supplies them as four steps.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>

#include "backtest/hit.h"
#include "backtest/record.h"
#include "codes/code.h"
#include "lot/item.h"

namespace kelto::backtest {

// Called first for every draw; a kelto::Error ends the back-test.
using PrepareStep = std::function<void(int64_t issue)>;
// The codes that survive the conditions as of the draw; a kelto::Error ends the back-test.
using RunStep = std::function<codes::FCode(int64_t issue)>;
// A result kept earlier for the draw whose record carries the stamp (its version mark), when
// the caller still holds it as valid.
using LookupStep = std::function<std::optional<Info>(int64_t issue, int64_t stamp)>;
// Keeps a newly computed result; failures are the caller's to log and drop.
using KeepStep = std::function<void(const Info&)>;

// Replays the draws in the order given. For each draw: prepare; read its numbers with the
// game's codec; take the kept result when there is no output folder and lookup finds one;
// otherwise run, write the survivors' text form to "<out>/<issue>.txt" (with an output
// folder), score them with `hit` and keep the result. Draws with at least one prize row are
// listed and summed per level.
//
// Result files are written whole (a temporary file renamed over the name) with permission bits
// 0644 less the umask; the folder is made when missing.
//
// Throws kelto::Error: "暂时不支持的号码格式" for a game without a codec, "历史期 <issue> 奖号有误:
// <reason>" for a draw whose numbers the codec refuses, and the errors of prepare, run and of
// writing a result file unchanged. The checker is reset before the first draw and after each.
Stats Play(codes::GameId game, std::span<const lot::Item> draws, const PrepareStep& prepare,
           const RunStep& run, const LookupStep& lookup, const KeepStep& keep, Hit& hit,
           const std::filesystem::path& out);

}  // namespace kelto::backtest
