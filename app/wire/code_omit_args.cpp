/*
 * Writes the request as JSON text; an empty key list still goes out as an empty array.
 */
#include "wire/code_omit_args.h"

#include "lib/json.h"
#include "wire/wire.h"

namespace kelto::app {

std::string CodeOmitArgs::toJson() const {
  Json keys = Json::array();
  for (const QString& k : f) keys.push_back(wire::ToStd(k));
  return DumpJson(Json::object({{"f", std::move(keys)}, {"i", i}, {"t", t}}));
}

}  // namespace kelto::app
