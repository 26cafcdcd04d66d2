/*
 * Builds the server's route table: InitRouter binds HTTP methods and path patterns to handlers,
 * and the helpers before it adapt functions from the draw-data, tools, omission and storage
 * modules to the handler shapes that the wrappers accept. A request passes from the router through
 * its wrapper, which shapes the reply, into a small lambda that picks out the body, query or path
 * values and calls the module function. Stores and environments are mostly looked up inside the
 * handlers, while the folders from Settings are copied into them at registration. The replaceable
 * omission and pick environments are held in atomic pointers, because worker threads read them
 * while another thread may set them.
 */
#include "core/routes.h"

#include <atomic>
#include <filesystem>
#include <functional>

#include "codes/store.h"
#include "core/cache_result.h"
#include "core/chart_routes.h"
#include "core/settings.h"
#include "core/small_handlers.h"
#include "core/server.h"
#include "core/stores.h"
#include "core/sync_now.h"
#include "core/wrappers.h"
#include "db/query_routes.h"
#include "filter/module.h"
#include "kv/damaged.h"
#include "lib/convert.h"
#include "lib/error.h"
#include "omit/store.h"
#include "sync/routes.h"
#include "tools/analysis/analysis.h"
#include "tools/codefile/dis.h"
#include "tools/codefile/merge.h"
#include "tools/codefile/set.h"
#include "tools/codefile/split.h"
#include "tools/follow/follow.h"
#include "tools/history/history.h"
#include "tools/hmsk/hmsk.h"
#include "tools/js/js.h"
#include "tools/omit/kl8_2m.h"
#include "tools/omit/omit.h"
#include "tools/pick/media.h"
#include "tools/pick/select.h"
#include "tools/replay/replay.h"
#include "tools/shrink/shrink.h"
#include "tools/stats/stats.h"
#include "tools/tickets/compound.h"
#include "tools/tickets/football.h"
#include "tools/tickets/odds.h"
#include "workbench/factory.h"

