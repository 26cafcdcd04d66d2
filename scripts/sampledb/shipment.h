#pragma once

// The draw database shipped with the desktop program: the real history of every number game
// (data/draws), one draw database per game in the layout of server/db/FORMAT.md, and the
// version number by which an installed program tells a newer shipment from the one it has.

#include <string>

namespace kelto::sampledb {

// version = kEdition × kEditionStep + the number of draws shipped. Histories grow by appended
// draws, so every update raises it by itself; bump kEdition when a shipped draw is corrected or
// removed without a draw being added, or when the wheel tables change. The version fits an int
// up to edition 213.
// Edition 2 added the wheel tables; edition 3 gave 快乐8 its own keys in their list; editions 4
// and 5 shipped smaller tables.
inline constexpr int kEdition = 6;
inline constexpr int kEditionStep = 10'000'000;

// The version of the shipment built from the data files in data_dir; throws kelto::Error when a
// file cannot be read or the histories hold kEditionStep draws or more.
int Version(const std::string& data_dir);

// Writes the draw database of every game of Games() into folder, nothing else (no document
// caches): the files lot::DB(game). Throws kelto::Error when one of them exists already or a
// data file or a write fails.
void Write(const std::string& data_dir, const std::string& folder);

// The shipped documents of game 0 (its document cache's name plus ".shipped").
std::string WheelDocumentsName();

// Writes the game-0 documents made of the wheel tables file (data/wheels/tables.txt) into
// folder as WheelDocumentsName(): a document list that the server takes in when it opens
// game 0 (server/db/FORMAT.md). Throws kelto::Error when the file cannot be read or parsed,
// the target exists already or the write fails.
void WriteWheels(const std::string& tables_file, const std::string& folder);

}  // namespace kelto::sampledb
