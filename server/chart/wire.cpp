/*
 * Encodes a chart table as JSON or MessagePack with the same member names and the same rules for
 * leaving members out. The JSON path measures the columns, turns the lengths into offsets and
 * writes the columns into one buffer, in parallel for big tables. The MessagePack path appends to
 * one buffer in a single pass, with counts ahead of contents. Statistics, bar sales and headers
 * are built once as JSON values for both forms, but cells have two separate writers, JsonCell and
 * PackCell, which must be changed together.
 */
#include "chart/wire.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <functional>
#include <msgpack.hpp>

#include "lib/error.h"
#include "lib/executor.h"
#include "lib/json.h"
#include "lib/utf8.h"

namespace kelto::chart {
namespace {

// Strict UTF-8, as the JSON encoder checks it.
bool ValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
    } else if (const size_t n = Utf8Sequence(s.substr(i)); n != 0) {
      // A sequence is skipped as a whole; length 0 from Utf8Sequence marks an invalid one and
      // fails the text.
      i += n;
    } else {
      return false;
    }
  }
  return true;
}

// The JSON writers run each text twice: once into a Counter for the exact length, then into a
// Writer over the buffer sized by it, so both passes are one code path.
// Tables of fewer cells are written on the calling thread.
constexpr size_t kParallelCells = size_t{1} << 16;

// Has the same Put overloads as Writer, so a template cannot tell the passes apart. Output must
// depend on the table alone, or the measured length would not fit the second pass.
struct Counter {
  size_t n = 0;
  void Put(char) { ++n; }
  void Put(std::string_view s) { n += s.size(); }
};

// Advances p without knowing where the buffer ends, so the caller must provide the room that
// Counter measured for the same data.
struct Writer {
  char* p;
  void Put(char c) { *p++ = c; }
  void Put(std::string_view s) {
    std::memcpy(p, s.data(), s.size());
    p += s.size();
  }
};

// A JSON string exactly as DumpJson writes it: texts without characters to escape are copied,
// the rest go through the encoder.
template <typename Out>
void JsonString(Out& out, std::string_view s) {
  bool plain = true;
  for (unsigned char c : s) {
    // Bytes from 0x80 up pass this loop, so a plain text still needs the UTF-8 check before it is
    // copied.
    if (c < 0x20 || c == '"' || c == '\\' || c == '<' || c == '>' || c == '&') {
      plain = false;
      break;
    }
  }
  if (plain && ValidUtf8(s)) {
    out.Put('"');
    out.Put(s);
    out.Put('"');
    return;
  }
  out.Put(DumpJson(Json(std::string(s))));
}

template <typename Out>
void JsonInt(Out& out, int64_t v) {
  // The longest int64_t, -9223372036854775808, takes 20 characters, so the conversion fits and ec
  // needs no check.
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out.Put(std::string_view(buf, static_cast<size_t>(end - buf)));
}

// The mark set of a cell: `"s":{"1":true,...}` in ascending mark order.
template <typename Out>
void JsonMarks(Out& out, uint32_t stat) {
  out.Put(std::string_view("\"s\":{"));
  bool first = true;
  while (stat != 0) {
    // Takes the lowest set bit, and the next line clears it. For stat 1026 (bits 1 and 10) the
    // loop writes "1", is left with 1024, writes "10" and ends. Bits go up to 31, so two digits
    // are enough.
    const int m = std::countr_zero(stat);
    stat &= stat - 1;
    if (!first) out.Put(',');
    first = false;
    out.Put('"');
    if (m >= 10) out.Put(static_cast<char>('0' + m / 10));
    out.Put(static_cast<char>('0' + m % 10));
    out.Put(std::string_view("\":true"));
  }
  out.Put('}');
}

template <typename Out>
void JsonCell(Out& out, const FtCell& cell) {
  out.Put('{');
  bool first = true;
  // Puts the comma before a member, so any of them can come first. A cell with text "07" and count
  // 1 becomes {"t":"07","c":1}, and one with nothing set becomes {}.
  auto key = [&](std::string_view k) {
    if (!first) out.Put(',');
    first = false;
    out.Put(k);
  };
  if (cell.stat != 0) {
    // JsonMarks writes its own key, so the flag is cleared by hand for the next member's comma.
    first = false;
    JsonMarks(out, cell.stat);
  }
  if (!cell.text().empty()) {
    key("\"t\":");
    JsonString(out, cell.text());
  }
  if (!cell.tooltip().empty()) {
    key("\"d\":");
    JsonString(out, cell.tooltip());
  }
  if (!cell.id().empty()) {
    key("\"id\":");
    JsonString(out, cell.id());
  }
  if (!cell.target_id().empty()) {
    key("\"tid\":[");
    for (size_t i = 0; i < cell.target_id().size(); ++i) {
      if (i > 0) out.Put(',');
      JsonString(out, cell.target_id()[i]);
    }
    out.Put(']');
  }
  if (cell.miss != 0) {
    key("\"m\":");
    JsonInt(out, cell.miss);
  }
  if (cell.count != 0) {
    key("\"c\":");
    JsonInt(out, cell.count);
  }
  out.Put('}');
}

