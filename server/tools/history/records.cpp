#include "tools/history/records.h"

#include <algorithm>
#include <charconv>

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
    if (row.total > row.value.size()) r["t"] = row.total;
    out.push_back(std::move(r));
  }
  return out;
}

namespace {

template <class Int>
void AppendInt(Int v, std::string& out) {
  char buf[24];
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  out.append(buf, end);
}

// A string as DumpJson writes it. Plain printable ASCII is copied; anything else (quotes,
// backslashes, markup, control and non-ASCII bytes) goes through DumpJson itself.
void AppendString(std::string_view s, std::string& out) {
  const bool plain = std::all_of(s.begin(), s.end(), [](char c) {
    return c >= 0x20 && c < 0x7f && c != '"' && c != '\\' && c != '<' && c != '>' && c != '&';
  });
  if (!plain) {
    out += DumpJson(Json(std::string(s)));
    return;
  }
  out += '"';
  out += s;
  out += '"';
}

}  // namespace

void AppendRowsText(const Rows& rows, std::span<const HisCode> draws,
                    const codes::FCode* tickets, std::string& out) {
  if (rows.empty()) {
    out += "null";
    return;
  }
  // Every draw's entry up to its ticket text, written once: {"i":issue,"c":"numbers","v":
  std::vector<std::string> heads(draws.size());
  auto head = [&](uint32_t i) -> const std::string& {
    std::string& h = heads[i];
    if (h.empty()) {
      h = R"({"i":)";
      AppendInt(draws[i].issue, h);
      h += R"(,"c":)";
      AppendString(draws[i].code, h);
      h += R"(,"v":)";
    }
    return h;
  };
  // Room for entries of a 6+1 ticket against a 6+1 draw, so that a big reply is not copied
  // while it grows; pages reserved beyond the text are never touched.
  size_t entries = 0;
  for (const Row& row : rows) entries += row.value.size();
  out.reserve(out.size() + entries * 72 + rows.size() * 128);
  std::string text;
  out += '[';
  for (size_t k = 0; k < rows.size(); ++k) {
    const Row& row = rows[k];
    if (k > 0) out += ',';
    out += R"({"c":)";
    AppendInt(row.count, out);
    out += R"(,"n":)";
    AppendInt(row.num, out);
    out += R"(,"v":[)";
    for (size_t e = 0; e < row.value.size(); ++e) {
      const Match& m = row.value[e];
      if (e > 0) out += ',';
      out += head(m.draw);
      text.clear();
      if (tickets != nullptr && m.ticket != Match::kNoTicket) {
        tickets->codec().AppendString((*tickets)[m.ticket], text);
      }
      AppendString(text, out);
      out += '}';
    }
    out += R"(],"a":)";
    out += row.awards != nullptr ? DumpJson(row.awards->ToJson()) : std::string("null");
    if (row.total > row.value.size()) {
      out += R"(,"t":)";
      AppendInt(row.total, out);
    }
    out += '}';
  }
  out += ']';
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
