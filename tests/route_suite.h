#pragma once

// The route tests' shared set-up: one real server per suite and JSON posts to it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "server_harness.h"

namespace kelto::e2e {

// A suite whose tests share one server, started before its first test and stopped after its
// last; each test has its own client.
class RouteSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new ServerProcess(); }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override { cli_ = server_->Client(); }

  static inline ServerProcess* server_ = nullptr;
  std::unique_ptr<httplib::Client> cli_;
};

// POSTs `body` as JSON and expects status 200; the parsed reply, or {"transport": error} when
// none came.
inline Json Post(httplib::Client& cli, const std::string& path, const Json& body) {
  auto res = cli.Post(path, body.dump(), "application/json");
  if (!res) return Json{{"transport", httplib::to_string(res.error())}};
  EXPECT_EQ(res->status, 200) << path;
  return Json::parse(res->body);
}

// A condition group holding one node.
inline Json Group(Json node) { return {{"m", ""}, {"p", Json::array({std::move(node)})}}; }

}  // namespace kelto::e2e