// One column of "c", led by the comma that separates it from the column before.
template <typename Out>
void JsonColumn(Out& out, const FtColumn& col, bool first) {
  // The comma belongs to the later column, so a column's bytes depend on its own data and place
  // and can be written independently of its neighbours.
  if (!first) out.Put(',');
  out.Put('[');
  for (size_t r = 0; r < col.rows(); ++r) {
    if (r > 0) out.Put(',');
    out.Put('[');
    std::span<const FtCell> row = col.Row(r);
    for (size_t j = 0; j < row.size(); ++j) {
      if (j > 0) out.Put(',');
      JsonCell(out, row[j]);
    }
    out.Put(']');
  }
  out.Put(']');
}

using Packer = msgpack::packer<msgpack::sbuffer>;

// A text as the JSON form carries it: invalid UTF-8 replaced as the JSON encoder replaces it.
void PackText(Packer& pk, std::string_view s) {
  if (!ValidUtf8(s)) {
    // The length precedes the body in MessagePack, so the repaired text must be complete before
    // packing starts. Parsing the encoded string back removes its quotes and escapes.
    std::string fixed = Json::parse(DumpJson(Json(std::string(s)))).get<std::string>();
    pk.pack_str(static_cast<uint32_t>(fixed.size()));
    pk.pack_str_body(fixed.data(), static_cast<uint32_t>(fixed.size()));
    return;
  }
  pk.pack_str(static_cast<uint32_t>(s.size()));
  pk.pack_str_body(s.data(), static_cast<uint32_t>(s.size()));
}

void PackCell(Packer& pk, const FtCell& cell) {
  // The map header states the number of members in advance. These conditions must match the ifs
  // below one for one, or a reader would take the following bytes for the wrong thing. Text and
  // count alone give 2.
  const uint32_t members = (cell.stat != 0) + !cell.text().empty() + !cell.tooltip().empty() +
                           !cell.id().empty() + !cell.target_id().empty() + (cell.miss != 0) +
                           (cell.count != 0);
  pk.pack_map(members);
  if (cell.stat != 0) {
    PackText(pk, "s");
    // One entry per set bit, which is what the loop below packs, in the same ascending order as
    // the JSON form.
    pk.pack_map(static_cast<uint32_t>(__builtin_popcount(cell.stat)));
    char buf[4];
    for (int m = 0; m <= 31; ++m) {
      if (!((cell.stat >> m) & 1u)) continue;
      auto [end, ec] = std::to_chars(buf, buf + sizeof buf, m);
      PackText(pk, std::string_view(buf, static_cast<size_t>(end - buf)));
      pk.pack_true();
    }
  }
  if (!cell.text().empty()) {
    PackText(pk, "t");
    PackText(pk, cell.text());
  }
  if (!cell.tooltip().empty()) {
    PackText(pk, "d");
    PackText(pk, cell.tooltip());
  }
  if (!cell.id().empty()) {
    PackText(pk, "id");
    PackText(pk, cell.id());
  }
  if (!cell.target_id().empty()) {
    PackText(pk, "tid");
    pk.pack_array(static_cast<uint32_t>(cell.target_id().size()));
    for (const std::string& id : cell.target_id()) PackText(pk, id);
  }
  if (cell.miss != 0) {
    PackText(pk, "m");
    pk.pack(static_cast<int64_t>(cell.miss));
  }
  if (cell.count != 0) {
    PackText(pk, "c");
    pk.pack(static_cast<int64_t>(cell.count));
  }
}

// The small members of the table, as JSON values.
Json StatsJson(const FtStats& s) {
  Json o = Json::object();
  o["c"] = s.count;
  o["r"] = Json::object();
  o["r"]["n"] = s.issue_min;
  o["r"]["x"] = s.issue_max;
  return o;
}

Json BarSalesJson(const std::map<std::string, std::vector<BarSales>>& bars) {
  Json o = Json::object();
  for (const auto& [key, list] : bars) {
    // A key with an empty list gets null, not an empty array.
    Json l = list.empty() ? Json() : Json::array();
    for (const BarSales& b : list) {
      Json e = Json::object();
      e["l"] = b.label;
      e["v"] = b.value;
      l.push_back(std::move(e));
    }
    o[key] = std::move(l);
  }
  return o;
}

