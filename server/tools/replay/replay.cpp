#include "tools/replay/replay.h"

#include <fmt/format.h>
#include <sys/stat.h>
#include <xxhash.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "backtest/hit.h"
#include "backtest/play.h"
#include "codes/fcode.h"
#include "db/his.h"
#include "db/his_db.h"
#include "db/query_args.h"
#include "lib/error.h"
#include "lib/json_util.h"
#include "lot/id.h"
#include "lot/time.h"
#include "omit/store.h"
#include "tools/request.h"
#include "workbench/factory.h"

namespace kelto::tools::replay {

namespace fs = std::filesystem;

namespace {

constexpr char kBadSettings[] = "无效过滤设置";

// The football pools whose conditions read the draw's odds document.
bool NeedsOdds(codes::GameId game) { return game == 17 || game == 18; }

void AppendLittle(std::string& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

std::string Little(uint64_t v, int bytes) {
  std::string out;
  AppendLittle(out, v, bytes);
  return out;
}

std::string Big8(uint64_t v) {
  std::string out(8, '\0');
  for (int i = 0; i < 8; ++i) out[i] = static_cast<char>((v >> (56 - 8 * i)) & 0xff);
  return out;
}

// "YYYY-MM" of the moment in China time.
std::string Month(std::chrono::system_clock::time_point now) {
  auto day = lot::Day(lot::ChinaTime(std::chrono::time_point_cast<std::chrono::nanoseconds>(now)));
  return fmt::format("{:04}-{:02}", static_cast<int>(day.year()),
                     static_cast<unsigned>(day.month()));
}

// Makes the folder and every missing parent with permission bits 0755 (less the umask).
void MakeFolders(const fs::path& dir) {
  fs::path partial;
  for (const fs::path& part : dir) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
      throw Error(FileFailure("mkdir", partial.string(), errno));
    }
  }
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    throw Error(FileFailure("mkdir", dir.string(), ENOTDIR));
  }
}

// A draw's result as kept in the cache; empty for bytes that are not such a record, which
// then count as a miss.
std::optional<backtest::Info> InfoFromJson(std::string_view text) {
  Json j = TryParseJson(text).value_or(Json());
  if (!j.is_object()) return std::nullopt;
  try {
    backtest::Info info;
    info.issue = j.at("i").get<int64_t>();
    info.count = j.at("n").get<int64_t>();
    info.code = j.at("c").get<std::string>();
    const Json& rows = j.at("h");
    if (!rows.is_null()) {
      for (const Json& r : rows) {
        info.hit.push_back(backtest::Row{r.at("i").get<int64_t>(), r.at("c").get<int64_t>(),
                                         r.at("m").get<float>()});
      }
    }
    return info;
  } catch (const Json::exception&) {
    return std::nullopt;
  }
}

struct DigestFree {
  void operator()(XXH64_state_t* s) const { XXH64_freeState(s); }
};

// The per-draw cache key: bucket "<key>.<issue LE32>" and the XXH64 (seed 0) tag, as 8 bytes
// big-endian, over the odds document's length (8 bytes LE) and bytes (odds games), the
// saved-set key, the ticket, the saved tree's text, the issue (4 bytes LE) and the draw's stamp
// (8 bytes LE). The tree's text is part of the tag because a saved set may be stored anew under
// the same key.
class Tag {
 public:
  Tag() : state_(XXH64_createState()) {
    if (!state_) throw Error("out of memory");
  }
  void Reset() { XXH64_reset(state_.get(), 0); }
  void Feed(std::string_view bytes) { XXH64_update(state_.get(), bytes.data(), bytes.size()); }
  std::string Digest() const { return Big8(XXH64_digest(state_.get())); }

 private:
  std::unique_ptr<XXH64_state_t, DigestFree> state_;
};

}  // namespace

