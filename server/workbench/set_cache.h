#pragma once

// The stored code sets that the filter factories keep in memory after writing or reading them,
// for every game together: one byte budget, the least recently used set out first. Keys whose
// sets hold the same content share one held copy.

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
//
// A set put under a key shares the copy held for another key of its game when the two are the
// same in everything a reader can see: the codec's kind and remark (the settings a request gave
// it, such as the matches of a ticket), the ordering of the last sort (none, ascending or
// descending bytes; a set sorted by anything that carries its own data, such as odds, is never
// shared) and the codes with their flags, compared byte for byte. The copy is charged once,
// and it stays while any key holds it.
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

  // The set under the game's key, now the most recently used; with `take` the key leaves the
  // cache (the copy stays while other keys hold it). Null when it is not held.
  std::shared_ptr<codes::FCode> Find(codes::GameId game, std::string_view key, bool take);
  // Holds the set under the game's key as the most recently used, in place of any set held
  // under it, and drops the least recently used sets until the held bytes fit the budget. A set
  // larger than the whole budget is not held. Returns the set now held under the key: the copy
  // it shares with other keys, or the set itself.
  std::shared_ptr<codes::FCode> Put(codes::GameId game, std::string key,
                                    std::shared_ptr<codes::FCode> set);
  // Drops the set under the game's key; nothing when it is not held.
  void Drop(codes::GameId game, std::string_view key);
  // The keys held, the most recently used copy first; the keys of one copy the latest put
  // first.
  std::vector<Entry> Entries() const;
  // The copies held (fewer than the keys when keys share one).
  size_t copies() const;

 private:
  // One held copy and the keys that hold it; a copy leaves with its last key.
  struct Held {
    std::shared_ptr<codes::FCode> set;
    size_t bytes;
    std::string content;  // ContentKey of the set; empty when it is never shared
    std::vector<Entry> keys;
  };
  using Order = std::list<Held>;
  using Gone = std::vector<std::shared_ptr<codes::FCode>>;

  static std::string IndexKey(codes::GameId game, std::string_view key);
  // What a set must match to share a copy (its codes are compared as well); empty for a set
  // that is never shared.
  static std::string ContentKey(codes::GameId game, const codes::FCode& set);
  // Unlinks the copy with all its keys; the set is moved to `gone`, to be freed once the lock
  // is released.
  void Remove(Order::iterator it, Gone& gone);
  // Unlinks the key from its copy, and the copy when it was the last key.
  void RemoveKey(std::unordered_map<std::string, Order::iterator>::iterator at, Gone& gone);
  void Fit(Gone& gone);

  mutable std::mutex mu_;  // guards every member below
  size_t budget_;
  size_t bytes_ = 0;
  Order order_;                                                // most recently used first
  std::unordered_map<std::string, Order::iterator> index_;     // IndexKey → its copy
  std::unordered_map<std::string, Order::iterator> contents_;  // ContentKey → its copy
};

// The process-wide cache of every factory; 256 MiB unless set.
SetCache& SharedSetCache();

}  // namespace kelto::workbench
