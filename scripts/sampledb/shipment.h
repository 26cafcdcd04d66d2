#pragma once

// The draw database shipped with the desktop program: the real history of every number game
// (data/draws), one draw database per game in the layout of server/db/FORMAT.md, and the
// version number by which an installed program tells a newer shipment from the one it has.

#include <string>

namespace kelto::sampledb {

// version = kEdition × kEditionStep + the number of draws shipped. Histories grow by appended
// draws, so every update raises it by itself; bump kEdition when a shipped draw is corrected or
// removed without a draw being added. The version fits an int up to edition 213.
inline constexpr int kEdition = 1;
inline constexpr int kEditionStep = 10'000'000;

// The version of the shipment built from the data files in data_dir; throws kelto::Error when a
// file cannot be read or the histories hold kEditionStep draws or more.
int Version(const std::string& data_dir);

// Writes the draw database of every game of Games() into folder, nothing else (no document
// caches): the files lot::DB(game). Throws kelto::Error when one of them exists already or a
// data file or a write fails.
void Write(const std::string& data_dir, const std::string& folder);

}  // namespace kelto::sampledb
