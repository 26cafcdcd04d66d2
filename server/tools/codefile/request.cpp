/*
 * Turns a request body into JSON, a JSON array into source records and a record into lines, with
 * parser and read failures leaving as thrown errors.
 */
#include "tools/codefile/request.h"

#include "lib/error.h"

namespace kelto::tools::codefile {

Json ParseBody(std::string_view body) {
  try {
    return ParseJson(body, kMaxJsonDepth, BodyBudget(body.size()));
  } catch (const Json::exception& e) {
    throw Error(JsonErrorText(e));
  }
}

std::vector<codes::File> FilesOf(const Json* list) {
  std::vector<codes::File> files;
  if (list == nullptr || !list->is_array()) return files;
  files.reserve(list->size());
  for (const Json& item : *list) {
    // Each record is filled in place, so a bad one throws and discards the whole list.
    files.emplace_back().Unmarshal(&item);
  }
  return files;
}

std::vector<std::string> LinesOf(const codes::File& file) {
  codes::SkipCommentsResult r = file.Read();
  if (r.error) throw *r.error;
  return std::move(r.lines);
}

}  // namespace kelto::tools::codefile
