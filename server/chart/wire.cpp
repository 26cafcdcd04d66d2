#include "chart/wire.h"

#include <charconv>
#include <msgpack.hpp>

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
      i += n;
    } else {
      return false;
    }
  }
  return true;
}

// A JSON string exactly as DumpJson writes it: texts without characters to escape are copied,
// the rest go through the encoder.
void JsonString(std::string& out, std::string_view s) {
  bool plain = true;
  for (unsigned char c : s) {
    if (c < 0x20 || c == '"' || c == '\\' || c == '<' || c == '>' || c == '&') {
      plain = false;
      break;
    }
  }
  if (plain && ValidUtf8(s)) {
    out += '"';
    out += s;
    out += '"';
    return;
  }
  out += DumpJson(Json(std::string(s)));
}

void JsonInt(std::string& out, int64_t v) {
  char buf[24];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, end);
}

void JsonCell(std::string& out, const FtCell& cell) {
  out += '{';
  bool first = true;
  auto key = [&](const char* k) {
    if (!first) out += ',';
    first = false;
    out += '"';
    out += k;
    out += "\":";
  };
  if (cell.stat != 0) {
    key("s");
    out += '{';
    bool first_mark = true;
    for (int m = 0; m <= 31; ++m) {
      if (!((cell.stat >> m) & 1u)) continue;
      if (!first_mark) out += ',';
      first_mark = false;
      out += '"';
      JsonInt(out, m);
      out += "\":true";
    }
    out += '}';
  }
  if (!cell.text.empty()) {
    key("t");
    JsonString(out, cell.text);
  }
  if (!cell.tooltip().empty()) {
    key("d");
    JsonString(out, cell.tooltip());
  }
  if (!cell.id().empty()) {
    key("id");
    JsonString(out, cell.id());
  }
  if (!cell.target_id().empty()) {
    key("tid");
    out += '[';
    for (size_t i = 0; i < cell.target_id().size(); ++i) {
      if (i > 0) out += ',';
      JsonString(out, cell.target_id()[i]);
    }
    out += ']';
  }
  if (cell.miss != 0) {
    key("m");
    JsonInt(out, cell.miss);
  }
  if (cell.count != 0) {
    key("c");
    JsonInt(out, cell.count);
  }
  out += '}';
}

using Packer = msgpack::packer<msgpack::sbuffer>;

// A text as the JSON form carries it: invalid UTF-8 replaced as the JSON encoder replaces it.
void PackText(Packer& pk, std::string_view s) {
  if (!ValidUtf8(s)) {
    std::string fixed = Json::parse(DumpJson(Json(std::string(s)))).get<std::string>();
    pk.pack_str(static_cast<uint32_t>(fixed.size()));
    pk.pack_str_body(fixed.data(), static_cast<uint32_t>(fixed.size()));
    return;
  }
  pk.pack_str(static_cast<uint32_t>(s.size()));
  pk.pack_str_body(s.data(), static_cast<uint32_t>(s.size()));
}

void PackCell(Packer& pk, const FtCell& cell) {
  const uint32_t members = (cell.stat != 0) + !cell.text.empty() + !cell.tooltip().empty() +
                           !cell.id().empty() + !cell.target_id().empty() + (cell.miss != 0) +
                           (cell.count != 0);
  pk.pack_map(members);
  if (cell.stat != 0) {
    PackText(pk, "s");
    pk.pack_map(static_cast<uint32_t>(__builtin_popcount(cell.stat)));
    char buf[4];
    for (int m = 0; m <= 31; ++m) {
      if (!((cell.stat >> m) & 1u)) continue;
      auto [end, ec] = std::to_chars(buf, buf + sizeof buf, m);
      PackText(pk, std::string_view(buf, static_cast<size_t>(end - buf)));
      pk.pack_true();
    }
  }
  if (!cell.text.empty()) {
    PackText(pk, "t");
    PackText(pk, cell.text);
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
  std::vector<std::uint8_t> bytes = Json::to_msgpack(value);
  buf.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string EncodeJson(const FtTable& t) {
  size_t cells = 0;
  for (const FtColumn& c : t.column) cells += c.rows() * c.width();
  std::string out;
  out.reserve(cells * 12 + 4096);
  out += '{';
  if (t.stats) {
    out += "\"s\":";
    out += DumpJson(StatsJson(*t.stats));
    out += ',';
  }
  out += "\"c\":[";
  for (size_t c = 0; c < t.column.size(); ++c) {
    if (c > 0) out += ',';
    const FtColumn& col = t.column[c];
    out += '[';
    for (size_t r = 0; r < col.rows(); ++r) {
      if (r > 0) out += ',';
      out += '[';
      std::span<const FtCell> row = col.Row(r);
      for (size_t j = 0; j < row.size(); ++j) {
        if (j > 0) out += ',';
        JsonCell(out, row[j]);
      }
      out += ']';
    }
    out += ']';
  }
  out += ']';
  if (!t.bar_sales.empty()) {
    out += ",\"v\":";
    out += DumpJson(BarSalesJson(t.bar_sales));
  }
  out += ",\"h\":";
  out += DumpJson(HeadersJson(t.header));
  out += '}';
  return out;
}

std::string EncodeMsgpack(const FtTable& t) {
  msgpack::sbuffer buf;
  Packer pk(buf);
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
