/*
 * Builds the text form and the check node; "v" and "f" are appended after ReportHead's fields,
 * which fixes their order in the dump.
 */
#include "filter/pattern.h"

namespace kelto::filter {

std::string_view KeepVerb(bool del) { return del ? "滤除" : "保留"; }

std::string TextForm(bool del, std::string_view body) {
  std::string out(KeepVerb(del));
  out += '|';
  out += body;
  return out;
}

Json CheckNode(const Condition* node, Json value, std::string text) {
  Json o = ReportHead(node);
  o["v"] = std::move(value);
  o["f"] = std::move(text);
  return o;
}

}  // namespace kelto::filter
