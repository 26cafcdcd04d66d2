/*
 * Reads and decodes the whole file before touching the store, so a list that fails to decode adds
 * nothing, and removes the file only after Add has returned.
 */
#include "db/shipped.h"

#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "lib/error.h"

namespace kelto::db {

void ImportShipped(Storage& store, const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return;
  std::vector<Cache> docs;
  try {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw Error("cannot read the file");
    docs = DecodeCaches(bytes);
  } catch (const std::exception& e) {
    spdlog::error("shipped documents {}: {}", path, e.what());
    return;
  }
  if (store.Since() != 0) {
    // A deletion in the list is dropped too: a key the store lacks needs none, and one it holds
    // must stay.
    std::erase_if(docs, [&](const Cache& doc) { return doc.del || store.Find(doc.key); });
  }
  store.Add(docs);
  std::filesystem::remove(path, ec);
  if (ec) spdlog::error("shipped documents {}: {}", path, ec.message());
}

}  // namespace kelto::db
