#include "tools/history/records.h"

#include <algorithm>
#include <charconv>

#include "lib/executor.h"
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
  JsonLists lists;
  Json v = ParseBody(body, "QueryFile", lists, {"f/c"});
  QueryFile q;
  const Json& f = ObjectMember(v, "f", "QueryFile", "File");
  q.file.bucket = TextMember(f, "b", "File");
  q.file.file_name = TextMember(f, "f", "File");
  q.file.code = TextListMember(f, "c", "File", lists);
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

// Entries of one row below which it is written on the calling thread alone, and the entries
// of one batch beyond.
constexpr size_t kParallelEntries = 32768;
constexpr size_t kEntryBatch = 8192;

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

void AppendRowsText(const Rows& rows, std::span<const HisCode> draws, const codes::FCode* tickets,
                    std::string& out) {
  if (rows.empty()) {
    out += "null";
    return;
  }
  // Every draw's entry up to its ticket text: {"i":issue,"c":"numbers","v":
  std::vector<std::string> heads(draws.size());
  for (size_t i = 0; i < draws.size(); ++i) {
    std::string& h = heads[i];
    h = R"({"i":)";
    AppendInt(draws[i].issue, h);
    h += R"(,"c":)";
    AppendString(draws[i].code, h);
    h += R"(,"v":)";
  }
  // Entries [first, last) of a row, each after a comma but the row's first.
  auto write = [&](const Row& row, size_t first, size_t last, std::string& to) {
    std::string text;
    for (size_t e = first; e < last; ++e) {
      const Match& m = row.value[e];
      if (e > 0) to += ',';
      to += heads[m.draw];
      text.clear();
      if (tickets != nullptr && m.ticket != Match::kNoTicket) {
        tickets->codec().AppendString((*tickets)[m.ticket], text);
      }
      AppendString(text, to);
      to += '}';
    }
  };
  // Room for entries of a 6+1 ticket against a 6+1 draw, so that a big reply is not copied
  // while it grows; pages reserved beyond the text are never touched.
  size_t entries = 0;
  for (const Row& row : rows) entries += row.value.size();
  out.reserve(out.size() + entries * 72 + rows.size() * 128);
  // Big rows are written by the workers in rounds of batches, appended in order, so that no
  // more than a round's text exists beside the reply.
  Executor& ex = DefaultExecutor();
  const size_t batches = static_cast<size_t>(ex.workers()) * 2;
  std::vector<std::string> texts(batches);
  out += '[';
  for (size_t k = 0; k < rows.size(); ++k) {
    const Row& row = rows[k];
    if (k > 0) out += ',';
    out += R"({"c":)";
    AppendInt(row.count, out);
    out += R"(,"n":)";
    AppendInt(row.num, out);
    out += R"(,"v":[)";
    const size_t size = row.value.size();
    if (size < kParallelEntries) {
      write(row, 0, size, out);
    } else {
      for (size_t from = 0; from < size; from += batches * kEntryBatch) {
        ex.Run(batches, [&](size_t t) {
          texts[t].clear();
          const size_t first = std::min(size, from + t * kEntryBatch);
          write(row, first, std::min(size, first + kEntryBatch), texts[t]);
        });
        for (const std::string& t : texts) out += t;
      }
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
