// Every route that reads a JSON body refuses one nested past 256 levels with the same text, at
// once, whatever the body's shape.
#include <gtest/gtest.h>

#include <string>

#include "route_suite.h"

namespace kelto::e2e {
namespace {

using JsonDepth = RouteSuite;

// Each POST route whose body is JSON, with a game in the path where it takes one.
const char* const kJsonRoutes[] = {
    "/v1/hot", "/v1/hot/kl8/2m", "/v1/omit?id=4", "/v1/omit/kl8/2m?id=8", "/v1/omit/table/4",
    "/v1/tools/code/analysis/kl8", "/v1/tools/code/count", "/v1/tools/code/follow/kl8",
    "/v1/tools/code/history/dlt", "/v1/tools/code/history/dlt/f", "/v1/tools/code/history/kl8",
    "/v1/tools/code/history/p3", "/v1/tools/code/history/qxc", "/v1/tools/code/hmsk/kl8",
    "/v1/tools/code/prize", "/v1/tools/code/prize/range", "/v1/tools/code/select",
    "/v1/tools/code/shrink", "/v1/tools/code/shrink/fs", "/v1/tools/code/split",
    "/v1/tools/code/split/fs", "/v1/tools/code/split/fs/dlt", "/v1/tools/code/stats/hit",
    "/v1/tools/code/stats/hit/mul", "/v1/tools/code/stats/vertical", "/v1/tools/dis/4",
    "/v1/tools/filter/4/replay", "/v1/tools/js/test", "/v1/tools/media/4",
    "/v1/tools/media/create/4", "/v1/tools/merge", "/v1/tools/parse/code",
    "/v1/tools/parse/odds", "/v1/tools/permutation", "/v1/tools/set", "/v1/tools/split",
    "/v1/tools/filter/4", "/v1/tools/filter/4/open", "/v1/tools/bucket/4/list",
    "/v1/tools/settings/4/a",
};

TEST_F(JsonDepth, EveryJsonRouteRefusesDeepNesting) {
  const std::string arrays = std::string(300, '[') + std::string(300, ']');
  std::string objects_text;
  for (int i = 0; i < 300; ++i) objects_text += "{\"a\":";
  objects_text += "0" + std::string(300, '}');
  const std::string objects = objects_text;
  // Deep inside a member, as a request's parameters would be.
  const std::string inside = "{\"m\":\"\",\"p\":" + arrays + "}";
  for (const char* route : kJsonRoutes) {
    for (const std::string* body : {&arrays, &objects, &inside}) {
      SCOPED_TRACE(std::string(route) + " " + body->substr(0, 8));
      auto res = cli_->Post(route, *body, "application/json");
      ASSERT_TRUE(res);
      EXPECT_LT(res->status, 500);
      EXPECT_NE(res->body.find("JSON嵌套超过256层"), std::string::npos) << res->body;
    }
  }
}

}  // namespace
}  // namespace kelto::e2e
