#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "lot/id.h"
#include "lot/item.h"
#include "testing/fake_data_server/server.h"

namespace kelto::fake {

// The real draws of a number game from the shared draw data (read at run time): the last
// `last` of its data file (all when last <= 0), oldest first, marked first_mark, first_mark + 1,
// ... Throws kelto::Error for a game without data or an unreadable file.
std::vector<lot::Item> RealDraws(lot::ID game, std::int64_t last, std::int64_t first_mark);

// Fills the server from a fixture file (FORMAT.md). Throws kelto::Error naming the file for an
// unreadable or malformed fixture.
void LoadFixture(DataServer& server, const std::string& path);

}  // namespace kelto::fake
