#include "db/his_db.h"

#include "db/path.h"
#include "lib/error.h"

namespace kelto::db {

lot::ID HisID(lot::ID id) { return id == lot::kRx9 || id == lot::kZc14 ? lot::kZc : id; }

His& HisDB::Get(lot::ID id) {
  // Only the defined games: a request can never make files for ids of its own choosing.
  if (id < 0 || id > lot::kMaxID) throw Error("暂不支持的彩种");
  id = HisID(id);
  std::lock_guard lock(mu_);
  auto it = m_.find(id);
  if (it == m_.end()) {
    Entry entry;
    try {
      std::string folder = options_.folder.empty() ? DBPath() : options_.folder;
      entry.his = His::Open(folder, lot::DB(id), options_.clock);
    } catch (const std::exception& e) {
      entry.error = e.what();
    }
    it = m_.emplace(id, std::move(entry)).first;
  }
  if (!it->second.his) throw Error(it->second.error);
  return *it->second.his;
}

void HisDB::Load(const std::vector<lot::ID>& ids) {
  for (lot::ID id : ids) Get(id);
}

std::chrono::system_clock::time_point HisDB::Now() const {
  return options_.clock ? options_.clock() : std::chrono::system_clock::now();
}

HisDB& DefaultHisDB() {
  static HisDB* db = new HisDB();  // never destroyed: workers may still use it at exit
  return *db;
}

}  // namespace kelto::db
