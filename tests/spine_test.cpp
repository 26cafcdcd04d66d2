// The service spine through HTTP against the real binary.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "server_harness.h"

namespace kelto::e2e {
namespace {

// Checks a running server from the outside: its routes, redirects, error forms, origin and host
// checks, picture fetching and static folder. The cases on this fixture share one process, so a
// file that one case lays in its folders is there for those after it, while each case makes its
// own client with its own redirect setting. The plain start-up tests further down run processes of
// their own, because they look at arguments, printed lines and exit codes.
class Spine : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ServerProcess::Options options;
    // The list is parted by a comma and a blank. ForeignPagesAreRefused expects both origins to
    // pass, so the blank must not become part of the second.
    options.extra["server.origins"] = "http://127.0.0.1:3000, http://localhost:5173";
    server_ = new ServerProcess(options);
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  static ServerProcess* server_;
};
ServerProcess* Spine::server_ = nullptr;

TEST_F(Spine, StatusVersionAndBaseUrl) {
  auto cli = server_->Client();
  auto status = cli->Get("/status");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->status, 200);
  EXPECT_EQ(status->body, "ok\n");
  auto version = cli->Get("/version");
  ASSERT_TRUE(version);
  EXPECT_EQ(version->body, "2021-01-01");
  EXPECT_EQ(server_->base_url(), "http://127.0.0.1:" + std::to_string(server_->port()));
}

TEST_F(Spine, RouterAnswers) {
  struct Case {
    std::string method, path;
    int status;
    std::string header, value;  // one reply header to check
  };
  // Redirects depend on the method: POST gets 308, which obliges a client to repeat the method and
  // body, while GET gets 301. The query survives the cleaning of the path. An empty header name
  // means that no header is checked.
  const Case cases[] = {
      {"POST", "/v1/box", 405, "Allow", "DELETE, GET, HEAD, OPTIONS, PUT"},
      {"POST", "/v1/tools/merge/?a=1", 308, "Location", "/v1/tools/merge?a=1"},
      {"GET", "/v1/chart/line/", 301, "Location", "/v1/chart/line"},
      {"GET", "/Status", 301, "Location", "/status"},
      {"GET", "/v1//box?key=x", 301, "Location", "/v1/box?key=x"},
      {"GET", "/no/such/path", 404, "", ""},
      {"GET", "/", 307, "Location", "http://127.0.0.1/"},
  };
  auto cli = server_->Client();
  cli->set_follow_location(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method + " " + c.path);
    httplib::Request req;
    req.method = c.method;
    req.path = c.path;
    auto res = cli->send(req);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
    if (!c.header.empty()) {
      EXPECT_EQ(res->get_header_value(c.header), c.value);
    }
    if (c.status == 404) {
      EXPECT_EQ(res->body, "Not Found");
    }
  }
}

// The path has no route, and a GET to an unknown path answers 404 in RouterAnswers. The 204
// therefore shows that OPTIONS does not reach the route lookup.
TEST_F(Spine, OptionsInDevelopmentBuildIsAnsweredBeforeRouting) {
  auto cli = server_->Client();
  httplib::Request req;
  req.method = "OPTIONS";
  req.path = "/nothing/here";
  auto res = cli->send(req);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 204);
  EXPECT_EQ(res->get_header_value("Access-Control-Allow-Methods"), "GET, POST,OPTIONS");
  EXPECT_FALSE(res->has_header("Access-Control-Allow-Origin"));
}

TEST_F(Spine, MemoryStatsInJsonRpcForm) {
  auto res = server_->Client()->Get("/v1/mem");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  Json j = Json::parse(res->body);
  EXPECT_EQ(j["jsonrpc"], "2.0");
  EXPECT_TRUE(j["id"].is_null());
  for (const char* key : {"total", "available", "used", "free", "usedPercent"}) {
    EXPECT_TRUE(j["result"][key].is_number()) << key;
  }
  EXPECT_GT(j["result"]["total"].get<double>(), 0);
}

