// Every route that reads a JSON body refuses one nested past 256 levels with the same text, at
// once, whatever the body's shape.
#include <gtest/gtest.h>

#include <string>

#include "json_routes.h"
#include "route_suite.h"

namespace kelto::e2e {
namespace {

using JsonDepth = RouteSuite;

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
