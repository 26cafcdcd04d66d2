// Shared set-up of the package's tests: a QCoreApplication for the script runtimes, the real
// codecs, the draw databases of games 4 and 1 from the real draws, the omission store, and the
// real catalogues (the 7-star one files the modules both games share), in one temporary folder.

#include "filter/f3/env_testing.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <clocale>

#include "codec/register.h"
#include "db/path.h"
#include "filter/common_modules.h"
#include "filter/f3/catalogue.h"
#include "filter/p3/catalogue.h"
#include "filter/p5/catalogue.h"
#include "filter/qxc/catalogue.h"
#include "lot/id.h"
#include "omit/store.h"

namespace kelto::filter::f3::testing {
namespace {

kelto::testing::TempDir* g_dir = nullptr;
std::vector<kelto::testing::CsvDraw>* g_p3 = nullptr;
std::vector<kelto::testing::CsvDraw>* g_3d = nullptr;

class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "kelto_filter_f3_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
    std::setlocale(LC_ALL, "C");
    codec::RegisterCodecs();
    g_dir = new kelto::testing::TempDir;
    const std::string db = g_dir->path() + "/db";
    db::SetDBPath(db);
    g_p3 = new std::vector<kelto::testing::CsvDraw>(kelto::testing::BuildHis(db, lot::kP3));
    g_3d = new std::vector<kelto::testing::CsvDraw>(kelto::testing::BuildHis(db, lot::k3d));
    omit::MakeOmitStore(g_dir->path());
    qxc::RegisterCatalogue();
    p5::RegisterCatalogue();
    p3::RegisterCatalogue();
    RegisterCatalogue();
    RegisterCommonModules();
  }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

const std::vector<kelto::testing::CsvDraw>& Draws(int game) {
  return game == lot::k3d ? *g_3d : *g_p3;
}

}  // namespace kelto::filter::f3::testing
