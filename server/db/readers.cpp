#include "db/readers.h"

namespace kelto::db {

std::optional<std::string> FirstArg(const Params& params, const std::string& key) {
  // Equal keys keep their insertion order, so the lower bound is the first occurrence.
  auto it = params.lower_bound(key);
  if (it == params.end() || it->first != key) return std::nullopt;
  return it->second;
}

std::string Arg(const Params& params, const std::string& key) {
  return FirstArg(params, key).value_or("");
}

}  // namespace kelto::db
