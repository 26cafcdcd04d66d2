// Shared set-up of the package's tests: a QCoreApplication for the script runtimes, the real
// codecs, the five-digit draw database from the real draws, the omission store, and the real
// catalogues (the 7-star one files the modules that game 5 shares), all in one temporary folder.

#include "filter/p5/env_testing.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <clocale>

#include "codec/register.h"
#include "db/path.h"
#include "filter/common_modules.h"
#include "filter/p5/catalogue.h"
#include "filter/qxc/catalogue.h"
#include "lot/id.h"
#include "omit/store.h"

namespace kelto::filter::p5::testing {
namespace {

kelto::testing::TempDir* g_dir = nullptr;
std::vector<kelto::testing::CsvDraw>* g_draws = nullptr;

class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "kelto_filter_p5_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
    std::setlocale(LC_ALL, "C");
    codec::RegisterCodecs();
    g_dir = new kelto::testing::TempDir;
    const std::string db = g_dir->path() + "/db";
    db::SetDBPath(db);
    g_draws = new std::vector<kelto::testing::CsvDraw>(kelto::testing::BuildHis(db, lot::kP5));
    omit::MakeOmitStore(g_dir->path());
    qxc::RegisterCatalogue();
    RegisterCatalogue();
    RegisterCommonModules();
  }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

const std::vector<kelto::testing::CsvDraw>& P5Draws() { return *g_draws; }

}  // namespace kelto::filter::p5::testing
