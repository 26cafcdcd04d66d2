#pragma once

// The global test environment of the packages whose tests need the real games (env.cpp): a
// QCoreApplication for the script runtimes, the real codecs, draw databases from the real draws
// and the omission store, all in one temporary folder.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "lot/id.h"
#include "testing/fixture.h"

namespace kelto::testing {

// Adds the test program's environment; call it once, from a namespace-scope initialiser. Its
// set-up, before the first test: the QCoreApplication (it lives until the process ends), the "C"
// locale, the real codecs, a fresh temporary folder with the draw databases of the games under
// "db" (db::SetDBPath points there) and the omission store, then register() (the catalogues the
// tests use, and any further fixture). Its tear-down removes the folder.
::testing::Environment* AddGameEnvironment(std::vector<lot::ID> games,
                                           std::function<void()> register_catalogues);

// The draws written for one of the environment's games, oldest first.
const std::vector<CsvDraw>& EnvDraws(lot::ID game);

// The environment's temporary folder.
const std::string& EnvDir();

}  // namespace kelto::testing
