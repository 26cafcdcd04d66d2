/*
 * Turns a list of past draws into one Stats by giving each draw an Info, either taken from lookup
 * or made from the codes that run returns. Both kinds feed the same totals, so a kept result
 * counts exactly like a fresh one. The checker holds the rows of one draw at a time, and its
 * labels are read once at the end.
 */
#include "backtest/play.h"

#include <fmt/format.h>

#include <map>
#include <system_error>

#include "codes/fcode.h"
#include "lib/error.h"
#include "workbench/out_file.h"

namespace kelto::backtest {

namespace fs = std::filesystem;

namespace {

// Writes the set's text form as <out>/<issue>.txt, making the folder when missing.
void WriteResult(const fs::path& out, int64_t issue, const codes::FCode& set) {
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) throw Error(FileFailure("mkdir", out.string(), ec.value()));
  workbench::WriteWhole(out / fmt::format("{}.txt", issue), [&](std::ostream& o) { set.Save(o); });
}

}  // namespace

Stats Play(codes::GameId game, std::span<const lot::Item> draws, const PrepareStep& prepare,
           const RunStep& run, const LookupStep& lookup, const KeepStep& keep, Hit& hit,
           const fs::path& out) {
  std::shared_ptr<codes::Code> codec = codes::NewCode(game);
  std::map<int64_t, Count> levels;
  Stats stats;
  hit.Reset();
  for (const lot::Item& item : draws) {
    prepare(item.issue);
    codes::ByteBuffer draw;
    // The try covers the codec alone, so errors from the steps keep their own text and code.
    try {
      draw = codec->NewDs(item.code);
    } catch (const Error& e) {
      throw Error(fmt::format("历史期 {} 奖号有误: {}", item.issue, e.what()));
    }

    std::optional<Info> info;
    if (out.empty()) info = lookup(item.issue, item.since);
    if (!info) {
      codes::FCode set = run(item.issue);
      set.Flush();
      if (!out.empty()) WriteResult(out, item.issue, set);
      hit.Add(set, draw);
      info = Info{item.issue, hit.Hits(), set.Count(), item.code};
      // Keeping comes before the totals because the Info is moved into stats.info below.
      keep(*info);
      set.Empty();
    }

    if (!info->hit.empty()) {
      ++stats.stats.hit;
      for (const Row& row : info->hit) {
        Count& level = levels.try_emplace(row.i, Count{row.i, 0, 0}).first->second;
        level.c += row.c;
        ++level.n;
      }
      stats.info.push_back(std::move(*info));
    }
    hit.Reset();
  }
  stats.level = hit.Level();
  stats.stats.count = static_cast<int64_t>(draws.size());
  // The map iterates by ascending level position, the order Counts promises.
  for (auto& [i, level] : levels) stats.stats.detail.push_back(level);
  return stats;
}

}  // namespace kelto::backtest
