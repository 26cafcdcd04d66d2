/*
 * Checks the replies of the wrappers by running them on hand-made requests, with no server or
 * socket. Call bundles a raw request and a response; the tests fill it, run a handler and compare
 * body, status or headers. Tables pair a handler with its expected bytes, while RpcTextResult is
 * compared with RpcResult instead, since the two must agree. The last test puts a map-backed store
 * behind CacheResult and counts handler runs to tell a stored reply from a fresh one.
 */
#include "core/wrappers.h"

#include <gtest/gtest.h>

#include "core/cache_result.h"
#include "lib/error.h"

namespace kelto::core {
namespace {

// A new Request is built around raw in each Run, so raw must be filled before the call, while path
// parameters have to be set on the Request inside a handler.
struct Call {
  httplib::Request raw;
  Response res;
  void Run(const RequestHandler& h) {
    Request req(raw);
    h(req, res);
  }
};

TEST(Wrappers, JsonResult) {
  Call ok;
  ok.Run(JsonResult([](Request&) { return Json("<b>"); }));
  EXPECT_EQ(ok.res.body, R"("\u003cb\u003e")");
  EXPECT_EQ(ok.res.get_header_value("Content-Type"), kJsonType);
  EXPECT_FALSE(ok.res.has_header("Access-Control-Allow-Origin"));

  Call fail;
  // Set before the failure to show that the 400 reply drops headers written earlier.
  fail.res.set_header("X-Before", "1");
  fail.Run(JsonResult([](Request&) -> Json { throw Error("无效文件编号"); }));
  EXPECT_EQ(fail.res.status, 400);
  EXPECT_EQ(fail.res.body, "无效文件编号");
  EXPECT_FALSE(fail.res.has_header("X-Before"));
}

TEST(Wrappers, RpcResultEnvelopes) {
  struct Case {
    ValueHandler h;
    std::string body;
  };
  const Case cases[] = {
      {[](Request&) { return Json(5); }, R"({"result":5})"},
      {[](Request&) { return Json(); }, R"({"result":null})"},
      {[](Request&) -> Json { throw Error("无效文件编号"); },
       R"({"error":{"code":0,"message":"无效文件编号"}})"},
      {[](Request&) -> Json { throw Error("x", 7); }, R"({"error":{"code":7,"message":"x"}})"},
      {[](Request&) -> Json { throw std::runtime_error("boom"); },
       R"({"error":{"code":0,"message":"boom"}})"},
  };
  for (const auto& c : cases) {
    Call call;
    call.Run(RpcResult(c.h));
    EXPECT_EQ(call.res.status, -1);  // the HTTP layer writes 200
    EXPECT_EQ(call.res.body, c.body);
  }
}

TEST(Wrappers, RpcTextResultWritesTheBytesOfRpcResult) {
  struct Case {
    TextHandler text;
    ValueHandler value;
  };
  // Code 3 differs from the default 0, so a lost error code would show.
  auto fail = [](Request&) -> Json { throw Error("无效文件编号", 3); };
  const Case cases[] = {
      {[](Request&, std::string& out) { out += "[1,2]"; },
       [](Request&) { return Json::array({1, 2}); }},
      {[](Request&, std::string& out) { out += R"({"h":[],"s":null})"; },
       [](Request&) { return Json{{"h", Json::array()}, {"s", nullptr}}; }},
      // A failure after part of the value was written leaves only the error envelope.
      {[](Request&, std::string& out) {
         out += "[1,";
         throw Error("无效文件编号", 3);
       },
       fail},
      {[](Request&, std::string&) { throw std::runtime_error("boom"); },
       [](Request&) -> Json { throw std::runtime_error("boom"); }},
  };
  for (const auto& c : cases) {
    Call text, value;
    text.Run(RpcTextResult(c.text));
    value.Run(RpcResult(c.value));
    EXPECT_EQ(text.res.body, value.res.body);
    EXPECT_EQ(text.res.status, value.res.status);
    EXPECT_EQ(text.res.get_header_value("Content-Type"), kJsonType);
  }
}

TEST(Wrappers, JsonRpcForms) {
  struct Case {
    RpcHandler h;
    std::string body;
  };
  // A value written by the encoder is followed by a line feed before the comma, while raw_result
  // is pasted as given. The last row has a quote in the message to check that it is escaped.
  const Case cases[] = {
      {[](RpcCtx& c) { c.result = 5; }, "{\"jsonrpc\":\"2.0\",\"result\":5\n,\"id\":null}"},
      {[](RpcCtx&) {}, "{\"jsonrpc\":\"2.0\",\"result\":null\n,\"id\":null}"},
      {[](RpcCtx& c) { c.raw_result = "[1,2]"; }, R"({"jsonrpc":"2.0","result":[1,2],"id":null})"},
      {[](RpcCtx&) { throw Error("暂不支持的彩种"); },
       R"({"jsonrpc":"2.0","error":{"code":-32000,"message":"暂不支持的彩种"},"id":null})"},
      {[](RpcCtx&) { throw Error("a\"b"); },
       R"({"jsonrpc":"2.0","error":{"code":-32000,"message":"a\"b"},"id":null})"},
  };
  for (const auto& c : cases) {
    Call call;
    call.Run(JsonRpc(c.h));
    EXPECT_EQ(call.res.status, 200);
    EXPECT_EQ(call.res.body, c.body);
  }
}