namespace kelto::core {
namespace {

using std::chrono::seconds;
// Lifetime of the cached filter module help, the one route below that uses it; the chart routes
// are registered by InitChartRoutes.
constexpr seconds kRoutesChartTtl{60};
// Lifetime of the cached replies of the history-matching tools. Within these five minutes a
// repeated request can be answered with the stored reply, even if new draws have arrived
// meanwhile.
constexpr seconds kToolTtl{300};

// The lines of a basket's stored set, read through the game's filter factory (which checks
// the key before it names any file).
std::vector<std::string> BasketLines(int64_t game, std::string_view key) {
  // Has the BasketLines shape that the hit statistics take as a callback, so those tools can read
  // stored sets without knowing the filter factory.
  return workbench::GetFilterFactory(game)->File(key)->Slice();
}

// An operation of a game's filter factory, given the parsed request body.
using FactoryOp = std::function<Json(workbench::FilterFactory&, const Json&)>;
// Adapts an operation to the wrapper's (id, body) call. FactoryOp is called with the factory as
// its first argument, so a member function such as &F::Run fits as it stands, and a lambda can add
// a fixed argument such as the sort direction.
ToolsHandler OnFactory(FactoryOp op) {
  return [op = std::move(op)](int id, const Json& body) {
    // The factory is looked up on each call, not at registration, so one handler serves whatever
    // game id the path names.
    return op(*workbench::GetFilterFactory(id), body);
  };
}

// A history-matching handler over the URL's query arguments and the body.
ValueHandler OnHistory(Json (*fn)(const db::Params&, std::string_view, db::HisDB&)) {
  // Captures a plain function pointer and asks for the draw database at request time, so
  // registering the route does not open it.
  return [fn](Request& req) { return fn(req.raw().params, req.body(), db::DefaultHisDB()); };
}

// The file route's result text, which can hold millions of entries.
void HistoryFile(Request& req, std::string& out) {
  tools::history::HandlerDltFile(req.raw().params, req.body(), db::DefaultHisDB(), out);
}

// The order of wrapping matters: CacheResult turns the value into reply bytes and stores them for
// ttl, and RawResult outside it sends those bytes, whether they are fresh or stored.
RequestHandler Cached(ValueHandler h, seconds ttl, bool rpc) {
  return RawResult(CacheResult(std::move(h), ttl, rpc));
}

// A refused key keeps the wrapper's empty 400; a write the store refuses (a full disk among
// them) answers 400 with the store's error, so the user learns why nothing was kept.
kv::Storage& Box() {
  // AppStorage may be null when the settings store did not open. The thrown Error then becomes the
  // wrapper's reply, and callers can use the returned reference without a check.
  kv::Storage* box = AppStorage();
  if (!box) throw Error("设置存储未打开");
  return *box;
}

// Shared path of PUT and DELETE on the box. The returned string is the reply body: empty after a
// successful write, the store's error text after a refused one. `write` runs before this returns,
// so it may capture the request by reference.
std::string WriteBox(Request& req, Response& res,
                     const std::function<void(kv::Storage&, const std::string&)>& write) {
  kv::Storage& box = Box();
  const std::string key = req.Query("key");
  // Stays outside the try block on purpose: an Error thrown here must reach the wrapper, which
  // answers with an empty 400. Inside the block it would be answered with its text, like a failed
  // write.
  kv::Storage::CheckWritableKey(key);
  try {
    write(box, key);
  } catch (const Error& e) {
    // Status and content type are set here because the error is caught and the text goes back as
    // an ordinary return value, so the wrapper sees no failure.
    res.status = 400;
    res.set_header("Content-Type", kTextType);
    return e.what();
  }
  return std::string();
}

// Unlike Box, an unopened store counts as a missing key here. The latest-draws query receives this
// function as its reader and so still works without settings.
std::optional<std::string> ReadBox(std::string_view key) {
  kv::Storage* box = AppStorage();
  return box ? box->Get(key) : std::nullopt;
}

// The total bytes of the files below a folder; a walk that fails (a missing folder included)
// is the error reply.
RpcHandler FolderSize(std::filesystem::path folder) {
  // The folder is moved into the handler, which outlives InitRouter; its files are counted anew
  // for each request.
  return [folder = std::move(folder)](RpcCtx& ctx) {
    codes::DirUsage usage = codes::DirSize(folder);
    if (usage.error) throw *usage.error;
    ctx.result = usage.bytes;
  };
}

// A bytes handler over one of the draw-data query functions.
BytesHandler Query(std::string (*fn)(db::HisDB&, const db::Params&)) {
  // One adapter for the query functions that share this signature; they see the URL's parameters
  // and not the body.
  return [fn](Request& req, Response&) { return fn(db::DefaultHisDB(), req.raw().params); };
}

// Null means that the process-wide environment is in use. The pointer is not owned, so what it
// points to must stay alive while requests may use it.
std::atomic<const tools::omit::Env*> omit_env{nullptr};

// The acquire load pairs with the release store in SetOmitEnv: a worker that sees the new pointer
// also sees the fields that were filled in before it was set. The fallback is built once, on the
// first call, even when another environment is set.
const tools::omit::Env& OmitEnv() {
  static const tools::omit::Env process_wide;
  const tools::omit::Env* env = omit_env.load(std::memory_order_acquire);
  return env ? *env : process_wide;
}

// The omission routes' replies for the decoded body and the game id (the pair routes, always
// game 22, do not read it).
namespace to = tools::omit;
// This function and the four after it share the OmitOp signature, so OnOmit can take any of them
// as a plain pointer. That is why the pair functions accept a game id they leave unnamed.
Json OmitLists(const to::Env& env, int64_t game, const to::CodeOmitArgs& a) {
  return to::ToJson(to::QueryOmit(env, game, a.fun, a.issue, a.top));
}
Json HotLists(const to::Env& env, int64_t game, const to::CodeOmitArgs& a) {
  return to::ToJson(to::QueryHot(env, game, a.fun, a.issue, a.top));
}
Json OmitTable(const to::Env& env, int64_t game, const to::CodeOmitArgs& a) {
  return to::QueryOmitValue(env, game, a.fun, a.issue, a.top);
}
Json OmitPairs(const to::Env& env, int64_t, const to::CodeOmitArgs& a) {
  return to::ToJson(to::CodeOmitKl82m(env, a));
}
Json HotPairs(const to::Env& env, int64_t, const to::CodeOmitArgs& a) {
  return to::ToJson(to::CodeHotKl82m(env, a));
}

// An omission route: decodes the body, then reads the game id leniently (0 when absent or not
// a number) from the URL argument or the path parameter "id".
using OmitOp = Json (*)(const to::Env&, int64_t game, const to::CodeOmitArgs&);
// Says where OnOmit finds the game id: "/v1/omit?id=22" has it in the query, "/v1/omit/table/22"
// in the path. The value must match the route's pattern, since a pattern without "{id}" has no
// such parameter.
enum IdFrom { kIdInQuery, kIdInPath };
RpcHandler OnOmit(OmitOp op, IdFrom from) {
  return [op, from](RpcCtx& ctx) {
    const auto args = to::CodeOmitArgs::Decode(ctx.req.body());
    // Kept in a named string because GetInt receives a view of it, which needs the text to stay
    // alive during the call.
    const std::string id = from == kIdInPath ? ctx.req.Param("id") : ctx.req.Query("id");
    ctx.result = op(OmitEnv(), GetInt(std::string_view(id)), args);
  };
}

// Both pointers follow the rules of omit_env: null selects the process-wide object, and the caller
// keeps ownership.
std::atomic<const tools::pick::Env*> pick_env{nullptr};
std::atomic<tools::pick::Calc*> pick_calc{nullptr};

const tools::pick::Env& PickEnv() {
  static const tools::pick::Env process_wide;
  const tools::pick::Env* env = pick_env.load(std::memory_order_acquire);
  return env ? *env : process_wide;
}
tools::pick::Calc& PickCalc() {
  // Built on the first call, even when another calculator is set, with the environment that
  // PickEnv returns at that moment. An environment set later does not rebuild it, so
  // SetPickService belongs before the first pick request.
  static tools::pick::Calc process_wide(PickEnv());
  tools::pick::Calc* calc = pick_calc.load(std::memory_order_acquire);
  return calc ? *calc : process_wide;
}

}  // namespace

// Null brings back the process-wide environment. Requests already running may still hold a
// reference to the earlier one, so it must outlive them.
void SetOmitEnv(const tools::omit::Env* env) { omit_env.store(env, std::memory_order_release); }

// Takes either pointer as null to fall back to the process-wide object for that part. Handlers
// look both up per request, so routes need not be registered again.
void SetPickService(const tools::pick::Env* env, tools::pick::Calc* calc) {
  pick_env.store(env, std::memory_order_release);
  pick_calc.store(calc, std::memory_order_release);
}

// Must run before serving starts, as the router is read without a lock afterwards. Handlers
// outlive this call, so their lambdas capture local values by copy; a captured reference to a
// local would dangle.
void InitRouter(Router& r) {
  const Settings& settings = GetSettings();

  // Plain request handlers.
  r.Get("/", IndexHandler);
  r.Get("/status", StatusHandler);
  r.Get("/version", VersionHandler);
  // The damaged stores this run moved aside, so that the desktop program can tell the user.
  r.Get("/v1/stores/damaged", JsonRpc([](RpcCtx& ctx) {
          // Starts as an explicit array so that a run without damaged stores answers [] instead of
          // null.
          Json out = Json::array();
          for (const kv::SetAside& s : kv::SetAsideStores()) {
            out.push_back({{"p", s.path}, {"a", s.aside}, {"w", s.why}, {"c", s.cache}});
          }
          ctx.result = std::move(out);
        }));
  std::string apk = (std::filesystem::path(settings.files_path) / "apk").string();
  // "{filepath:*}" matches the rest of the path, slashes included, so files in subfolders of the
  // apk folder can be named too.
  r.Get("/apk/{filepath:*}", [apk](Request& req, Response& res) { ServeStatic(apk, req, res); });
  std::error_code ec;
  // The error_code overload does not throw, so a folder that cannot be created does not stop the
  // other routes from being registered. A folder that already exists is no error.
  std::filesystem::create_directories(apk, ec);
  r.Get("/v1/pic", [](Request& req, Response& res) {
    kv::TtlCache* cache = ResponseCache();
    // Without a response cache the picture route answers an empty 200 rather than an error.
    if (!cache) {
      res.status = 200;
      return;
    }
    sync::Picture pic = sync::CachePicture(*cache, req.Query("url"));
    res.status = 200;
    res.body = std::move(pic.body);
    // The header is left out when the type is unknown, rather than sent empty.
    if (!pic.content_type.empty()) res.set_header("Content-Type", pic.content_type);
  });

  // Raw bytes.
  r.Get("/v1/c/query", RawResult(Query(db::QueryCache)));
  r.Get("/v1/c/query/o", RawResult(Query(db::QueryCacheOdds)));
  r.Get("/v1/c/query/m", RawResult(Query(db::QueryCacheMatch)));
  r.Get("/v1/i/query", RawResult(Query(db::QueryIssue)));
  r.Get("/v1/box",
        RawResult([](Request& req, Response&) { return Box().Query(req.Query("key")); }));
  // Head is called for its exceptions: a key it refuses turns into the wrapper's error reply, and
  // otherwise the body is empty.
  r.Handle("HEAD", "/v1/box", RawResult([](Request& req, Response&) {
             Box().Head(req.Query("key"));
             return std::string();
           }));
  r.Handle("PUT", "/v1/box", RawResult([](Request& req, Response& res) {
             return WriteBox(req, res, [&](kv::Storage& box, const std::string& key) {
               PutBoxValue(box, key, req.body());
             });
           }));
  r.Handle("DELETE", "/v1/box", RawResult([](Request& req, Response& res) {
             return WriteBox(req, res,
                             [](kv::Storage& box, const std::string& key) { box.Delete(key); });
           }));
  for (const auto& [name, key] : sync::CfgDocuments()) {
    // `key = key` copies the structured binding into the lambda. The handler runs long after the
    // loop has ended, so it needs its own copy.
    r.Get("/v1/cfg/" + name, RawResult([key = key](Request&, Response&) {
            return sync::CfgDocument(db::DefaultHisDB(), key);
          }));
  }
  r.Get("/v1/shrink/{key}", RawResult([](Request& req, Response&) {
          return sync::ShrinkDocument(db::DefaultHisDB(), req.Param("key"));
        }));

  // Cached values.
  InitChartRoutes(r, ChartService());
  // The first element names std::pair so that the list's element type can be deduced; the braced
  // entries after it convert to that type. A new function here must have the signature OnHistory
  // takes.
  for (auto [path, fn] : {std::pair{"/v1/tools/code/follow/kl8", &tools::follow::Handler},
                          {"/v1/tools/code/analysis/kl8", &tools::analysis::Handler},
                          {"/v1/tools/code/hmsk/kl8", &tools::hmsk::Handler},
                          {"/v1/tools/code/history/kl8", &tools::history::Handler},
                          {"/v1/tools/code/history/dlt", &tools::history::HandlerDlt},
                          {"/v1/tools/code/history/qxc", &tools::history::HandlerQxc}}) {
    r.Post(path, Cached(OnHistory(fn), kToolTtl, true));
  }
  // Uses CacheText instead of Cached because HistoryFile writes its text straight into an output
  // string rather than returning a Json value.
  r.Post("/v1/tools/code/history/dlt/f", RawResult(CacheText(HistoryFile, kToolTtl)));
  r.Get("/v1/tools/filter/{id}/module", Cached(
                                            [](Request& req) {
                                              // A path id that is not a number becomes 0 here, as
                                              // in the other routes that use GetInt, so the called
                                              // function has to deal with game 0.
                                              return filter::ModulesHelp(static_cast<int>(
                                                  GetInt(std::string_view(req.Param("id")))));
                                            },
                                            kRoutesChartTtl, false));

  // Plain JSON.
  r.Get("/v1/fc/last", JsonResult([](Request& req) {
          return db::QueryNewV2(db::DefaultHisDB(), req.raw().params, ReadBox);
        }));
  r.Get("/v1/fc/status", JsonResult([](Request&) {
          return sync::QueryStatusAll(db::DefaultHisDB(), std::chrono::system_clock::now());
        }));
  r.Post("/v1/sync", JsonRpc([](RpcCtx& ctx) {
           // The environment is put together for each request from functions, so the server
           // address and the time in China are read when the sync asks for them and not at
           // startup.
           ctx.result = SyncNow(SyncNowEnv{
               .his = &db::DefaultHisDB(),
               .base = DataServerUrl,
               .run = RunSync,
               .now = [] { return lot::ChinaTime(std::chrono::system_clock::now()); }});
         }));
  r.Get("/v1/sync", JsonRpc([](RpcCtx& ctx) { ctx.result = SyncState(DataServerUrl()); }));
  namespace cf = tools::codefile;
  r.Post("/v1/tools/set", JsonResult([](Request& req) { return cf::Operation(req.TakeBody()); }));
  r.Post("/v1/tools/split", JsonResult([](Request& req) { return cf::CodeSplit(req.body()); }));
  // Matches history like the routes in the loop above but without a cache, so each request
  // computes its result anew.
  r.Post("/v1/tools/code/history/p3", JsonResult(Rpc(OnHistory(&tools::history::HandlerP3))));
  r.Post("/v1/tools/code/stats/hit/mul", JsonResult([](Request& req) {
           return tools::stats::HitMul(req.body(), db::DefaultHisDB(), BasketLines);
         }));

  // Envelope.
  r.Post("/v1/tools/media/{id}", RpcResult([](Request& req) {
           return PickCalc().MediaHandler(GetInt(std::string_view(req.Param("id"))), req.body());
         }));
  r.Post("/v1/tools/media/create/{id}", RpcResult([](Request& req) {
           return PickCalc().CreateHandler(GetInt(std::string_view(req.Param("id"))), req.body());
         }));
  r.Post("/v1/tools/code/select",
         RpcResult([](Request& req) { return tools::pick::Rnd(req.body(), PickEnv()); }));
  // The replay environment is built once, at registration, and lives inside the handler, so it
  // keeps the documents folder that was set at that time.
  r.Post("/v1/tools/filter/{id}/replay",
         RpcResult([env = tools::replay::Env{settings.documents_path, nullptr, {}}](Request& req) {
           return tools::replay::FilterReplay(
               static_cast<int>(GetInt(std::string_view(req.Param("id")))), req.body(), env);
         }));
  r.Post("/v1/tools/code/shrink/fs", RpcResult([](Request& req) {
           return tools::shrink::HandlerFs(req.body(), db::DefaultHisDB());
         }));
  namespace tk = tools::tickets;
  // No structured binding here: clang 14 cannot capture one.
  for (const auto& route : {std::pair{"/v1/tools/code/count", &tk::Count},
                            {"/v1/tools/code/split", &tk::Split},
                            {"/v1/tools/code/split/fs/dlt", &tk::SplitFsDlt}}) {
    // A plain copy of the function pointer, which the lambda can capture by value.
    auto fn = route.second;
    r.Post(route.first, RpcResult([fn](Request& req) { return fn(req.body()); }));
  }
  // RpcTextResult handlers append their result to `out` as text, which spares building a Json
  // value for results that can be long.
  r.Post("/v1/tools/code/split/fs",
         RpcTextResult([](Request& req, std::string& out) {
           tk::SplitFsText(req.TakeBody(), out);
         }));
  r.Post("/v1/tools/code/prize",
         RpcResult([](Request& req) { return tk::Prize(req.body(), db::DefaultHisDB()); }));
  r.Post("/v1/tools/code/prize/range",
         RpcResult([](Request& req) { return tk::PrizeRange(req.body(), db::DefaultHisDB()); }));
  r.Post("/v1/tools/dis/{id}", RpcResult([](Request& req) {
           return cf::CodeDis(static_cast<int>(GetInt(std::string_view(req.Param("id")))),
                              req.body());
         }));
  r.Post("/v1/tools/merge", RpcTextResult([](Request& req, std::string& out) {
           cf::CodeMergeText(req.TakeBody(), out);
         }));
  r.Post("/v1/tools/permutation",
         RpcTextResult([](Request& req, std::string& out) {
           cf::PermutationText(req.TakeBody(), out);
         }));
  r.Post("/v1/tools/code/stats/hit", RpcTextResult([](Request& req, std::string& out) {
           tools::stats::Hit(req.body(), BasketLines, out);
         }));
  r.Post("/v1/tools/code/stats/vertical", RpcTextResult([](Request& req, std::string& out) {
           tools::stats::Vertical(req.body(), out);
         }));

  // JSON-RPC.
  r.Get("/v1/query", JsonRpc([](RpcCtx& ctx) {
          ctx.result = db::QueryV2(db::DefaultHisDB(), ctx.req.raw().params);
        }));
  r.Post("/v1/omit", JsonRpc(OnOmit(&OmitLists, kIdInQuery)));
  r.Post("/v1/hot", JsonRpc(OnOmit(&HotLists, kIdInQuery)));
  r.Post("/v1/omit/table/{id}", JsonRpc(OnOmit(&OmitTable, kIdInPath)));
  r.Post("/v1/omit/kl8/2m", JsonRpc(OnOmit(&OmitPairs, kIdInQuery)));
  r.Post("/v1/hot/kl8/2m", JsonRpc(OnOmit(&HotPairs, kIdInQuery)));
  r.Post("/v1/tools/code/shrink", JsonRpc([](RpcCtx& ctx) {
           ctx.result = tools::shrink::Handler(ctx.req.body(), tools::shrink::DefaultEnv());
         }));
  r.Post("/v1/tools/js/test",
         JsonRpc([](RpcCtx& ctx) { ctx.result = tools::js::HandlerJs(ctx.req.body()).ToJson(); }));
  r.Post("/v1/tools/parse/odds",
         JsonRpc([](RpcCtx& ctx) { ctx.result = tk::ParseOdds(ctx.req.body()); }));
  r.Post("/v1/tools/parse/code",
         JsonRpc([](RpcCtx& ctx) { ctx.result = tk::ParseCode(ctx.req.body()); }));
  // Shares its path with the GET route registered earlier, which reads the odds through
  // QueryCacheOdds; the router tells the two apart by method.
  r.Post("/v1/c/query/o", JsonRpc([](RpcCtx& ctx) {
           tk::SaveCacheOdds(ctx.req.body(), db::DefaultHisDB(), std::chrono::system_clock::now());
           ctx.result = "";
         }));
  // Paths are joined here, once, and each FolderSize handler keeps its own: a temp path of "/t"
  // gives "/t/tf" and "/t/c001".
  const std::filesystem::path temp(settings.temp_path), files(settings.files_path);
  r.Get("/v1/cache/bucket/size", JsonRpc(FolderSize(temp / "tf")));
  r.Get("/v1/cache/db/size", JsonRpc(FolderSize(files / "db")));
  r.Get("/v1/cache/cache/size", JsonRpc(FolderSize(temp / "c001")));
  r.Get("/v1/cache/omit/size", JsonRpc([](RpcCtx& ctx) { ctx.result = omit::OmitStore().Size(); }));
  r.Get("/v1/cache/omit/clear", JsonRpc([](RpcCtx&) { omit::OmitStore().Clear(); }));
  r.Get("/v1/mem", JsonRpc([](RpcCtx& ctx) { ctx.result = MemoryStats(); }));

  // Tools envelope: each route hands the whole parsed body to the game's filter factory.
  using F = workbench::FilterFactory;
  // Registers a list of operations below one prefix. The entries of an initializer_list are const
  // and end with the call, so OnFactory receives a copy of each operation, which the route then
  // keeps.
  auto routes = [](Router::Group group,
                   std::initializer_list<std::pair<const char*, FactoryOp>> ops) {
    for (const auto& [path, op] : ops) group.Post(path, FastJsonRpc(OnFactory(op)));
  };
  // The empty pattern registers the prefix itself, so POST to "/v1/tools/filter/22" and to
  // "/v1/tools/filter/22/code" both call Run. The sort routes share two methods and differ in the
  // flag: true for ascending, false for descending.
  routes(
      r.Prefix("/v1/tools/filter/{id}"),
      {{"", &F::Run},
       {"/code", &F::Run},
       {"/open", &F::Open},
       {"/test", &F::Test},
       {"/span", &F::Span},
       {"/random", &F::Random},
       {"/code/merge", &F::Merge},
       {"/code/split", &F::Split},
       {"/code/merge/save", &F::MergeSave},
       {"/code/sort/asc", [](F& f, const Json& b) { return f.FilterSortByString(b, true); }},
       {"/code/sort/desc", [](F& f, const Json& b) { return f.FilterSortByString(b, false); }},
       {"/code/sort/asc/count", [](F& f, const Json& b) { return f.FilterSortByCount(b, true); }},
       {"/code/sort/desc/count",
        [](F& f, const Json& b) { return f.FilterSortByCount(b, false); }}});
  // With this prefix, "/undo" becomes "/v1/tools/bucket/{id}/undo". A further bucket operation
  // needs one more entry here and a FilterFactory method that takes the parsed body.
  routes(r.Prefix("/v1/tools/bucket/{id}"), {{"/undo", &F::BucketUndo},
                                             {"/redo", &F::BucketRedo},
                                             {"/rename", &F::BucketReName},
                                             {"/delete", &F::BucketDelete},
                                             {"/clear", &F::BucketClear},
                                             {"/add", &F::BucketAdd},
                                             {"/list", &F::BucketQuery}});
  routes(r.Prefix("/v1/tools/settings/{id}"), {{"/q", &F::SettingsQuery},
                                               {"/g", &F::SettingsGet},
                                               {"/a", &F::SettingsAdd},
                                               {"/r", &F::SettingsReName},
                                               {"/d", &F::SettingsDelete},
                                               {"/c", &F::SettingsClear}});
}

}  // namespace kelto::core
