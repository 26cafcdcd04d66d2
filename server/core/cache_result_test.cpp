/*
 * Runs the caching wrappers over a real TtlCache in a temporary folder. Each test installs a
 * store, wraps a handler that counts its runs and sends it hand-built requests, so the count tells
 * a stored reply from a computed one. Where lifetimes matter, the cache reads a clock variable
 * that the test moves forward itself. The installed store is a process-wide pointer, so a test
 * clears it before it destroys the cache and removes the folder.
 */
#include "core/cache_result.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/wrappers.h"
#include "kv/ttl_cache.h"
#include "lib/error.h"

namespace kelto::core {
namespace {

// The reply cache over the real store with an injected clock.
class TtlStore : public ReplyStore {
 public:
  // Holds a reference only: the cache must outlive this adapter's last use.
  explicit TtlStore(kv::TtlCache& c) : cache_(c) {}
  std::optional<std::string> Get(const std::string& key) override { return cache_.Get(key); }
  void SetTimeout(const std::string& key, const std::string& value,
                  std::chrono::seconds ttl) override {
    cache_.SetTimeout(key, value, ttl);
  }

 private:
  kv::TtlCache& cache_;
};

TEST(CacheResultTtl, ServesWithinTheLifetimeAndRecomputesAfter) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("kelto-cache-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  auto now = std::chrono::system_clock::now();
  // The clock reads `now` by reference, so adding to `now` ages the entries without sleeping;
  // `now` is declared first because it has to outlive the cache.
  auto cache = kv::TtlCache::NewFromPath((dir / "~1").string(), [&] { return now; });
  TtlStore store(*cache);
  SetReplyStore(&store);

  int runs = 0;
  // The value is the run number itself, so a body shows which run made it: {"result":1} on a later
  // call can only be the stored reply.
  auto handler = RawResult(
      CacheResult([&](Request&) { return Json(++runs); }, std::chrono::seconds(60), true));
  auto call = [&](const std::string& content_type) {
    httplib::Request raw;
    // The target is the same in every call, which leaves the content type as the only part of the
    // key that differs.
    raw.target = "/v1/chart/line?id=2";
    raw.set_header("Host", "127.0.0.1:8886");
    if (!content_type.empty()) raw.set_header("Content-Type", content_type);
    Request req(raw);
    Response res;
    handler(req, res);
    return res;
  };

  EXPECT_EQ(call("").body, R"({"result":1})");
  // 59 s is still inside the 60 s lifetime, so the second call must not run the handler.
  now += std::chrono::seconds(59);
  Response again = call("");
  EXPECT_EQ(again.body, R"({"result":1})");
  // A hit has to set the content type as well, not only the body.
  EXPECT_EQ(again.get_header_value("Content-Type"), kJsonType);
  EXPECT_EQ(runs, 1);
  // A MessagePack request of the same URI is its own entry.
  Response packed = call("application/msgpack");
  EXPECT_EQ(packed.get_header_value("Content-Type"), kMsgpackType);
  EXPECT_EQ(runs, 2);
  // The JSON entry is now 59 + 2 = 61 s old and expired. The recomputed value is 3, not 2, because
  // the MessagePack request took run 2.
  now += std::chrono::seconds(2);
  EXPECT_EQ(call("").body, R"({"result":3})");

  // Uninstall first, then close the cache, then delete its folder: no step may pull away what the
  // one before still uses.
  SetReplyStore(nullptr);
  cache.reset();
  std::filesystem::remove_all(dir);
}

// In the envelope an error is a reply like a result and is kept as long; without the envelope
// a failure propagates and nothing is stored.
TEST(CacheResultTtl, ErrorEnvelopesAreKeptAndBareFailuresAreNot) {
  auto dir = std::filesystem::temp_directory_path() / ("kelto-err-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  auto now = std::chrono::system_clock::now();
  auto cache = kv::TtlCache::NewFromPath((dir / "~1").string(), [&] { return now; });
  TtlStore store(*cache);
  SetReplyStore(&store);

  int runs = 0;
  bool fail = true;
  // Both wrappers below take this handler, and its copies share `runs` and `fail` by reference, so
  // the count spans the two routes.
  auto handler = [&](Request&) -> Json {
    ++runs;
    if (fail) throw Error("查询内容为空，请调整查询条件");
    return Json(runs);
  };
  auto enveloped = RawResult(CacheResult(handler, std::chrono::seconds(300), true));
  auto bare = RawResult(CacheResult(handler, std::chrono::seconds(300), false));
  auto call = [&](RequestHandler& h, const std::string& target) {
    httplib::Request raw;
    raw.target = target;
    raw.set_header("Host", "127.0.0.1:8886");
    Request req(raw);
    Response res;
    h(req, res);
    return res;
  };

  const std::string error = R"({"error":{"code":0,"message":"查询内容为空，请调整查询条件"}})";
  EXPECT_EQ(call(enveloped, "/v1/tools/code/hmsk/kl8").body, error);
  // Without the envelope the failure reaches RawResult, which answers 400. This was run 2.
  EXPECT_EQ(call(bare, "/v1/chart/omit").status, 400);
  fail = false;
  // At 299 s the stored error still answers although the handler would now succeed. The bare route
  // had nothing stored, so it runs again and gives 3.
  now += std::chrono::seconds(299);
  EXPECT_EQ(call(enveloped, "/v1/tools/code/hmsk/kl8").body, error);
  EXPECT_EQ(call(bare, "/v1/chart/omit").body, "3");
  EXPECT_EQ(runs, 3);
  // At 301 s the error has outlived its 300 s, and run 4 replaces it with a result.
  now += std::chrono::seconds(2);
  EXPECT_EQ(call(enveloped, "/v1/tools/code/hmsk/kl8").body, R"({"result":4})");

  SetReplyStore(nullptr);
  cache.reset();
  std::filesystem::remove_all(dir);
}

// A handler that encodes its own reply gets the form asked for, is cached per form and leaves
// its failures uncached.
TEST(CacheEncodedTtl, EncodesPerContentTypeAndKeepsFailuresOut) {
  auto dir = std::filesystem::temp_directory_path() / ("kelto-enc-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  auto now = std::chrono::system_clock::now();
  auto cache = kv::TtlCache::NewFromPath((dir / "~1").string(), [&] { return now; });
  TtlStore store(*cache);
  SetReplyStore(&store);

  int runs = 0;
  bool fail = true;
  auto handler = RawResult(CacheEncoded(
      [&](Request&, bool msgpack) -> std::string {
        // Counted before the throw, so a failed call shows in `runs` too.
        ++runs;
        if (fail) throw Error("not found");
        return msgpack ? "mp" : "json";
      },
      std::chrono::seconds(60)));
  auto call = [&](const std::string& content_type) {
    httplib::Request raw;
    raw.target = "/v1/chart/table?id=2";
    raw.set_header("Host", "127.0.0.1:8886");
    if (!content_type.empty()) raw.set_header("Content-Type", content_type);
    Request req(raw);
    Response res;
    handler(req, res);
    return res;
  };

  Response failed = call("");
  EXPECT_EQ(failed.status, 400);
  EXPECT_EQ(failed.body, "");
  fail = false;
  Response json = call("");
  EXPECT_EQ(json.body, "json");
  EXPECT_EQ(json.get_header_value("Content-Type"), kJsonType);
  Response mp = call("application/msgpack");
  EXPECT_EQ(mp.body, "mp");
  EXPECT_EQ(mp.get_header_value("Content-Type"), kMsgpackType);
  // Both forms are stored by now; each must come back under its own content type without another
  // run.
  EXPECT_EQ(call("").body, "json");
  EXPECT_EQ(call("application/msgpack").body, "mp");
  // One failure, one JSON run and one MessagePack run; the last two calls added none.
  EXPECT_EQ(runs, 3);

  SetReplyStore(nullptr);
  cache.reset();
  std::filesystem::remove_all(dir);
}

// A handler that writes its value's text answers the bytes of the same value through
// CacheResult in both forms, errors included, and is cached as it is.
TEST(CacheTextTtl, AnswersTheBytesOfTheValueAndIsCachedAlike) {
  struct Case {
    TextHandler text;
    ValueHandler value;
  };
  const Case cases[] = {
      {[](Request&, std::string& out) { out += R"([{"c":"\u003cb\u003e","n":1}])"; },
       [](Request&) {
         return Json::array({Json{{"c", "<b>"}, {"n", 1}}});
       }},
      {[](Request&, std::string& out) { out += "null"; }, [](Request&) { return Json(); }},
      // A failure after part of the value was written leaves only the error envelope.
      {[](Request&, std::string& out) {
         out += "[1,";
         throw Error("命中记录超过上限", 3);
       },
       [](Request&) -> Json { throw Error("命中记录超过上限", 3); }},
  };
  auto call = [](const RequestHandler& h, const std::string& content_type) {
    httplib::Request raw;
    raw.target = "/v1/tools/code/history/dlt/f";
    raw.set_header("Host", "127.0.0.1:8886");
    if (!content_type.empty()) raw.set_header("Content-Type", content_type);
    Request req(raw);
    Response res;
    h(req, res);
    return res;
  };
  // No store is installed yet, so both sides are computed. With one, the equal target and content
  // type would give both wrappers the same key, and the second could be answered from the first
  // one's entry.
  for (const Case& c : cases) {
    for (const std::string type : {"", "application/msgpack"}) {
      Response text = call(RawResult(CacheText(c.text, std::chrono::seconds(60))), type);
      Response value = call(RawResult(CacheResult(c.value, std::chrono::seconds(60), true)), type);
      EXPECT_EQ(text.body, value.body) << type;
      EXPECT_EQ(text.status, value.status);
      EXPECT_EQ(text.get_header_value("Content-Type"), value.get_header_value("Content-Type"));
    }
  }

  auto dir = std::filesystem::temp_directory_path() / ("kelto-text-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  // No clock is passed here: the calls follow each other far within 60 s and expiry is not under
  // test.
  auto cache = kv::TtlCache::NewFromPath((dir / "~1").string());
  TtlStore store(*cache);
  SetReplyStore(&store);
  int runs = 0;
  auto handler =
      RawResult(CacheText([&](Request&, std::string& out) { out += std::to_string(++runs); },
                          std::chrono::seconds(60)));
  EXPECT_EQ(call(handler, "").body, R"({"result":1})");
  EXPECT_EQ(call(handler, "").body, R"({"result":1})");
  EXPECT_EQ(call(handler, "application/msgpack").get_header_value("Content-Type"), kMsgpackType);
  // The repeated JSON call was a hit; only the first JSON call and the MessagePack call ran the
  // handler.
  EXPECT_EQ(runs, 2);
  SetReplyStore(nullptr);
  cache.reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kelto::core
