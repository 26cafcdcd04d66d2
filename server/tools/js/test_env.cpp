// Shared set-up of the formula-test suite (testing/env.h): draw databases in a temporary folder:
// 排列三 (game 4) from the real draws, two 14-match draws of game 6, one 11-choose-5 draw (a game
// without codec) and an empty 排列五 database.
#include "db/his_db.h"
#include "lib/stdlog.h"
#include "lot/item.h"
#include "lot/time.h"
#include "testing/env.h"
#include "tools/js/js_testing.h"

namespace kelto::tools::js {
namespace {

lot::Item Draw(int64_t issue, const char* code) {
  lot::Qkj q;
  q.issue = issue;
  q.code = code;
  q.date = lot::ChinaClock(2026, 8, 1, 20, 0);
  return lot::DbItem(q);
}

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    kelto::testing::AddGameEnvironment({lot::kP3}, [] {
      InitStdLog(false, kelto::testing::EnvDir() + "/tmp");
      db::DefaultHisDB().Get(lot::kZc).Add(
          {Draw(26001, "31031031031031"), Draw(26002, "0*3110331#0133")});
      db::DefaultHisDB().Get(lot::k11x5).Add({Draw(2026001, "01 02 03 04 05")});
      db::DefaultHisDB().Get(lot::kP5);
    });

}  // namespace

const std::vector<kelto::testing::CsvDraw>& DrawsP3() { return kelto::testing::EnvDraws(lot::kP3); }

}  // namespace kelto::tools::js