TEST_F(Spine, EachWrapperAnswersItsOwnErrorForm) {
  auto cli = server_->Client();
  // Envelope route: 200 with an error envelope.
  auto rpc = cli->Post("/v1/tools/merge", "{}", "application/json");
  ASSERT_TRUE(rpc);
  EXPECT_EQ(rpc->status, 200);
  EXPECT_EQ(rpc->body, R"({"error":{"code":0,"message":"空白号码"}})");
  // Plain JSON route: 400 with the text (here the parser's, for a body that is not JSON).
  auto plain = cli->Post("/v1/tools/set", "{", "application/json");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->status, 400);
  // The body is one character long, so the parser misses the rest at column 2.
  EXPECT_EQ(plain->body, "无效JSON: 第1行第2列: 内容不完整");
  // The tools envelope: -32700 in Chinese; a missing stored tree has its own text.
  const std::pair<std::string, std::string> unreadable[] = {
      {R"({"m":)", R"({"error":{"code":-32700,"message":"无效JSON: 第1行第6列: 内容不完整"}})"},
      {R"({"m":1e999})", R"({"error":{"code":-32700,"message":"数字超出范围: 1e999"}})"},
      {R"({"p":{"k":"nokey"}})",
       R"({"error":{"code":0,"message":"cannot parse JSON: cannot parse empty string; )"
       R"(unparsed tail: \"\""}})"},
  };
  // The bodies fail at different stages. The first has five characters and breaks off at column 6;
  // 1e999 is a well-formed number but too large for a double; the last one parses and fails only
  // because no tree is stored under nokey, hence code 0 instead of -32700.
  for (const auto& [body, reply] : unreadable) {
    auto res = cli->Post("/v1/tools/settings/2/g", body, "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body, reply) << body;
  }
  // Raw route: 400 with an empty body.
  auto raw = cli->Get("/v1/chart/scatter?id=2");
  ASSERT_TRUE(raw);
  EXPECT_EQ(raw->status, 400);
  EXPECT_EQ(raw->body, "");
  // JSON-RPC route (no draws of game 2 here).
  auto jr = cli->Get("/v1/chart/line/omit?id=2&fn=dw1&offset=0");
  ASSERT_TRUE(jr);
  EXPECT_EQ(
      jr->body,
      R"({"jsonrpc":"2.0","error":{"code":-32000,"message":"查询内容为空，请调整查询条件"},"id":null})");
  // Tools route: unreadable body, then a readable one.
  auto bad = cli->Post("/v1/tools/filter/2", "{not json", "application/json");
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->status, 200);
  EXPECT_EQ(Json::parse(bad->body)["error"]["code"], -32700);
  auto tools = cli->Post("/v1/tools/bucket/abc/list", "{}", "application/json");
  ASSERT_TRUE(tools);
  EXPECT_EQ(Json::parse(tools->body)["error"]["code"], 0);
}

TEST_F(Spine, ForeignPagesAreRefused) {
  auto cli = server_->Client();
  httplib::Headers origin{{"Origin", "http://example.com"}};
  auto a = cli->Get("/status", origin);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->status, 403);
  httplib::Request req;
  req.method = "GET";
  req.path = "/status";
  const std::string port = std::to_string(server_->port());
  // The Host must name this server exactly, apart from letter case: LOCALHOST passes, while a
  // neighbouring port, a port with a leading zero and a name that merely begins with the right
  // address are refused.
  const std::pair<std::string, int> hosts[] = {
      {"127.0.0.1:" + port, 200},
      {"LOCALHOST:" + port, 200},
      {"evil.example:8886", 403},
      {"127.0.0.1:" + port + ".evil.com", 403},
      {"127.0.0.1:" + std::to_string(server_->port() + 1), 403},
      {"127.0.0.1:0" + port, 403},
  };
  for (const auto& [host, status] : hosts) {
    // Headers are a multimap and set_header adds an entry, so without the erase the Host of the
    // round before would be sent too.
    req.headers.erase("Host");
    req.set_header("Host", host);
    auto b = cli->send(req);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->status, status) << host;
  }
  // A development build: its own address and the configured ones, strictly parsed.
  const std::pair<std::string, int> origins[] = {
      {server_->base_url(), 200},      {"http://127.0.0.1:3000", 200},
      {"http://localhost:5173", 200},  {"http://127.0.0.1:3001", 403},
      {"http://127.0.0.1:03000", 403}, {"http://127.0.0.1:3000.evil.com", 403},
      {"http://localhost:5173/", 403},
  };
  // The server's own address passes without being in server.origins. The others must match a
  // configured origin in full: port 3001, port 03000, a longer host and even a trailing slash each
  // give 403.
  for (const auto& [text, status] : origins) {
    auto c = cli->Get("/status", httplib::Headers{{"Origin", text}});
    ASSERT_TRUE(c);
    EXPECT_EQ(c->status, status) << text;
  }
}