Json FilterReplay(codes::GameId game, std::string_view body, const Env& env) {
  const auto now = env.now ? env.now() : std::chrono::system_clock::now();
  const Json request = ParseBody(body, "Params");
  const Json& p = Member(request, "p");
  // A game without prize checker can never be back-tested: say so before anything else, so
  // that such a game answers this whatever else it lacks (a code source, a codec).
  std::unique_ptr<backtest::Hit> hit = backtest::NewHit(game);
  if (!hit) throw Error("暂不支持的彩种");

  std::shared_ptr<workbench::FilterFactory> factory = workbench::GetFilterFactory(game);

  const std::string key = TextOf(kelto::Member(p, "id"));
  const std::string text = key.empty() ? std::string() : factory->settings().Get(key).value_or("");
  if (text.empty()) throw Error(kBadSettings);
  Json tree;
  try {
    tree = ParseJson(text);
  } catch (const Json::exception& e) {
    throw Error(fmt::format("{}:{}", kBadSettings, JsonErrorText(e)));
  }

  const Json* query = p.is_object() ? kelto::Member(p, "q") : nullptr;
  db::QueryArgs args = db::QueryArgs::Value(query, now);
  db::His& his = db::DefaultHisDB().Get(game);
  const std::vector<lot::Item> draws = his.ByArgs(args);
  if (draws.empty()) throw Error("查询内容为空，请调整查询条件");
  db::Storage& documents = his.storage();

  codes::FCode base = codes::NewFCode(game);
  Json params = Json::object();
  params["cn"] = std::move(tree);

  fs::path out;
  if (IsTrue(kelto::Member(p, "sv"))) {
    out = env.documents / "历史模拟" / Month(now) / lot::CN(game);
    MakeFolders(out);
  }

  const std::string co = TextOf(kelto::Member(p, "co"));
  hit->Check(co);
  base.AddStr(co);
  // The expansion into single bets waits for the first draw that runs the tree: a back-test
  // whose draws are all kept never pays for it (a keno ticket may stand for millions of bets).
  bool expanded = false;

  kelto::omit::DB& cache = (env.omit ? *env.omit : kelto::omit::OmitStore()).Get(game);

  // Play calls prepare once per draw, in the order of `draws`; the steps after it use the key
  // that prepare computed for that draw.
  size_t next = 0;
  Tag digest;
  std::string bucket, tag;
  int64_t stamp = 0;
  auto prepare = [&](int64_t issue) {
    KELTO_ASSERT(next < draws.size() && draws[next].issue == issue);
    stamp = draws[next++].since;
    digest.Reset();
    if (NeedsOdds(game)) {
      db::Cache odds;
      try {
        odds = documents.Get(fmt::format("{}_1.o", issue));
      } catch (const Error&) {
        throw Error(fmt::format("{} 赔率数据加载失败", issue));
      }
      // The store keeps no stamp of a document, so its bytes say whether it changed.
      digest.Feed(Little(static_cast<uint64_t>(odds.value.size()), 8));
      digest.Feed(odds.value);
      params["od"] = std::move(odds.value);
    }
    const std::string issue_le = Little(static_cast<uint32_t>(issue), 4);
    digest.Feed(key);
    digest.Feed(co);
    digest.Feed(text);
    digest.Feed(issue_le);
    digest.Feed(Little(static_cast<uint64_t>(stamp), 8));
    tag = digest.Digest();
    bucket = key + "." + issue_le;
  };
  auto run = [&](int64_t issue) {
    if (!expanded) {
      base.Split();
      expanded = true;
    }
    codes::FCode set = base.Clone();
    params["ss"] = issue;
    factory->FilterFile(params, set);
    return set;
  };
  auto lookup = [&](int64_t, int64_t) -> std::optional<backtest::Info> {
    kelto::omit::CacheValue kept = cache.GetCache(bucket, tag, stamp);
    if (!kept.valid) return std::nullopt;
    return InfoFromJson(kept.value);
  };
  auto keep = [&](const backtest::Info& info) {
    std::string bytes;
    try {
      bytes = EncodeJson(info.ToJson());
    } catch (const Error&) {
      return;  // a value JSON cannot carry: nothing is kept, the draw is computed next time
    }
    cache.PutCache(bucket, tag, stamp, bytes);
  };
  return backtest::Play(game, draws, prepare, run, lookup, keep, *hit, out).ToJson();
}

}  // namespace kelto::tools::replay
