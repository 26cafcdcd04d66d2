/*
 * Parses request bodies and turns their source records into lines of codes. Long line arrays go
 * from ParseBody into a JsonLists, from there into the sources built by FilesOf, and out again
 * through TakeLines.
 */
#include "tools/codefile/request.h"

#include "lib/error.h"

namespace kelto::tools::codefile {

Json ParseBody(std::string_view body, JsonLists& lists,
               std::initializer_list<std::string_view> lists_at) {
  std::vector<std::string_view> paths{""};
  paths.insert(paths.end(), lists_at.begin(), lists_at.end());
  try {
    return ParseJsonLists(body, paths, lists, kMaxJsonDepth, BodyBudget(body.size()));
  } catch (const Json::exception& e) {
    throw Error(JsonErrorText(e));
  }
}

Json ParseBody(std::string_view body) {
  JsonLists lists;
  return ParseBody(body, lists);
}

std::vector<codes::File> FilesOf(const Json* list, JsonLists* lists) {
  std::vector<codes::File> files;
  if (list == nullptr || !list->is_array()) return files;
  files.reserve(list->size());
  for (const Json& item : *list) {
    files.emplace_back().Unmarshal(&item, lists);
  }
  return files;
}

TextList TakeLines(codes::File& file) {
  // The list is moved out, so take a source's lines only once; an empty list sends the read to the
  // file.
  if (!file.code.empty()) return std::move(file.code);
  codes::SkipCommentsResult r = file.Read();
  if (r.error) throw *r.error;
  return TextList(r.lines);
}

}  // namespace kelto::tools::codefile