// Any web page can ask for /v1/pic with an <img>: it must not make the service fetch from this
// machine (itself included) or its networks. The listener stands for a service on loopback.
TEST_F(Spine, PicturesAreNeverFetchedFromInternalAddresses) {
  httplib::Server listener;
  std::atomic<int> reached{0};
  listener.Get(".*", [&](const httplib::Request&, httplib::Response& res) {
    ++reached;
    res.set_content("PNG", "image/png");
  });
  // Binding comes before the thread so that the port is known here. listen_after_bind then blocks
  // until stop() is called, which is why it needs a thread.
  const int port = listener.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread serving([&] { listener.listen_after_bind(); });
  // A stop before the listener runs would be lost, and the join below would wait for ever.
  while (!listener.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string p = std::to_string(port);
  const std::string own = std::to_string(server_->port());
  const std::string targets[] = {
      "http://127.0.0.1:" + p + "/a.png",     "http://localhost:" + p + "/a.png",
      "http://127.1:" + p + "/a.png",         "http://2130706433:" + p + "/a.png",
      "http://[::1]:" + p + "/a.png",         "http://10.0.0.1:" + p + "/a.png",
      "http://169.254.169.254/a.png",         "http://127.0.0.1:" + own + "/status",
      "http://localhost:" + own + "/version",
  };
  auto cli = server_->Client();
  for (const std::string& url : targets) {
    auto res = cli->Get("/v1/pic", httplib::Params{{"url", url}}, httplib::Headers{});
    ASSERT_TRUE(res) << url;
    EXPECT_EQ(res->status, 200) << url;
    EXPECT_EQ(res->body, "") << url;
  }
  listener.stop();
  // The listen call returns only after stop(). Joining before the count is read means that no
  // request is still being handled.
  serving.join();
  EXPECT_EQ(reached.load(), 0);
}

TEST_F(Spine, StaticFolderStaysInside) {
  namespace fs = std::filesystem;
  fs::path apk = fs::path(server_->files()) / "apk";
  fs::create_directories(apk / "sub");
  std::ofstream(apk / "a.txt") << "0123456789";
  // The bait lies beside the served folder, where one ".." from /apk/ or two from /apk/sub/ lead.
  std::ofstream(fs::path(server_->files()) / "secret.txt") << "secret";
  auto cli = server_->Client();
  cli->set_follow_location(false);

  auto whole = cli->Get("/apk/a.txt");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->body, "0123456789");
  auto part = cli->Get("/apk/a.txt", {{"Range", "bytes=2-4"}});
  ASSERT_TRUE(part);
  EXPECT_EQ(part->status, 206);
  EXPECT_EQ(part->body, "234");
  auto listing = cli->Get("/apk/sub/");
  ASSERT_TRUE(listing);
  EXPECT_EQ(listing->status, 200);
  auto root = cli->Get("/apk/");
  ASSERT_TRUE(root);
  EXPECT_NE(root->body.find("a.txt"), std::string::npos);
  // The climb is written plainly, with encoded dots in either letter case, and with only the slash
  // encoded, since decoding may turn a harmless-looking path into a climbing one.
  for (const char* path : {"/apk/../secret.txt", "/apk/%2e%2e/secret.txt",
                           "/apk/sub/%2E%2E/%2E%2E/secret.txt", "/apk/..%2fsecret.txt"}) {
    auto res = cli->Get(path);
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->body.find("secret"), std::string::npos) << path;
    EXPECT_NE(res->status, 200) << path;
  }
}

