#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "db/his.h"
#include "lot/id.h"

namespace kelto::db {

// The game whose draw history and documents serve id: 17 and 18 use 6's, others their own.
lot::ID HisID(lot::ID id);

// Every game's draw history, each opened on first use and kept until the map is destroyed
// (the process-wide one lives until exit).
//
// Thread-safety: safe for concurrent use. One lock covers each whole lookup, including a
// first opening, so a slow opening holds up lookups of every game.
class HisDB {
 public:
  struct Options {
    std::string folder;  // empty: DBPath() at the moment a game first opens
    Clock clock;         // empty: the system clock
  };

  HisDB() : HisDB(Options{}) {}
  explicit HisDB(Options options) : options_(std::move(options)) {}

  // The history of the game (17 and 18 give 6's). Ids outside 0 to 28 throw "暂不支持的彩种"
  // and open nothing. A game whose opening failed is never handed out: that opening's error is
  // thrown again on every later call.
  His& Get(lot::ID id);
  // Get for each id in order; the first error stops the walk.
  void Load(const std::vector<lot::ID>& ids);
  // The present moment of this map's clock.
  std::chrono::system_clock::time_point Now() const;

 private:
  struct Entry {
    std::unique_ptr<His> his;
    std::string error;  // set when the opening failed
  };

  const Options options_;
  std::mutex mu_;
  std::map<lot::ID, Entry> m_;
};

// The process-wide map, over DBPath().
HisDB& DefaultHisDB();

}  // namespace kelto::db
