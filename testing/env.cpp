/*
 * Prepares one shared setting for a whole test program and gives the tests access to it. Set-up
 * fills a single State object with the temporary folder and the draws of each game, which EnvDraws
 * and EnvDir then hand out by reference.
 */
#include "testing/env.h"

#include <QCoreApplication>
#include <clocale>
#include <map>
#include <memory>
#include <utility>

#include "codec/register.h"
#include "db/path.h"
#include "omit/store.h"

namespace kelto::testing {
namespace {

struct State {
  std::unique_ptr<TempDir> dir;
  std::map<lot::ID, std::vector<CsvDraw>> draws;
};

State& TheState() {
  // Allocated once and not deleted, so references to the draws stay valid even during program
  // exit.
  static State* state = new State;
  return *state;
}

class GameEnvironment : public ::testing::Environment {
 public:
  GameEnvironment(std::vector<lot::ID> games, std::function<void()> register_catalogues)
      : games_(std::move(games)), register_(std::move(register_catalogues)) {}

  void SetUp() override {
    // QJSEngine needs an application object; it lives until the process ends, after the
    // engines pooled by the main thread.
    static int argc = 1;
    // QCoreApplication keeps references to argc and argv, so both must live as long as it does.
    static char name[] = "kelto_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
    // Comes after the application object, whose constructor sets the locale from the environment
    // on Unix.
    std::setlocale(LC_ALL, "C");
    codec::RegisterCodecs();
    State& state = TheState();
    state.dir = std::make_unique<TempDir>();
    const std::string db = state.dir->path() + "/db";
    db::SetDBPath(db);
    for (lot::ID game : games_) state.draws[game] = BuildHis(db, game);
    omit::MakeOmitStore(state.dir->path());
    if (register_) register_();
  }

  void TearDown() override { TheState().dir.reset(); }

 private:
  std::vector<lot::ID> games_;
  std::function<void()> register_;
};

}  // namespace

::testing::Environment* AddGameEnvironment(std::vector<lot::ID> games,
                                           std::function<void()> register_catalogues) {
  // GoogleTest takes ownership of the environment and deletes it.
  return ::testing::AddGlobalTestEnvironment(
      new GameEnvironment(std::move(games), std::move(register_catalogues)));
}

// Throws std::out_of_range for a game that was not given to AddGameEnvironment.
const std::vector<CsvDraw>& EnvDraws(lot::ID game) { return TheState().draws.at(game); }

// Usable only between set-up and tear-down, which destroys the folder object.
const std::string& EnvDir() { return TheState().dir->path(); }

}  // namespace kelto::testing
