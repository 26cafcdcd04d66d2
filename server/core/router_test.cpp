/*
 * Drives the router through Dispatch with a small route table whose handlers echo their name and
 * parameters, so each reply body shows which route matched and what it captured. Tables of cases
 * cover matching, redirects and refusals, and CleanPath is checked on its own.
 */
#include "core/router.h"

#include <gtest/gtest.h>

namespace kelto::core {
namespace {

struct Reply {
  int status;
  std::string body;
  std::string location;
  std::string allow;
};

// Builds a fresh table for each test. The routes put a static segment, a parameter and a catch-all
// in several positions, and give "/v1/box" four methods for the Allow header.
class RouterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto echo = [](const std::string& name) {
      return [name](Request& req, Response& res) {
        std::string body = name;
        // Parameters come in the order of their map, by name, so the expected text is stable:
        // "/v1/tools/filter/2" gives "run id=2".
        for (const auto& [k, v] : req.params) body += " " + k + "=" + v;
        res.status = 200;
        res.body = body;
      };
    };
    router_.Get("/status", echo("status"));
    router_.Get("/v1/box", echo("box.get"));
    router_.Handle("PUT", "/v1/box", echo("box.put"));
    // HEAD needs a route of its own; the router does not derive it from GET.
    router_.Handle("HEAD", "/v1/box", echo("box.head"));
    router_.Handle("DELETE", "/v1/box", echo("box.delete"));
    router_.Get("/v1/chart/line", echo("line"));
    router_.Post("/v1/tools/merge", echo("merge"));
    auto filter = router_.Prefix("/v1/tools/filter/{id}");
    // An empty pattern registers the prefix itself, "/v1/tools/filter/{id}".
    filter.Post("", echo("run"));
    filter.Post("/code/merge", echo("merge"));
    router_.Get("/v1/tools/filter/{id}/module", echo("module"));
    router_.Get("/v1/shrink/{key}", echo("shrink"));
    router_.Get("/apk/{filepath:*}", echo("apk"));
    router_.Get("/v1/cfg/version", echo("version"));
    // Shares its beginning with "version", which shows that segments are compared whole.
    router_.Get("/v1/cfg/version.beta", echo("beta"));
  }

  // Splits the target as the server would: `path` loses the query, while `target` keeps it for the
  // redirects to copy. Without a '?' find gives npos and substr takes the whole target.
  Reply Send(const std::string& method, const std::string& target) {
    httplib::Request req;
    req.method = method;
    req.target = target;
    req.path = target.substr(0, target.find('?'));
    Response res;
    router_.Dispatch(req, res);
    return {res.status, res.body, res.get_header_value("Location"), res.get_header_value("Allow")};
  }

  Router router_;
};

TEST_F(RouterTest, MatchesStaticParameterAndCatchAll) {
  struct Case {
    const char* method;
    const char* target;
    const char* body;
  };
  // The "/apk/" case pins the empty rest of a catch-all, and "/apk/a/b.apk" that its slashes
  // survive.
  const Case cases[] = {
      {"GET", "/status", "status"},
      {"HEAD", "/v1/box", "box.head"},
      {"POST", "/v1/tools/filter/2", "run id=2"},
      {"POST", "/v1/tools/filter/22/code/merge", "merge id=22"},
      {"GET", "/v1/tools/filter/3/module", "module id=3"},
      {"GET", "/v1/shrink/abc", "shrink key=abc"},
      {"GET", "/apk/a/b.apk", "apk filepath=a/b.apk"},
      {"GET", "/apk/", "apk filepath="},
      {"GET", "/v1/cfg/version.beta", "beta"},
  };
  for (const auto& c : cases) {
    Reply r = Send(c.method, c.target);
    EXPECT_EQ(r.status, 200) << c.target;
    EXPECT_EQ(r.body, c.body) << c.target;
  }
}

TEST_F(RouterTest, RedirectsKeepTheQuery) {
  struct Case {
    const char* method;
    const char* target;
    int status;
    const char* location;
  };
  // The first two cases are solved by toggling the slash, the others by cleaning or ignoring case.
  // "/v1//box?key=a" has its doubled slash removed and the query put back; GET answers 301, the
  // other methods 308.
  const Case cases[] = {
      {"GET", "/v1/chart/line/", 301, "/v1/chart/line"},
      {"POST", "/v1/tools/merge/?x=1", 308, "/v1/tools/merge?x=1"},
      {"GET", "/Status", 301, "/status"},
      {"GET", "/v1//box?key=a", 301, "/v1/box?key=a"},
      {"GET", "/v1/./chart/../chart/LINE", 301, "/v1/chart/line"},
      {"PUT", "/V1/BOX", 308, "/v1/box"},
  };
  for (const auto& c : cases) {
    Reply r = Send(c.method, c.target);
    EXPECT_EQ(r.status, c.status) << c.target;
    EXPECT_EQ(r.location, c.location) << c.target;
  }
}

TEST_F(RouterTest, MethodNotAllowedOptionsAndNotFound) {
  Reply post = Send("POST", "/v1/box");
  EXPECT_EQ(post.status, 405);
  // The four registered methods plus the added OPTIONS, in sorted order.
  EXPECT_EQ(post.allow, "DELETE, GET, HEAD, OPTIONS, PUT");
  EXPECT_EQ(post.body, "Method Not Allowed");
  Reply options = Send("OPTIONS", "/v1/tools/merge");
  EXPECT_EQ(options.status, 200);
  EXPECT_EQ(options.allow, "OPTIONS, POST");
  Reply missing = Send("GET", "/nothing");
  EXPECT_EQ(missing.status, 404);
  EXPECT_EQ(missing.body, "Not Found");
  // A parameter never matches an empty segment.
  EXPECT_EQ(Send("GET", "/v1/shrink/").status, 404);
}

// Covers input without a leading slash, ".." above the root and a kept trailing slash. "/../" must
// give a single "/".
TEST(CleanPath, Table) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "/"},          {"/", "/"},         {"//a//b", "/a/b"}, {"/a/./b/", "/a/b/"},
      {"/a/../../b", "/b"}, {"/../", "/"},   {"a/b", "/a/b"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(CleanPath(in), out) << in;
}

}  // namespace
}  // namespace kelto::core