TEST(Wrappers, RawResultAndFastJsonRpc) {
  Call raw;
  raw.Run(RawResult([](Request&, Response&) -> std::string { throw Error("x"); }));
  EXPECT_EQ(raw.res.status, 400);
  EXPECT_EQ(raw.res.body, "");

  auto tools = FastJsonRpc([](int id, const Json& body) { return Json{{"id", id}, {"b", body}}; });
  Call ok;
  ok.raw.body = R"({"p":1})";
  ok.Run([&](Request& req, Response& res) {
    req.params["id"] = "22";
    tools(req, res);
  });
  EXPECT_EQ(ok.res.body, R"({"result":{"id":22,"b":{"p":1}}})");

  Call bad_id;
  bad_id.raw.body = "{}";
  bad_id.Run([&](Request& req, Response& res) {
    // stol alone would read "2x" as 2; the check on the used length refuses it, with code 0
    // because the body itself was readable.
    req.params["id"] = "2x";
    tools(req, res);
  });
  EXPECT_EQ(Json::parse(bad_id.res.body)["error"]["code"], 0);

  Call bad_body;
  // Unfinished JSON fails before the id is looked at, so the code is -32700.
  bad_body.raw.body = "{";
  bad_body.Run(tools);
  EXPECT_EQ(Json::parse(bad_body.res.body)["error"]["code"], -32700);
}

TEST(Wrappers, FastJsonRpcRefusesBodiesNestedPastTheBound) {
  int calls = 0;
  auto tools = FastJsonRpc([&](int, const Json& body) {
    ++calls;
    return body;
  });
  struct Case {
    std::string body;
    const char* message;  // empty: the handler runs
  };
  // The first two rows sit on either side of the bound: kMaxJsonDepth nested arrays reach the
  // handler and one more does not. The third is far past it. The last gives no message to compare,
  // so its code alone is checked.
  const Case cases[] = {
      {std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']'), ""},
      {std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']'),
       "JSON嵌套超过256层"},
      {std::string(100000, '[') + std::string(100000, ']'), "JSON嵌套超过256层"},
      {R"({"p":[1e999]})", nullptr},  // a number past a double: unreadable, not a failure
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.substr(0, 20));
    calls = 0;
    Call call;
    call.raw.body = c.body;
    call.Run(tools);
    EXPECT_EQ(call.res.status, 200);
    Json reply = Json::parse(call.res.body);
    // An empty message means success, a null one an unreadable body whose wording is not fixed.
    if (c.message != nullptr && *c.message == 0) {
      EXPECT_EQ(calls, 1);
      EXPECT_TRUE(reply.contains("result"));
      continue;
    }
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(reply["error"]["code"], -32700);
    if (c.message != nullptr) {
      EXPECT_EQ(reply["error"]["message"], c.message);
    }
  }
}

TEST(Wrappers, MarshalChoosesMessagePackOnlyForTheBareType) {
  Json v = {{"a", 1}};
  for (const auto& [type, msgpack] : std::vector<std::pair<std::string, bool>>{
           {"application/msgpack", true},
           {"application/msgpack; charset=UTF-8", false},
           {"application/json", false}}) {
    httplib::Request raw;
    raw.set_header("Content-Type", type);
    Request req(raw);
    Response res;
    std::string bytes = Marshal(req, res, v);
    EXPECT_EQ(res.get_header_value("Content-Type"), msgpack ? kMsgpackType : kJsonType) << type;
    EXPECT_EQ(bytes == R"({"a":1})", !msgpack) << type;
  }
}

// Keeps replies in a map and ignores the timeout, so entries do not expire during a test.
class FakeStore : public ReplyStore {
 public:
  std::optional<std::string> Get(const std::string& key) override {
    auto it = data.find(key);
    if (it == data.end()) return std::nullopt;
    return it->second;
  }
  void SetTimeout(const std::string& key, const std::string& value, std::chrono::seconds) override {
    data[key] = value;
  }
  std::map<std::string, std::string> data;
};

TEST(CacheResult, StoresValuesAndErrorEnvelopes) {
  FakeStore store;
  SetReplyStore(&store);
  int runs = 0;
  bool fail = false;
  auto handler = RawResult(CacheResult(
      [&](Request&) -> Json {
        ++runs;
        if (fail) throw Error("x");
        // The value is the run count, so a reply of 1 on the second call shows that it came from
        // the store.
        return Json(runs);
      },
      std::chrono::seconds(60), /*rpc=*/true));
  auto call = [&](const std::string& target) {
    Call c;
    c.raw.target = target;
    c.raw.set_header("Host", "127.0.0.1");
    c.Run(handler);
    return c.res.body;
  };
  EXPECT_EQ(call("/a"), R"({"result":1})");
  EXPECT_EQ(call("/a"), R"({"result":1})");
  EXPECT_EQ(runs, 1);
  fail = true;
  EXPECT_EQ(call("/b"), R"({"error":{"code":0,"message":"x"}})");
  fail = false;
  // The handler would now succeed with 3, yet the stored error envelope is returned and runs stays
  // at 2.
  EXPECT_EQ(call("/b"), R"({"error":{"code":0,"message":"x"}})");
  EXPECT_EQ(runs, 2);
  // store is a local variable, so it must be unset before the test returns and destroys it.
  SetReplyStore(nullptr);
}

}  // namespace
}  // namespace kelto::core
