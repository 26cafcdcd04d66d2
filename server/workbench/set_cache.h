#pragma once

// The stored code sets that the filter factories keep in memory after writing or reading them,
// for every game together: one byte budget, the least recently used set out first.

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "codes/code.h"
#include "codes/fcode.h"

namespace kelto::workbench {

// Thread-safe. A set is charged its list's heap bytes when it is put; a cached set is never
// changed (Find with `take` hands it out of the cache first).
class SetCache {
 public:
  struct Entry {
    codes::GameId game;
    std::string key;
  };

  explicit SetCache(size_t budget) : budget_(budget) {}

  // Sets the budget, dropping the least recently used sets until the held bytes fit it.
  void SetBudget(size_t bytes);
  size_t budget() const;
  size_t bytes() const;  // charged to the sets held now

  // The set under the game's key, now the most recently used; with `take` it leaves the
  // cache. Null when it is not held.
  std::shared_ptr<codes::FCode> Find(codes::GameId game, std::string_view key, bool take);
  // Holds the set under the game's key as the most recently used, in place of any set held
  // under it, and drops the least recently used sets until the held bytes fit the budget. A set
  // larger than the whole budget is not held.
  void Put(codes::GameId game, std::string key, std::shared_ptr<codes::FCode> set);
  // Drops the set under the game's key; nothing when it is not held.
  void Drop(codes::GameId game, std::string_view key);
  // The sets held, the most recently used first.
  std::vector<Entry> Entries() const;

 private:
  struct Held {
    Entry id;
    std::shared_ptr<codes::FCode> set;
    size_t bytes;
  };
  using Order = std::list<Held>;

  static std::string IndexKey(codes::GameId game, std::string_view key);
  // Unlinks the entry; the set is moved to `gone`, to be freed once the lock is released.
  void Remove(Order::iterator it, std::vector<std::shared_ptr<codes::FCode>>& gone);
  void Fit(std::vector<std::shared_ptr<codes::FCode>>& gone);

  mutable std::mutex mu_;  // guards every member below
  size_t budget_;
  size_t bytes_ = 0;
  Order order_;  // most recently used first
  std::unordered_map<std::string, Order::iterator> index_;
};

// The process-wide cache of every factory; 256 MiB unless set.
SetCache& SharedSetCache();

}  // namespace kelto::workbench
