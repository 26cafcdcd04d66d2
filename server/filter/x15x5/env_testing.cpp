// Shared set-up of the package's tests: a QCoreApplication for the script runtimes, the real
// codecs, the 5-of-15 draw database from the real draws, the omission store, and the real
// catalogues (the 7-star one files hz.g for game 11), all in one temporary folder.

#include "filter/x15x5/env_testing.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <clocale>

#include "codec/register.h"
#include "db/path.h"
#include "filter/common_modules.h"
#include "filter/group.h"
#include "filter/qxc/catalogue.h"
#include "filter/x15x5/catalogue.h"
#include "lot/id.h"
#include "omit/store.h"

namespace kelto::filter::x15x5::testing {
namespace {

kelto::testing::TempDir* g_dir = nullptr;
std::vector<kelto::testing::CsvDraw>* g_draws = nullptr;

class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "kelto_filter_x15x5_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
    std::setlocale(LC_ALL, "C");
    codec::RegisterCodecs();
    g_dir = new kelto::testing::TempDir;
    const std::string db = g_dir->path() + "/db";
    db::SetDBPath(db);
    g_draws = new std::vector<kelto::testing::CsvDraw>(kelto::testing::BuildHis(db, lot::k15x5));
    omit::MakeOmitStore(g_dir->path());
    qxc::RegisterCatalogue();
    RegisterCatalogue();
    RegisterCommonModules();
  }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

const std::vector<kelto::testing::CsvDraw>& Draws() { return *g_draws; }

int64_t Survivors(const codes::FCode& set, const std::string& cn, Json extra) {
  codes::FCode run = set.Clone();
  Json params = std::move(extra);
  params["cn"] = Json::parse(cn);
  FilterParams fp;
  fp.Unmarshal(params);
  FilterRoot root(11);
  root.SetParams(&params);
  root.BeforeExecute(std::move(fp.cn));
  root.ExecuteMulti(run);
  root.AfterExecute();
  return run.Count();
}

}  // namespace kelto::filter::x15x5::testing
