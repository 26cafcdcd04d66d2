/*
 * Loads each source, cuts its lines into consecutive runs and saves every run under a numbered
 * name, with the handler turning errors into reply text.
 */
#include "tools/codefile/split.h"

#include <algorithm>
#include <span>

#include "lib/error.h"
#include "lib/json_util.h"
#include "tools/codefile/files.h"
#include "tools/codefile/request.h"

namespace kelto::tools::codefile {

std::vector<std::string> Split(const std::vector<std::string>& sources, int64_t per,
                               std::string_view folder) {
  if (per < 1) throw Error("请输入有效拆分行数");
  std::vector<std::string> written;
  for (const std::string& source : sources) {
    std::vector<std::string> lines = LoadFileCode(source);
    std::span<const std::string> all(lines);
    size_t step = static_cast<size_t>(per);
    // Rounds up: 10 lines at 4 per piece give (10 + 3) / 4 = 3. An empty source would give 0, so
    // the floor of 1 still writes one empty piece.
    size_t pieces = std::max<size_t>(1, (all.size() + step - 1) / step);
    for (size_t g = 0; g < pieces; ++g) {
      size_t begin = std::min(all.size(), g * step);
      // The last piece takes what is left: for those 10 lines it begins at 8 and holds 2.
      size_t len = std::min(step, all.size() - begin);
      std::string path = PieceName(source, folder, per, static_cast<int64_t>(g + 1));
      SaveFile(path, all.subspan(begin, len));
      written.push_back(std::move(path));
    }
  }
  return written;
}

Json CodeSplit(std::string_view body) {
  Json req = ParseBody(body);
  Json reply = {{"f", nullptr}, {"e", ""}};
  try {
    std::vector<std::string> sources;
    if (const Json* a = Member(req, "a"); a != nullptr && a->is_array()) {
      sources = ToStringArray(*a);
    }
    std::vector<std::string> written = Split(
        sources, IntOf(Member(req, "l")), TextOf(Member(req, "p")));
    // Set only after every piece is written, so a failure midway leaves null.
    reply["f"] = written;
  } catch (const Error& e) {
    reply["e"] = e.what();
  }
  return reply;
}

}  // namespace kelto::tools::codefile
