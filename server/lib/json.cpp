#include "lib/json.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <vector>

#include "lib/error.h"

namespace kelto {

namespace {

// The first "<", ">" or "&" of text from `from` on; npos when none.
size_t FindMarkup(const std::string& text, size_t from) {
  for (size_t i = from; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '<' || c == '>' || c == '&') return i;
  }
  return std::string::npos;
}

}  // namespace

std::string DumpJson(const Json& value) {
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  // Outside strings JSON never holds these three characters, so a plain pass is exact. Most
  // replies hold none and are returned as dumped.
  size_t at = FindMarkup(text, 0);
  if (at == std::string::npos) return text;
  std::string out;
  out.reserve(text.size() + 16);
  size_t from = 0;
  for (; at != std::string::npos; at = FindMarkup(text, from)) {
    out.append(text, from, at - from);
    out += text[at] == '<' ? "\\u003c" : text[at] == '>' ? "\\u003e" : "\\u0026";
    from = at + 1;
  }
  out.append(text, from, std::string::npos);
  return out;
}

namespace {

size_t DecimalWidth(int64_t v) {
  uint64_t u = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  size_t n = v < 0 ? 2 : 1;
  for (; u >= 10; u /= 10) ++n;
  return n;
}

}  // namespace

void AppendJsonInts(std::span<const int64_t> values, std::string& out) {
  size_t size = 2 + (values.empty() ? 0 : values.size() - 1);
  for (int64_t v : values) size += DecimalWidth(v);
  out.reserve(out.size() + size);
  // Numbers go through a small buffer so that the string is only ever appended to.
  char buf[4096];
  char* p = buf;
  *p++ = '[';
  for (size_t i = 0; i < values.size(); ++i) {
    if (p > buf + sizeof buf - 24) {
      out.append(buf, p);
      p = buf;
    }
    if (i > 0) *p++ = ',';
    p = std::to_chars(p, p + 20, values[i]).ptr;
  }
  *p++ = ']';
  out.append(buf, p);
}

namespace {

// Builds the value as nlohmann's own DOM parser does, and refuses nesting past the bound
// before the deeper level is made.
class BoundedDom {
 public:
  BoundedDom(Json& root, int max_depth) : root_(root), max_depth_(max_depth) {}

  bool null() { return Put(nullptr); }
  bool boolean(bool v) { return Put(v); }
  bool number_integer(Json::number_integer_t v) { return Put(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return Put(v); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Put(v); }
  bool string(Json::string_t& v) { return Put(std::move(v)); }
  bool binary(Json::binary_t& v) { return Put(Json::binary(std::move(v))); }

  bool start_object(std::size_t) { return Open(Json::object()); }
  bool key(Json::string_t& k) {
    slot_ = &(*stack_.back())[k];
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_array() { return Close(); }

  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& ex) {
    throw ex;
  }

 private:
  // Where the next value goes: the root, the slot of the last key, or the end of an array.
  Json* Place(Json&& v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Json& top = *stack_.back();
    if (top.is_array()) {
      top.push_back(std::move(v));
      return &top.back();
    }
    *slot_ = std::move(v);
    return slot_;
  }
  bool Put(Json&& v) {
    Place(std::move(v));
    return true;
  }
  bool Open(Json&& container) {
    if (static_cast<int>(stack_.size()) >= max_depth_) {
      throw Error(fmt::format("JSON嵌套超过{}层", max_depth_));
    }
    stack_.push_back(Place(std::move(container)));
    return true;
  }
  bool Close() {
    stack_.pop_back();
    return true;
  }

  Json& root_;
  const int max_depth_;
  // The open containers, outermost first. Only the innermost one grows, so the pointers to
  // the others (elements of their parents) stay valid.
  std::vector<Json*> stack_;
  Json* slot_ = nullptr;
};

}  // namespace

Json ParseJson(std::string_view text, int max_depth) {
  Json root;
  BoundedDom dom(root, max_depth);
  Json::sax_parse(text, &dom);
  return root;
}

std::optional<Json> TryParseJson(std::string_view text, int max_depth) {
  try {
    return ParseJson(text, max_depth);
  } catch (const Json::exception&) {
  } catch (const Error&) {
  }
  return std::nullopt;
}

namespace {

void CheckFinite(const Json& value) {
  if (value.is_number_float()) {
    double d = value.get<double>();
    if (std::isnan(d)) throw Error("json: unsupported value: NaN");
    if (std::isinf(d)) {
      throw Error(d > 0 ? "json: unsupported value: +Inf" : "json: unsupported value: -Inf");
    }
  } else if (value.is_structured()) {
    for (const Json& item : value) CheckFinite(item);
  }
}

}  // namespace

std::string EncodeJson(const Json& value) {
  CheckFinite(value);
  return DumpJson(value);
}

}  // namespace kelto
