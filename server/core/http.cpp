/*
 * Looks up named values in one HTTP request: path parameters, query arguments, headers, form
 * fields and cookies. The query methods take the raw target text after "?" and pass it to FindArg,
 * which splits it into pairs and decodes them. GetArgs chains the sources in a fixed order, and an
 * empty value in one source lets the search go on to the next.
 */
#include "core/http.h"

#include <cctype>

namespace kelto::core {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes one component of a query string: "+" is a blank, "%XX" a byte; a malformed escape
// is kept as written.
std::string DecodeQueryComponent(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 &&
               HexValue(s[i + 2]) >= 0) {
      // Both digits passed the check above, so neither HexValue is -1; "%2B" gives 2 * 16 + 11 =
      // 43, a literal plus.
      out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

// Finds the first value named `name` in an urlencoded text.
std::optional<std::string> FindArg(std::string_view text, std::string_view name) {
  while (!text.empty()) {
    size_t amp = text.find('&');
    std::string_view pair = text.substr(0, amp);
    // Advances before the checks below, so each `continue` goes on to the next pair.
    text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
    if (pair.empty()) continue;
    size_t eq = pair.find('=');
    // Decoded after the splits at "&" and "=", so an escaped separator stays data: "a=1%262" gives
    // "1&2".
    std::string key = DecodeQueryComponent(pair.substr(0, eq));
    if (key != name) continue;
    // A bare name counts as present with an empty value, which HasQuery tells apart from nullopt.
    return eq == std::string_view::npos ? std::string() : DecodeQueryComponent(pair.substr(eq + 1));
  }
  return std::nullopt;
}

bool IsFormRequest(const httplib::Request& raw) {
  std::string type = raw.get_header_value("Content-Type");
  // A prefix match, so a trailing "; charset=..." is accepted.
  return type.rfind("application/x-www-form-urlencoded", 0) == 0;
}

}  // namespace

std::string Request::Param(std::string_view name) const {
  auto it = params.find(name);
  return it == params.end() ? std::string() : it->second;
}

std::string Request::QueryString() const {
  const std::string& target = raw_->target;
  size_t q = target.find('?');
  return q == std::string::npos ? std::string() : target.substr(q + 1);
}

std::string Request::Query(std::string_view name) const {
  return FindArg(QueryString(), name).value_or(std::string());
}

bool Request::HasQuery(std::string_view name) const {
  return FindArg(QueryString(), name).has_value();
}

std::string Request::Header(std::string_view name) const {
  return raw_->get_header_value(std::string(name));
}

std::string Request::GetArgs(std::string_view name) const {
  if (IsFormRequest(*raw_)) {
    if (auto v = FindArg(raw_->body, name); v && !v->empty()) return *v;
  }
  if (auto v = FindArg(QueryString(), name); v && !v->empty()) return *v;
  if (std::string h = Header(name); !h.empty()) return h;
  // Keeps the header text alive while `rest` and `pair` view it.
  std::string cookies = Header("Cookie");
  std::string_view rest = cookies;
  while (!rest.empty()) {
    size_t semi = rest.find(';');
    std::string_view pair = rest.substr(0, semi);
    rest = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    size_t eq = pair.find('=');
    // Cookie values are returned undecoded, and an empty one is passed over for a later cookie of
    // the same name.
    if (eq != std::string_view::npos && pair.substr(0, eq) == name && eq + 1 < pair.size()) {
      return std::string(pair.substr(eq + 1));
    }
  }
  return std::string();
}

std::string Request::Uri() const {
  std::string host = Header("Host");
  return "http://" + host + raw_->target;
}

}  // namespace kelto::core