TEST(Startup, CommandLineAndConfiguration) {
  std::string dir = MakeTempDir();
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    std::string out;  // exact standard output; "*" means any
  };
  // An unknown option gives exit code 2 and text on standard error alone. An unusable
  // configuration, be it no JSON, a member of the wrong type or an array, prints "error" on
  // standard output and still exits with 0.
  const Case cases[] = {
      {{"--bogus"}, 2, ""},
      {{"-c", "x"}, 0, "error\n"},
      {{"-c", R"({"path.files":1})"}, 0, "error\n"},
      {{"-c", R"(["a"])"}, 0, "error\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    RunResult r = RunServer(c.args, {}, dir);
    EXPECT_EQ(r.exit_code, c.exit_code);
    EXPECT_EQ(r.out, c.out);
    if (c.exit_code == 2) {
      EXPECT_FALSE(r.err.empty());
    }
  }
  // The variable C supplies the configuration when -c is absent.
  RunResult env = RunServer({}, {"C=nonsense"}, dir);
  EXPECT_EQ(env.out, "error\n");
  std::filesystem::remove_all(dir);
}

TEST(Startup, EndsWithExitCodeOneOnSignals) {
  for (int sig : {2, 15}) {
    ServerProcess server;
    // Stop gives -signal for a process killed by one, so 1 shows that the server caught the signal
    // and ended by itself.
    EXPECT_EQ(server.Stop(sig), 1);
  }
}

TEST(Startup, PortTakenLeavesProcessRunningWithEmptyLine) {
  ServerProcess first;
  ServerProcess::Options opts;
  opts.extra["server.port"] = std::to_string(first.port());
  // The second process prints no base URL, so there is no address at which to wait for it.
  opts.wait_ready = false;
  ServerProcess second(opts);
  // Start returns an empty text when it cannot listen; the entry prints it and keeps running.
  for (int i = 0; i < 100 && second.Stdout().find('\n') == std::string::npos; ++i) {
    second.NextLine(100);
  }
  EXPECT_EQ(second.Stop(), 1);
  EXPECT_EQ(second.Stdout(), "\n");
}

TEST(Startup, DevelopmentBuildWithoutConfigurationUsesHome) {
  std::string home = MakeTempDir();
  // A configured service never ends by itself: the run is bounded by a time-out, long enough
  // for a sanitizer build on a loaded machine to have made its folders.
  RunResult r = RunServer({}, {"HOME=" + home}, home, 5000);
  // rfind with position 0 can only match at the start, so this is a prefix check and later output
  // is left open.
  EXPECT_EQ(r.out.rfind("🚧🚧🚧🚧🚧🚧\n", 0), 0u) << r.out;
  EXPECT_TRUE(std::filesystem::is_directory(home + "/.local/share/kelto_app/tmp"));
  std::filesystem::remove_all(home);
}

}  // namespace
}  // namespace kelto::e2e

namespace kelto::e2e {
namespace {

TEST(Startup, TemplateIdentifierFolderIsMoved) {
  namespace fs = std::filesystem;
  std::string root = MakeTempDir();
  fs::create_directories(root + "/com.example.kelto_app");
  std::ofstream(root + "/com.example.kelto_app/keep.txt") << "x";
  ServerProcess::Options opts;
  // The temporary folder lies inside the files folder, so both have to follow the move.
  Json cfg = {{"path.files", root + "/com.example.kelto_app"},
              {"path.temp", root + "/com.example.kelto_app/tmp"},
              {"server.port", "0"}};
  // args takes the place of the harness's own -c, so this configuration has to bring its
  // server.port of "0" itself.
  opts.args = {"-c", cfg.dump()};
  ServerProcess server(opts);
  // The kept file tells a move from a folder newly made under the new name.
  EXPECT_TRUE(fs::exists(root + "/com.kelto.workbench/keep.txt"));
  EXPECT_TRUE(fs::is_directory(root + "/com.kelto.workbench/tmp"));
  EXPECT_FALSE(fs::exists(root + "/com.example.kelto_app"));
  server.Stop();
  fs::remove_all(root);
}

}  // namespace
}  // namespace kelto::e2e
