#include "kv/storage.h"

#include <gtest/gtest.h>

#include "kv/scratch_dir.h"
#include "lib/error.h"

namespace kelto::kv {
namespace {

class StorageTest : public ::testing::Test {
 protected:
  // Runs one route behaviour; renders its result as the body, "ok" or "error: <text>".
  std::string Run(const std::string& op, const std::string& key, const std::string& body = "") {
    try {
      if (op == "GET") return "body: " + box_->Query(key);
      if (op == "HEAD") box_->Head(key);
      if (op == "PUT") box_->PutChecked(key, body);
      if (op == "DELETE") box_->DeleteChecked(key);
      return "ok";
    } catch (const Error& e) {
      return std::string("error: ") + e.what();
    }
  }

  ScratchDir dir_;
  std::string path_ = dir_ / "~2";
  std::unique_ptr<Storage> box_ = Storage::New(path_);
};

TEST_F(StorageTest, RouteBehaviours) {
  box_->Put("sys.version", "7");  // the server's own write, not a route
  struct Step {
    const char* op;
    const char* key;
    const char* body;
    const char* want;
  } steps[] = {
      {"PUT", "user.theme", R"({"a":1})", "ok"},
      {"GET", "user.theme", "", R"(body: {"a":1})"},
      {"HEAD", "user.theme", "", "ok"},
      {"PUT", "user.empty", "", "ok"},
      {"GET", "user.empty", "", "body: "},
      {"HEAD", "user.empty", "", "error: 值为空"},
      {"GET", "", "", "error: 无效参数"},
      {"HEAD", "", "", "error: 无效参数"},
      {"PUT", "", "v", "error: 无效参数"},
      {"DELETE", "", "", "error: 无效参数"},
      {"GET", "never", "", "error: 键不存在"},
      {"HEAD", "never", "", "error: 键不存在"},
      {"DELETE", "never", "", "ok"},
      {"PUT", "sys.x", "v", "error: 系统键不可修改"},
      {"GET", "sys.x", "", "error: 键不存在"},
      {"DELETE", "sys.version", "", "error: 系统键不可修改"},
      {"GET", "sys.version", "", "body: 7"},  // reads are not guarded
      {"HEAD", "sys.version", "", "ok"},
      {"PUT", "sys", "1", "ok"},
      {"PUT", "sysx", "2", "ok"},
      {"GET", "sysx", "", "body: 2"},
      {"DELETE", "sys", "", "ok"},
      {"GET", "sys", "", "error: 键不存在"},
      {"DELETE", "user.theme", "", "ok"},
      {"GET", "user.theme", "", "error: 键不存在"},
  };
  for (const auto& s : steps) {
    EXPECT_EQ(Run(s.op, s.key, s.body), s.want) << s.op << " " << s.key;
  }
}

TEST_F(StorageTest, KeepsBytesAcrossRestart) {
  const std::string value("{\"a\":1}\0\xff", 9);
  box_->Put("user.001", value);
  box_->Put("user.empty", "");
  box_.reset();
  box_ = Storage::New(path_);
  EXPECT_EQ(box_->Get("user.001"), value);
  EXPECT_EQ(box_->Get("user.empty"), "");  // an empty value exists
  EXPECT_EQ(box_->Get("ServerUrl"), std::nullopt);
}

TEST_F(StorageTest, PlainPutRefusesAnEmptyKey) {
  EXPECT_THROW(box_->Put("", "v"), Error);
  EXPECT_THROW(box_->Get(""), Error);
}

}  // namespace
}  // namespace kelto::kv
