// Shared set-up of the package's tests: a QCoreApplication for the script runtimes, the real
// codecs, the draw database (the real 6+1 draws, the 5+2 fixture), the omission store, and the
// real catalogues (the shared one files hz.g for the lotto games), in one temporary folder.

#include "filter/lotto/lotto_testing.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <clocale>

#include "codec/register.h"
#include "db/his.h"
#include "db/path.h"
#include "filter/common_modules.h"
#include "filter/dlt/catalogue.h"
#include "filter/group.h"
#include "filter/modules/catalogue.h"
#include "filter/qlc/catalogue.h"
#include "filter/ssq/catalogue.h"
#include "lot/id.h"
#include "omit/store.h"

namespace kelto::filter::lotto::testing {
namespace {

// Both pointers stay null until SetUp has run, so nothing that executes before the test
// environment starts may read them.
kelto::testing::TempDir* g_dir = nullptr;
std::vector<kelto::testing::CsvDraw>* g_draws = nullptr;

class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    // QCoreApplication keeps references to argc and argv, so all three are static and outlive the
    // call; name is a writable array because argv takes char*.
    static char name[] = "kelto_filter_lotto_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
    // On Unix the QCoreApplication constructor adopts the locale of the environment. Setting "C"
    // after it keeps the C library's number parsing and printing independent of the machine.
    std::setlocale(LC_ALL, "C");
    codec::RegisterCodecs();
    g_dir = new kelto::testing::TempDir;
    const std::string db = g_dir->path() + "/db";
    db::SetDBPath(db);
    g_draws = new std::vector<kelto::testing::CsvDraw>(kelto::testing::BuildHis(db, lot::kSsq));
    std::vector<lot::Item> dlt;
    // For k = 3 this files issue 2026003 with the numbers of DltDraw(3) and day 3 of January 2026.
    for (int k = 1; k <= 5; ++k) {
      lot::Qkj qkj;
      qkj.issue = kFirstDlt + k - 1;
      qkj.code = DltDraw(k);
      qkj.date = lot::ChinaClock(2026, 1, static_cast<unsigned>(k), 21);
      dlt.push_back(lot::DbItem(qkj));
    }
    db::His::Open(db, lot::DB(lot::kDlt))->Add(dlt);
    omit::MakeOmitStore(g_dir->path());
    // The registrations follow the codecs, as RegisterTwoZone requires; filing one id twice for a
    // game ends the process.
    modules::RegisterCatalogue();
    ssq::RegisterCatalogue();
    dlt::RegisterCatalogue();
    qlc::RegisterCatalogue();
    RegisterCommonModules();
  }
};

// This initialiser runs before main, which puts the environment in place before RUN_ALL_TESTS.
// GoogleTest takes ownership of the object.
[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

const std::vector<kelto::testing::CsvDraw>& SsqDraws() { return *g_draws; }

// DltDraw(1) gives "01 06 11 16 21+01 06" and DltDraw(5) gives "05 10 15 20 25+05 10".
std::string DltDraw(int k) {
  return fmt::format("{:02d} {:02d} {:02d} {:02d} {:02d}+{:02d} {:02d}", k, k + 5, k + 10, k + 15,
                     k + 20, k, k + 5);
}

// Runs the tree as a request would, in the calling order that Module lays down. A "cn" inside
// extra is overwritten by the argument.
int64_t Survivors(codes::GameId game, const codes::FCode& set, const std::string& cn, Json extra) {
  codes::FCode run = set.Clone();
  Json params = std::move(extra);
  params["cn"] = Json::parse(cn);
  FilterParams fp;
  fp.Unmarshal(params);
  FilterRoot root(game);
  // The root gets only the address of params, which therefore has to live until AfterExecute is
  // done.
  root.SetParams(&params);
  root.BeforeExecute(std::move(fp.cn));
  root.ExecuteMulti(run);
  root.AfterExecute();
  return run.Count();
}

codes::FCode Space(codes::GameId game, const std::string& ticket) {
  codes::FCode set = codes::NewFCode(game);
  set.AddStr(ticket);
  set.Split();
  return set;
}

}  // namespace kelto::filter::lotto::testing
