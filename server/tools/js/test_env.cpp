// Shared set-up of the formula-test suite: a QCoreApplication for the engines, the real codecs,
// and draw databases in a temporary folder: 排列三 (game 4) from the real draws, two 14-match
// draws of game 6, one 11-choose-5 draw (a game without codec) and an empty 排列五 database.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <clocale>

#include "codec/register.h"
#include "db/his_db.h"
#include "db/path.h"
#include "lib/stdlog.h"
#include "lot/item.h"
#include "lot/time.h"
#include "tools/js/js_testing.h"

namespace kelto::tools::js {
namespace {

kelto::testing::TempDir* g_dir = nullptr;
std::vector<kelto::testing::CsvDraw>* g_p3 = nullptr;

lot::Item Draw(int64_t issue, const char* code) {
  lot::Qkj q;
  q.issue = issue;
  q.code = code;
  q.date = lot::ChinaClock(2026, 8, 1, 20, 0);
  return lot::DbItem(q);
}

class JsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "kelto_tools_js_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
    std::setlocale(LC_ALL, "C");
    codec::RegisterCodecs();
    g_dir = new kelto::testing::TempDir;
    const std::string db = g_dir->path() + "/db";
    InitStdLog(false, g_dir->path() + "/tmp");
    db::SetDBPath(db);
    g_p3 = new std::vector<kelto::testing::CsvDraw>(kelto::testing::BuildHis(db, lot::kP3));
    db::DefaultHisDB().Get(lot::kZc).Add(
        {Draw(26001, "31031031031031"), Draw(26002, "0*3110331#0133")});
    db::DefaultHisDB().Get(lot::k11x5).Add({Draw(2026001, "01 02 03 04 05")});
    db::DefaultHisDB().Get(lot::kP5);
  }
  void TearDown() override {
    delete g_p3;
    delete g_dir;
  }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new JsEnvironment);

}  // namespace

const std::vector<kelto::testing::CsvDraw>& DrawsP3() { return *g_p3; }

}  // namespace kelto::tools::js
