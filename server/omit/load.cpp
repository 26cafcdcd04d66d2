#include "omit/load.h"

#include <fmt/format.h>

#include "codes/draw_code.h"
#include "lib/stdlog.h"
#include "omit/calc.h"
#include "sync/default_cache.h"

namespace kelto::omit {
namespace {

constexpr char kBadDraw[] = "无效开奖数据";
constexpr int64_t kDefaultWindow = 100;
// How many of the newest draws LoadLastCode looks through for one that is a single code.
constexpr int64_t kNewestLooked = 16;

db::His& History(db::HisDB& his, codes::GameId game) { return his.Get(static_cast<lot::ID>(game)); }

std::vector<CodeItem> Parsed(const std::vector<lot::Item>& draws, const codes::Code& codec,
                             codes::GameId game) {
  CodeItems parsed = ToCodeItem(draws, codec, game);
  if (parsed.error) throw *parsed.error;
  return std::move(parsed.items);
}

// The stamp that validates a hot window before the issue. The window of issue 0, or of an
// issue the history does not hold, moves with every new draw, so it takes the stamp of the
// newest draw below the issue; `moving` tells the caller which kind it got.
int64_t WindowStamp(codes::GameId game, int64_t issue, db::HisDB& his, bool* moving) {
  *moving = false;
  int64_t stamp = issue == 0 ? 0 : GetIssueSince(game, issue, his);
  if (stamp != 0) return stamp;
  *moving = true;
  try {
    std::vector<lot::Item> newest = History(his, game).QueryTop(1, issue);
    return newest.empty() ? 0 : newest.front().since;
  } catch (const Error&) {
    return -1;
  }
}

}  // namespace

CodeItems ToCodeItem(const std::vector<lot::Item>& draws, const codes::Code& codec,
                     codes::GameId game) {
  CodeItems out;
  out.items.reserve(draws.size());
  codes::SkippedDraws skipped("遗漏", game);
  for (size_t i = 0; i < draws.size(); ++i) {
    const lot::Item& d = draws[i];
    try {
      codes::ByteBuffer code = codec.NewDs(d.code);
      if (code.IsFs() || code.IsBin()) {
        skipped.Add();  // a compound ticket stored as a draw: no draw of the statistics
        ++out.compound;
        continue;
      }
      out.items.push_back(CodeItem{std::move(code), d.issue, d.since});
    } catch (const Error& e) {
      if (i + 1 == draws.size()) out.error = e;
    }
  }
  return out;
}

std::vector<CodeItem> LoadCode(codes::GameId game, const lot::Time& from, const lot::Time& to,
                               bool desc, const codes::Code& codec, db::HisDB& his) {
  return Parsed(History(his, game).QueryByDate(from, to, desc), codec, game);
}

std::vector<CodeItem> LoadCodeTop100(codes::GameId game, int64_t issue, int64_t n,
                                     const codes::Code& codec, db::HisDB& his) {
  const int64_t window = n > 0 ? n : kDefaultWindow;
  db::His& history = History(his, game);
  // The window counts the draws kept: a compound draw skipped is made up by an older one.
  int64_t wanted = window;
  std::vector<lot::Item> draws;
  CodeItems parsed;
  for (;;) {
    draws = history.QueryTop(wanted, issue);
    parsed = ToCodeItem(draws, codec, game);
    const int64_t needed = window + parsed.compound;
    if (needed <= wanted || static_cast<int64_t>(draws.size()) < wanted) break;
    wanted = needed;
  }
  if (parsed.error) throw *parsed.error;
  return std::move(parsed.items);
}

CodeItem LoadLastCode(codes::GameId game, const codes::Code& codec, db::HisDB& his) {
  // Compound draws above the newest single one are skipped; a draw that does not read fails.
  std::vector<lot::Item> newest = History(his, game).Query(kNewestLooked, 0, true);
  codes::SkippedDraws skipped("遗漏", game);
  for (const lot::Item& d : newest) {
    codes::ByteBuffer code;
    try {
      code = codec.NewDs(d.code);
    } catch (const Error&) {
      throw Error(kBadDraw);
    }
    if (!code.IsFs() && !code.IsBin()) return CodeItem{std::move(code), d.issue, d.since};
    skipped.Add();
  }
  throw Error(kBadDraw);
}

int64_t GetIssueSince(codes::GameId game, int64_t issue, db::HisDB& his) {
  try {
    return History(his, game).SinceByIssue(issue);
  } catch (const Error&) {
    return -1;
  }
}

lot::Time LastYear(std::chrono::system_clock::time_point now) {
  const int year = static_cast<int>(lot::Day(lot::ChinaTime(now)).year());
  lot::Time t = lot::ChinaClock(year, 1, 1);
  t.utc += std::chrono::nanoseconds(1);
  return t;
}

HotItem QueryCodeHot(codes::GameId game, const Hit& hit, int64_t issue, int64_t n,
                     const codes::Code& codec, db::HisDB& his) {
  std::string key = fmt::format("{}_cold_hot_{}_{}{}", game, n, hit.Key(issue), hit.Bucket());
  return detail::CachedHot(key, game, hit, issue, n, codec, his);
}

HotItem detail::CachedHot(const std::string& key, codes::GameId game, const Hit& hit, int64_t issue,
                          int64_t n, const codes::Code& codec, db::HisDB& his) {
  bool moving = false;
  const int64_t stamp = WindowStamp(game, issue, his, &moving);
  // A moving window whose newest draw carries no stamp cannot be told from the next one.
  const bool cacheable = !(moving && stamp == 0);
  sync::CacheHelper& cache = sync::DefaultCache();
  if (cacheable) {
    if (std::optional<std::string> bytes = cache.Get(key)) {
      try {
        HotItem cached = DecodeHotItem(*bytes);
        if (cached.since == stamp) return cached;
      } catch (const Error& e) {
        StdLog().debug("hot cache {}: {}", key, e.what());
      }
    }
  }
  HotItem hot = CalcHotByCode(LoadCodeTop100(game, issue, n, codec, his), hit);
  hot.since = stamp;
  if (cacheable) {
    try {
      cache.Set(key, EncodeHotItem(hot));
    } catch (const Error& e) {
      StdLog().debug("hot cache {} not written: {}", key, e.what());
    }
  }
  return hot;
}

}  // namespace kelto::omit
