/*
 * Files game 1's code source, then has the 3-digit package register its history modules for that
 * game.
 */
#include "filter/f3/catalogue.h"

#include "filter/module.h"
#include "filter/p3/catalogue.h"

namespace kelto::filter::f3 {

namespace {

constexpr codes::GameId kGame = 1;

}  // namespace

void RegisterCatalogue() {
  RegisterFilter(std::make_shared<Filter>(), {kGame});
  p3::RegisterHistoryModules(kGame);
}

}  // namespace kelto::filter::f3
