#include "tools/history/records.h"

#include <algorithm>

#include "tools/request.h"

namespace kelto::tools::history {

QueryCode QueryCode::Decode(std::string_view body) {
  Json v = ParseBody(body, "QueryCode");
  QueryCode q;
  q.code = TextMember(v, "v", "QueryCode");
  q.id = IntMember(v, "i", "QueryCode");
  return q;
}

Query Query::Decode(std::string_view body) {
  Json v = ParseBody(body, "Query");
  Query q;
  q.code = BytesMember(v, "v", "Query");
  q.id = IntMember(v, "i", "Query");
  q.desc = BoolMember(v, "d", "Query");
  return q;
}

QueryFile QueryFile::Decode(std::string_view body) {
  Json v = ParseBody(body, "QueryFile");
  QueryFile q;
  const Json& f = ObjectMember(v, "f", "QueryFile", "File");
  q.file.bucket = TextMember(f, "b", "File");
  q.file.file_name = TextMember(f, "f", "File");
  q.file.code = TextsMember(f, "c", "File");
  q.file.value = TextMember(f, "v", "File");
  q.id = IntMember(v, "id", "QueryFile");
  q.issue = IntMember(v, "i", "QueryFile");
  return q;
}

Json CodeJson(int64_t issue, std::string_view code, std::string_view value) {
  Json o = ObjectOf(3);
  o["i"] = issue;
  o["c"] = std::string(code);
  o["v"] = std::string(value);
  return o;
}

Json Code::ToJson() const { return CodeJson(issue, code, value); }

bool ByRow::operator()(const Row& a, const Row& b) const {
  if (a.awards != nullptr && b.awards != nullptr) return a.awards->index < b.awards->index;
  if (a.awards != nullptr || b.awards != nullptr) return a.awards != nullptr;
  return a.count > b.count;
}

void SortRows(Rows& rows) { std::stable_sort(rows.begin(), rows.end(), ByRow{}); }

Json RowsJson(const Rows& rows, std::span<const HisCode> draws, const codes::FCode* tickets) {
  if (rows.empty()) return nullptr;
  Json out = Json::array();
  std::string text;
  for (const Row& row : rows) {
    Json entries = Json::array();
    for (const Match& m : row.value) {
      const HisCode& d = draws[m.draw];
      text.clear();
      if (tickets != nullptr && m.ticket != Match::kNoTicket) {
        tickets->codec().AppendString((*tickets)[m.ticket], text);
      }
      entries.push_back(CodeJson(d.issue, d.code, text));
    }
    Json r = Json::object();
    r["c"] = row.count;
    r["n"] = row.num;
    r["v"] = std::move(entries);
    r["a"] = row.awards != nullptr ? row.awards->ToJson() : Json(nullptr);
    out.push_back(std::move(r));
  }
  return out;
}

Json CodeP3::ToJson() const {
  Json o = Json::object();
  o["i"] = issue;
  o["c"] = code;
  o["b"] = before;
  o["a"] = after;
  return o;
}

Json CodeP3Json(const std::vector<CodeP3>& matches) {
  if (matches.empty()) return nullptr;
  Json out = Json::array();
  for (const CodeP3& m : matches) out.push_back(m.ToJson());
  return out;
}

}  // namespace kelto::tools::history
