// Shared set-up of the package's tests: a QCoreApplication for the script runtimes, the real
// codecs, the draw databases of the 7-star, five-digit, keno and 5-of-15 games from the real
// draws, the omission store, and the real catalogue, all in one temporary folder.

#include "filter/qxc/env_testing.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <clocale>
#include <map>

#include "codec/register.h"
#include "db/path.h"
#include "filter/common_modules.h"
#include "filter/qxc/catalogue.h"
#include "lot/id.h"
#include "omit/store.h"

namespace kelto::filter::qxc::testing {
namespace {

kelto::testing::TempDir* g_dir = nullptr;
std::map<lot::ID, std::vector<kelto::testing::CsvDraw>>* g_draws = nullptr;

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
    g_draws = new std::map<lot::ID, std::vector<kelto::testing::CsvDraw>>;
    for (lot::ID game : {lot::kQxc, lot::kP5, lot::kKl8, lot::k15x5}) {
      (*g_draws)[game] = kelto::testing::BuildHis(db, game);
    }
    omit::MakeOmitStore(g_dir->path());
    RegisterCatalogue();
    RegisterCommonModules();
  }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

const std::vector<kelto::testing::CsvDraw>& Draws(lot::ID game) { return g_draws->at(game); }

const std::vector<kelto::testing::CsvDraw>& QxcDraws() { return Draws(lot::kQxc); }

}  // namespace kelto::filter::qxc::testing
