// Shared set-up of the package's tests: a QCoreApplication for the script runtimes, the real
// codecs, the draw databases of the 7-star and five-digit games from the real draws, the
// omission store, and the real catalogue, all in one temporary folder.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <clocale>

#include "codec/register.h"
#include "db/path.h"
#include "filter/common_modules.h"
#include "filter/qxc/catalogue.h"
#include "filter/qxc/env_testing.h"
#include "lot/id.h"
#include "omit/store.h"

namespace kelto::filter::qxc::testing {
namespace {

kelto::testing::TempDir* g_dir = nullptr;
std::vector<kelto::testing::CsvDraw>* g_qxc = nullptr;

class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "kelto_filter_qxc_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
    std::setlocale(LC_ALL, "C");
    codec::RegisterCodecs();
    g_dir = new kelto::testing::TempDir;
    const std::string db = g_dir->path() + "/db";
    db::SetDBPath(db);
    g_qxc = new std::vector<kelto::testing::CsvDraw>(kelto::testing::BuildHis(db, lot::kQxc));
    kelto::testing::BuildHis(db, lot::kP5);
    omit::MakeOmitStore(g_dir->path());
    RegisterCatalogue();
    RegisterCommonModules();
  }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

const std::vector<kelto::testing::CsvDraw>& QxcDraws() { return *g_qxc; }

}  // namespace kelto::filter::qxc::testing
