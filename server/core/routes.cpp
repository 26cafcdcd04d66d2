#include "core/routes.h"

#include <filesystem>

#include "core/cache_result.h"
#include "core/settings.h"
#include "core/small_handlers.h"
#include "core/stores.h"
#include "db/query_routes.h"
#include "core/wrappers.h"
#include "lib/error.h"

namespace kelto::core {
namespace {

using std::chrono::seconds;
constexpr seconds kChartTtl{60};
constexpr seconds kToolTtl{300};

// Handlers whose features are not built yet answer through their own wrapper.
[[noreturn]] void NotYet() { throw Error("暂未实现"); }
ValueHandler ValueNotYet() {
  return [](Request&) -> Json { NotYet(); };
}
BytesHandler BytesNotYet() {
  return [](Request&, Response&) -> std::string { NotYet(); };
}
RpcHandler RpcNotYet() {
  return [](RpcCtx&) { NotYet(); };
}
ToolsHandler ToolsNotYet() {
  return [](int, const Json&) -> Json { NotYet(); };
}

RequestHandler Cached(ValueHandler h, seconds ttl, bool rpc) {
  return RawResult(CacheResult(std::move(h), ttl, rpc));
}

kv::Storage& Box() {
  kv::Storage* box = AppStorage();
  if (!box) throw Error("设置存储未打开");
  return *box;
}

std::optional<std::string> ReadBox(std::string_view key) {
  kv::Storage* box = AppStorage();
  return box ? box->Get(key) : std::nullopt;
}

// A bytes handler over one of the draw-data query functions.
BytesHandler Query(std::string (*fn)(db::HisDB&, const db::Params&)) {
  return [fn](Request& req, Response&) { return fn(db::DefaultHisDB(), req.raw().params); };
}

}  // namespace

void InitRouter(Router& r) {
  const Settings& settings = GetSettings();

  // Plain request handlers.
  r.Get("/", IndexHandler);
  r.Get("/status", StatusHandler);
  r.Get("/version", VersionHandler);
  std::string apk = (std::filesystem::path(settings.files_path) / "apk").string();
  r.Get("/apk/{filepath:*}", [apk](Request& req, Response& res) { ServeStatic(apk, req, res); });
  std::error_code ec;
  std::filesystem::create_directories(apk, ec);
  r.Get("/v1/pic", RawResult(BytesNotYet()));

  // Raw bytes.
  r.Get("/v1/c/query", RawResult(Query(db::QueryCache)));
  r.Get("/v1/c/query/o", RawResult(Query(db::QueryCacheOdds)));
  r.Get("/v1/c/query/m", RawResult(Query(db::QueryCacheMatch)));
  r.Get("/v1/i/query", RawResult(Query(db::QueryIssue)));
  r.Get("/v1/box", RawResult([](Request& req, Response&) { return Box().Query(req.Query("key")); }));
  r.Handle("HEAD", "/v1/box", RawResult([](Request& req, Response&) {
             Box().Head(req.Query("key"));
             return std::string();
           }));
  r.Handle("PUT", "/v1/box", RawResult([](Request& req, Response&) {
             Box().PutChecked(req.Query("key"), req.body());
             return std::string();
           }));
  r.Handle("DELETE", "/v1/box", RawResult([](Request& req, Response&) {
             Box().DeleteChecked(req.Query("key"));
             return std::string();
           }));
  for (const char* doc : {"notice", "news", "user", "links", "help", "version", "version.beta",
                          "shrink"}) {
    r.Get(std::string("/v1/cfg/") + doc, RawResult(BytesNotYet()));
  }
  r.Get("/v1/shrink/{key}", RawResult(BytesNotYet()));

  // Cached values.
  r.Get("/v1/chart/line", Cached(ValueNotYet(), kChartTtl, true));
  r.Get("/v1/chart/bar", Cached(ValueNotYet(), kChartTtl, true));
  for (const char* path : {"/v1/chart/scatter", "/v1/chart/table", "/v1/chart/omit",
                           "/v1/chart/omit/line"}) {
    r.Get(path, Cached(ValueNotYet(), kChartTtl, false));
  }
  for (const char* path :
       {"/v1/tools/code/follow/kl8", "/v1/tools/code/history/kl8", "/v1/tools/code/history/dlt",
        "/v1/tools/code/history/qxc", "/v1/tools/code/history/dlt/f",
        "/v1/tools/code/analysis/kl8", "/v1/tools/code/hmsk/kl8"}) {
    r.Post(path, Cached(ValueNotYet(), kToolTtl, true));
  }
  r.Get("/v1/tools/filter/{id}/module", Cached(ValueNotYet(), kChartTtl, false));

  // Plain JSON.
  r.Get("/v1/fc/last", JsonResult([](Request& req) {
          return db::QueryNewV2(db::DefaultHisDB(), req.raw().params, ReadBox);
        }));
  r.Get("/v1/fc/status", JsonResult(ValueNotYet()));
  r.Get("/v1/chart/list", JsonResult(ValueNotYet()));
  r.Get("/v1/chart/set", JsonResult(ValueNotYet()));
  r.Post("/v1/tools/set", JsonResult(ValueNotYet()));
  r.Post("/v1/tools/split", JsonResult(ValueNotYet()));
  r.Post("/v1/tools/code/history/p3", JsonResult(Rpc(ValueNotYet())));
  r.Post("/v1/tools/code/stats/hit/mul", JsonResult(ValueNotYet()));

  // Envelope.
  for (const char* path :
       {"/v1/tools/dis/{id}", "/v1/tools/merge", "/v1/tools/permutation", "/v1/tools/media/{id}",
        "/v1/tools/media/create/{id}", "/v1/tools/code/count", "/v1/tools/code/split",
        "/v1/tools/code/prize", "/v1/tools/code/split/fs", "/v1/tools/code/split/fs/dlt",
        "/v1/tools/code/stats/vertical", "/v1/tools/code/stats/hit", "/v1/tools/code/select",
        "/v1/tools/code/shrink/fs", "/v1/tools/filter/{id}/replay"}) {
    r.Post(path, RpcResult(ValueNotYet()));
  }

  // JSON-RPC.
  r.Get("/v1/query", JsonRpc([](RpcCtx& ctx) {
          ctx.result = db::QueryV2(db::DefaultHisDB(), ctx.req.raw().params);
        }));
  r.Get("/v1/chart/line/omit", JsonRpc(RpcNotYet()));
  for (const char* path :
       {"/v1/omit", "/v1/omit/table/{id}", "/v1/hot", "/v1/omit/kl8/2m", "/v1/hot/kl8/2m",
        "/v1/tools/parse/odds", "/v1/tools/parse/code", "/v1/tools/code/shrink",
        "/v1/tools/js/test", "/v1/c/query/o"}) {
    r.Post(path, JsonRpc(RpcNotYet()));
  }
  for (const char* path : {"/v1/cache/bucket/size", "/v1/cache/db/size", "/v1/cache/omit/size",
                           "/v1/cache/omit/clear", "/v1/cache/cache/size"}) {
    r.Get(path, JsonRpc(RpcNotYet()));
  }
  r.Get("/v1/mem", JsonRpc([](RpcCtx& ctx) { ctx.result = MemoryStats(); }));

  // Tools envelope.
  auto filter = r.Prefix("/v1/tools/filter/{id}");
  for (const char* path : {"", "/code", "/open", "/test", "/random", "/code/merge", "/code/split",
                           "/code/merge/save", "/code/sort/asc", "/code/sort/desc",
                           "/code/sort/asc/count", "/code/sort/desc/count"}) {
    filter.Post(path, FastJsonRpc(ToolsNotYet()));
  }
  auto bucket = r.Prefix("/v1/tools/bucket/{id}");
  for (const char* path : {"/undo", "/redo", "/rename", "/delete", "/clear", "/add", "/list"}) {
    bucket.Post(path, FastJsonRpc(ToolsNotYet()));
  }
  auto saved = r.Prefix("/v1/tools/settings/{id}");
  for (const char* path : {"/q", "/g", "/a", "/r", "/d", "/c"}) {
    saved.Post(path, FastJsonRpc(ToolsNotYet()));
  }
}

}  // namespace kelto::core