Json HeadersJson(const std::vector<ChartItem>& headers) {
  Json list = Json::array();
  for (const ChartItem& h : headers) list.push_back(h.ToJson());
  return list;
}

void PackJson(msgpack::sbuffer& buf, const Json& value) {
  // The packer writes straight into the same buffer, so bytes appended here land right after the
  // last packed key and serve as its value.
  std::vector<std::uint8_t> bytes = Json::to_msgpack(value);
  buf.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The columns are measured, then written into their places of one buffer, column by column
// in parallel: the cells are most of a big table's reply.
std::string EncodeJson(const FtTable& t) {
  std::string head = "{";
  if (t.stats) {
    head += "\"s\":";
    head += DumpJson(StatsJson(*t.stats));
    head += ',';
  }
  // The head ends with the bracket that opens the columns and the tail starts with the one that
  // closes it. With no columns the two simply meet as "c":[].
  head += "\"c\":[";
  std::string tail = "]";
  if (!t.bar_sales.empty()) {
    tail += ",\"v\":";
    tail += DumpJson(BarSalesJson(t.bar_sales));
  }
  tail += ",\"h\":";
  tail += DumpJson(HeadersJson(t.header));
  tail += '}';

  const size_t n = t.column.size();
  size_t cells = 0;
  for (const FtColumn& c : t.column) cells += c.rows() * c.width();
  // After the sums below, column c fills the bytes from at[c] up to at[c + 1], and at[n] is where
  // the tail starts.
  std::vector<size_t> at(n + 1, 0);
  auto run = [n, cells](const std::function<void(size_t)>& task) {
    // A single column cannot be split, and small tables are not worth handing to the executor.
    // Either way all tasks must be finished when run returns, because the next step uses their
    // results.
    if (n > 1 && cells >= kParallelCells) {
      DefaultExecutor().Run(n, task);
    } else {
      for (size_t c = 0; c < n; ++c) task(c);
    }
  };
  run([&](size_t c) {
    Counter count;
    JsonColumn(count, t.column[c], c == 0);
    // Each task writes a different element of at, so the parallel pass needs no lock.
    at[c + 1] = count.n;
  });
  at[0] = head.size();
  // Turns lengths into offsets: a head of 6 bytes and columns of 10 and 12 bytes give 6, 16 and
  // 28.
  for (size_t c = 0; c < n; ++c) at[c + 1] += at[c];
  std::string out(at[n] + tail.size(), '\0');
  std::memcpy(out.data(), head.data(), head.size());
  run([&](size_t c) {
    Writer w{out.data() + at[c]};
    JsonColumn(w, t.column[c], c == 0);
    // The column must end exactly where the next begins. A different length in this pass would
    // leave a gap or run into the neighbour's bytes.
    KELTO_ASSERT(w.p == out.data() + at[c + 1]);
  });
  std::memcpy(out.data() + at[n], tail.data(), tail.size());
  return out;
}

std::string EncodeMsgpack(const FtTable& t) {
  msgpack::sbuffer buf;
  Packer pk(buf);
  // "c" and "h" are packed in every case, which makes the 2; the other terms must match the ifs
  // below that pack "s" and "v".
  pk.pack_map(2 + (t.stats ? 1 : 0) + (t.bar_sales.empty() ? 0 : 1));
  if (t.stats) {
    PackText(pk, "s");
    PackJson(buf, StatsJson(*t.stats));
  }
  PackText(pk, "c");
  pk.pack_array(static_cast<uint32_t>(t.column.size()));
  for (const FtColumn& col : t.column) {
    pk.pack_array(static_cast<uint32_t>(col.rows()));
    for (size_t r = 0; r < col.rows(); ++r) {
      std::span<const FtCell> row = col.Row(r);
      pk.pack_array(static_cast<uint32_t>(row.size()));
      for (const FtCell& cell : row) PackCell(pk, cell);
    }
  }
  if (!t.bar_sales.empty()) {
    PackText(pk, "v");
    PackJson(buf, BarSalesJson(t.bar_sales));
  }
  PackText(pk, "h");
  PackJson(buf, HeadersJson(t.header));
  return std::string(buf.data(), buf.size());
}

}  // namespace

std::string EncodeTable(const FtTable& table, bool msgpack) {
  return msgpack ? EncodeMsgpack(table) : EncodeJson(table);
}

}  // namespace kelto::chart
