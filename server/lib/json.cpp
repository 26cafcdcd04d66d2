#include "lib/json.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include "lib/error.h"
#include "lib/json_taking.h"
#include "lib/utf8.h"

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

void AppendJsonText(std::string_view text, std::string& out) {
  // Printable ASCII but for the quote, the backslash and the three markup characters is written
  // as it is; anything else as DumpJson writes it.
  for (char c : text) {
    if (c < 0x20 || c > 0x7e || c == '"' || c == '\\' || c == '<' || c == '>' || c == '&') {
      out += DumpJson(Json(std::string(text)));
      return;
    }
  }
  out += '"';
  out += text;
  out += '"';
}

namespace {

// The bytes the allocator takes for a block of n bytes: a header of 8, rounded up to 16, at
// least 32.
constexpr size_t Block(size_t n) { return std::max<size_t>(32, (n + 8 + 15) & ~size_t{15}); }

// A text's own block, and its characters' block when they do not fit inside it.
constexpr size_t TextBlocks(size_t n) {
  return Block(sizeof(Json::string_t)) + (n < sizeof(Json::string_t) / 2 ? 0 : Block(n + 1));
}

// Builds the value as nlohmann's own DOM parser does, refuses nesting past the bound before the
// deeper level is made, and counts what the value takes against its budget (JsonBudget) before
// each block is made. With `lists`, an array of texts at one of `paths` is read into a list of
// its own (ParseJsonLists).
class BoundedDom {
 public:
  BoundedDom(Json& root, int max_depth, JsonBudget budget,
             std::span<const std::string_view> paths = {}, JsonLists* lists = nullptr)
      : root_(root), max_depth_(max_depth), budget_(budget), lists_(lists) {
    if (paths.size() > 64) throw Error("too many list paths");
    for (std::string_view path : paths) {
      std::vector<std::string_view>& steps = paths_.emplace_back();
      for (size_t from = 0; !path.empty() && from <= path.size();) {
        const size_t slash = std::min(path.find('/', from), path.size());
        steps.push_back(path.substr(from, slash - from));
        from = slash + 1;
      }
    }
    root_paths_ = paths.size() == 64 ? ~uint64_t{0} : (uint64_t{1} << paths.size()) - 1;
  }

  bool null() { return Put(nullptr); }
  bool boolean(bool v) { return Put(v); }
  bool number_integer(Json::number_integer_t v) { return Put(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return Put(v); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Put(v); }
  bool string(Json::string_t& v) {
    if (collecting_) {
      const size_t cost = v.size() + sizeof(uint32_t);
      Spend(cost);
      list_spent_ += cost;
      list_.push_back(v);
      return true;
    }
    return PutText(v);
  }
  bool binary(Json::binary_t& v) { return Put(Json::binary(std::move(v))); }

  bool start_object(std::size_t) {
    if (collecting_) Unspool();
    Spend(Block(sizeof(Json::object_t)));
    return Open(Json::object(), Here());
  }
  bool key(Json::string_t& k) {
    Frame& top = stack_.back();
    if (top.paths != 0) top.child = Matching(top.paths, stack_.size() - 1, k);
    auto& members = top.value->get_ref<Json::object_t&>();
    // The object's own lookup walks its members, so a large object's keys are found through an
    // index instead: a body of many keys would otherwise take time in their square.
    if (!top.index && members.size() >= kIndexFrom) {
      top.index = std::make_unique<std::unordered_map<std::string, size_t>>();
      for (size_t i = 0; i < members.size(); ++i) Index(top, members.begin()[i].first, i);
    }
    if (top.index) {
      auto found = top.index->find(k);
      if (found != top.index->end()) {
        slot_ = &members.begin()[found->second].second;  // repeated: the last value is kept
        return true;
      }
      Index(top, k, members.size());
    }
    Grow(members);
    if (k.size() >= sizeof(Json::string_t) / 2) Spend(Block(k.size() + 1));
    if (top.index) {
      members.emplace_back(k, nullptr);
      slot_ = &members.back().second;
    } else {
      slot_ = &(*top.value)[k];
    }
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) {
    if (collecting_) Unspool();
    const uint64_t here = Here();
    if (lists_ != nullptr && Ends(here, stack_.size())) {
      CheckDepth();
      collecting_ = true;
      list_paths_ = here;
      list_spent_ = 0;
      list_ = TextList();
      return true;
    }
    Spend(Block(sizeof(Json::array_t)));
    return Open(Json::array(), here);
  }
  bool end_array() {
    if (!collecting_) return Close();
    collecting_ = false;
    Spend(Block(sizeof(Json::binary_t)));
    return Put(lists_->Mark(std::move(list_)));
  }

  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& ex) {
    throw ex;
  }

 private:
  // An open array or object, the index of a large object's keys, the list paths that lead
  // through it and those that lead to its current element.
  struct Frame {
    Json* value;
    std::unique_ptr<std::unordered_map<std::string, size_t>> index;
    uint64_t paths = 0;
    uint64_t child = 0;
  };
  static constexpr size_t kIndexFrom = 64;

  // The list paths that lead to the value read next.
  uint64_t Here() const { return stack_.empty() ? root_paths_ : stack_.back().child; }
  // Those of `paths` whose step `depth` is `key`.
  uint64_t Matching(uint64_t paths, size_t depth, std::string_view key) const {
    uint64_t out = 0;
    for (size_t i = 0; i < paths_.size(); ++i) {
      if ((paths >> i & 1) && paths_[i][depth] == key) out |= uint64_t{1} << i;
    }
    return out;
  }
  // Whether one of `paths` ends at a value of this depth; those that go deeper.
  bool Ends(uint64_t paths, size_t depth) const {
    for (size_t i = 0; i < paths_.size(); ++i) {
      if ((paths >> i & 1) && paths_[i].size() == depth) return true;
    }
    return false;
  }
  uint64_t Deeper(uint64_t paths, size_t depth) const {
    uint64_t out = 0;
    for (size_t i = 0; i < paths_.size(); ++i) {
      if ((paths >> i & 1) && paths_[i].size() > depth) out |= uint64_t{1} << i;
    }
    return out;
  }

  // An array at a list path met something else than a text: it becomes a value after all,
  // holding the texts read so far.
  void Unspool() {
    collecting_ = false;
    spent_ -= list_spent_;
    Spend(Block(sizeof(Json::array_t)));
    Open(Json::array(), list_paths_);
    TextList texts = std::move(list_);
    for (std::string_view t : texts) PutText(t);
  }
  bool PutText(std::string_view v) {
    const size_t allowance = 4 * (v.size() + 1);
    const size_t blocks = TextBlocks(v.size());
    Spend(blocks > allowance ? blocks - allowance : 0);
    // A copy holds exactly the text; the reader's buffer may have grown past it.
    return Put(Json(std::string(v)));
  }
  // Enters a member's key in its object's index, counting the index's node and bucket.
  void Index(Frame& f, const std::string& k, size_t at) {
    Spend(Block(sizeof(std::string) + 3 * sizeof(size_t)) + sizeof(void*) +
          (k.size() >= sizeof(Json::string_t) / 2 ? Block(k.size() + 1) : 0));
    f.index->emplace(k, at);
  }
  void Spend(size_t bytes) {
    spent_ += bytes;
    if (spent_ > budget_.bytes) throw Error("JSON内容过多，超出内存上限");
  }
  // Makes room for one more member, growing the storage by half (a vector would double it, and
  // leave up to half of it unused), and counts the new storage while the old one is still held.
  template <class Vector>
  void Grow(Vector& v) {
    if (v.size() < v.capacity()) return;
    const size_t was = v.capacity();
    const size_t next = std::max<size_t>(4, was + was / 2);
    Spend(Block(next * sizeof(typename Vector::value_type)));
    v.reserve(next);
    if (was > 0) spent_ -= Block(was * sizeof(typename Vector::value_type));
  }
  // Where the next value goes: the root, the slot of the last key, or the end of an array.
  Json* Place(Json&& v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Json& top = *stack_.back().value;
    if (top.is_array()) {
      auto& items = top.get_ref<Json::array_t&>();
      Grow(items);
      items.push_back(std::move(v));
      return &items.back();
    }
    *slot_ = std::move(v);
    return slot_;
  }
  bool Put(Json&& v) {
    if (collecting_) Unspool();
    Place(std::move(v));
    return true;
  }
  void CheckDepth() const {
    if (static_cast<int>(stack_.size()) >= max_depth_) {
      throw Error(fmt::format("JSON嵌套超过{}层", max_depth_));
    }
  }
  bool Open(Json&& container, uint64_t paths) {
    CheckDepth();
    const bool array = container.is_array();
    const size_t depth = stack_.size();
    Frame f{Place(std::move(container)), nullptr, Deeper(paths, depth), 0};
    if (array && f.paths != 0) f.child = Matching(f.paths, depth, "*");
    stack_.push_back(std::move(f));
    return true;
  }
  bool Close() {
    stack_.pop_back();
    return true;
  }

  Json& root_;
  const int max_depth_;
  const JsonBudget budget_;
  size_t spent_ = 0;
  // The open containers, outermost first. Only the innermost one grows, so the pointers to
  // the others (elements of their parents) stay valid.
  std::vector<Frame> stack_;
  Json* slot_ = nullptr;
  // The list paths, as steps, and those that lead to the root.
  std::vector<std::vector<std::string_view>> paths_;
  uint64_t root_paths_ = 0;
  JsonLists* lists_;
  // The texts of an array at a list path, while only texts have come.
  bool collecting_ = false;
  TextList list_;
  uint64_t list_paths_ = 0;
  size_t list_spent_ = 0;
};

}  // namespace

JsonBudget BodyBudget(size_t size) { return JsonBudget{size + size / 2 + (size_t{32} << 20)}; }

Json ParseJson(std::string_view text, int max_depth, JsonBudget budget) {
  Json root;
  BoundedDom dom(root, max_depth, budget);
  Json::sax_parse(text, &dom);
  return root;
}

TextList* JsonLists::Of(const Json* v) {
  if (v == nullptr || !v->is_binary() || !v->get_binary().has_subtype()) return nullptr;
  const uint64_t at = v->get_binary().subtype();
  return at < lists_.size() ? &lists_[at] : nullptr;
}

namespace {
thread_local JsonLists* current_lists = nullptr;
}  // namespace

JsonLists* JsonLists::Current() { return current_lists; }

JsonLists::Scope::Scope(JsonLists& lists) : outer_(current_lists) { current_lists = &lists; }

JsonLists::Scope::~Scope() { current_lists = outer_; }

Json JsonLists::Mark(TextList list) {
  lists_.push_back(std::move(list));
  return Json::binary(Json::binary_t::container_type(), lists_.size() - 1);
}

Json ParseJsonLists(std::string_view text, std::span<const std::string_view> paths,
                    JsonLists& lists, int max_depth, JsonBudget budget) {
  Json root;
  BoundedDom dom(root, max_depth, budget, paths, &lists);
  Json::sax_parse(text, &dom);
  return root;
}

size_t Utf8Sequence(std::string_view s) {
  auto at = [&](size_t k, unsigned lo, unsigned hi) {
    if (k >= s.size()) return false;
    const auto b = static_cast<unsigned char>(s[k]);
    return b >= lo && b <= hi;
  };
  const auto c = static_cast<unsigned char>(s[0]);
  if (c >= 0xC2 && c <= 0xDF) return at(1, 0x80, 0xBF) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    const unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
    return at(1, lo, hi) && at(2, 0x80, 0xBF) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    const unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
    return at(1, lo, hi) && at(2, 0x80, 0xBF) && at(3, 0x80, 0xBF) ? 4 : 0;
  }
  return 0;
}

namespace {

// The longest string value of a JSON text: the offsets of its quotes and its place, the keys
// and indices from the root.
struct LongString {
  size_t open = 0;
  size_t close = 0;
  std::vector<std::variant<std::string_view, size_t>> path;
};

// A light scan for the longest string value of at least min_size bytes. It follows strings and
// nesting only; the parse that follows checks everything else. None when the text has a key
// with an escape or a key repeated in one object (the value found might not be the one the
// parse keeps), nests past max_depth or ends inside a string.
std::optional<LongString> FindLongString(std::string_view t, size_t min_size, int max_depth) {
  struct Frame {
    bool object = false;
    bool expect_key = false;
    size_t index = 0;      // array: the elements before the current one
    std::string_view key;  // object: the current member's key
    std::unordered_set<std::string_view> keys;
  };
  std::vector<Frame> stack;
  std::optional<LongString> best;
  for (size_t i = 0; i < t.size();) {
    const char c = t[i];
    if (c == '{' || c == '[') {
      if (static_cast<int>(stack.size()) >= max_depth) return std::nullopt;
      stack.push_back(Frame{c == '{', c == '{', 0, {}, {}});
    } else if (c == '}' || c == ']') {
      if (stack.empty()) return std::nullopt;
      stack.pop_back();
    } else if (c == ',') {
      if (stack.empty()) return std::nullopt;
      if (stack.back().object) {
        stack.back().expect_key = true;
      } else {
        ++stack.back().index;
      }
    } else if (c == '"') {
      // The closing quote is the first one after an even run of backslashes.
      size_t end = i;
      for (;;) {
        const void* q = std::memchr(t.data() + end + 1, '"', t.size() - end - 1);
        if (q == nullptr) return std::nullopt;
        end = static_cast<size_t>(static_cast<const char*>(q) - t.data());
        size_t slashes = 0;
        while (t[end - 1 - slashes] == '\\') ++slashes;
        if (slashes % 2 == 0) break;
      }
      const std::string_view raw = t.substr(i + 1, end - i - 1);
      if (!stack.empty() && stack.back().object && stack.back().expect_key) {
        Frame& f = stack.back();
        if (raw.find('\\') != std::string_view::npos || !f.keys.insert(raw).second) {
          return std::nullopt;
        }
        f.key = raw;
        f.expect_key = false;
      } else if (raw.size() >= min_size && (!best || raw.size() > best->close - best->open - 1)) {
        best = LongString{i, end, {}};
        for (const Frame& f : stack) {
          if (f.object) {
            best->path.emplace_back(f.key);
          } else {
            best->path.emplace_back(f.index);
          }
        }
      }
      i = end;
    }
    ++i;
  }
  return best;
}

// Whether the raw bytes of a JSON string decode without a \u escape and are all valid.
bool PlainlyDecodable(std::string_view raw) {
  for (size_t i = 0; i < raw.size();) {
    const auto c = static_cast<unsigned char>(raw[i]);
    if (c == '\\') {
      if (i + 1 >= raw.size() || std::strchr("\"\\/bfnrt", raw[i + 1]) == nullptr ||
          raw[i + 1] == '\0') {
        return false;
      }
      i += 2;
    } else if (c < 0x20) {
      return false;
    } else if (c < 0x80) {
      ++i;
    } else {
      const size_t n = Utf8Sequence(raw.substr(i));
      if (n == 0) return false;
      i += n;
    }
  }
  return true;
}

char Unescaped(char c) {
  switch (c) {
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    default:
      return c;  // '"', '\\', '/'
  }
}

// The bytes of a text with one gap: [begin, gap) then [resume, end).
class GapIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  GapIterator(const char* p, const char* gap, const char* resume)
      : p_(p == gap ? resume : p), gap_(gap), resume_(resume) {}
  reference operator*() const { return *p_; }
  GapIterator& operator++() {
    if (++p_ == gap_) p_ = resume_;
    return *this;
  }
  GapIterator operator++(int) {
    GapIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const GapIterator& o) const { return p_ == o.p_; }

 private:
  const char* p_;
  const char* gap_;
  const char* resume_;
};

Json* Find(Json& root, const LongString& at) {
  Json* node = &root;
  for (const auto& step : at.path) {
    if (const auto* key = std::get_if<std::string_view>(&step)) {
      if (!node->is_object()) return nullptr;
      auto it = node->find(std::string(*key));
      if (it == node->end()) return nullptr;
      node = &*it;
    } else {
      const size_t index = std::get<size_t>(step);
      if (!node->is_array() || index >= node->size()) return nullptr;
      node = &(*node)[index];
    }
  }
  return node->is_string() && node->get_ref<const std::string&>().empty() ? node : nullptr;
}

}  // namespace

namespace {

Json Taking(std::string& text, size_t min_size, int max_depth, JsonBudget budget,
            std::span<const std::string_view> paths, JsonLists* lists) {
  auto whole = [&] {
    Json root;
    BoundedDom dom(root, max_depth, budget, paths, lists);
    Json::sax_parse(text, &dom);
    return root;
  };
  std::optional<LongString> at = FindLongString(text, std::max<size_t>(min_size, 1), max_depth);
  if (!at ||
      !PlainlyDecodable(std::string_view(text).substr(at->open + 1, at->close - at->open - 1))) {
    return whole();
  }
  Json root;
  Json* slot = nullptr;
  // The lists of this attempt are kept only when it stands.
  JsonLists tried;
  try {
    // The text as if the long string were empty.
    const char* base = text.data();
    const GapIterator first(base, base + at->open + 1, base + at->close);
    const GapIterator last(base + text.size(), nullptr, nullptr);
    BoundedDom dom(root, max_depth, budget, paths, lists != nullptr ? &tried : nullptr);
    Json::sax_parse(first, last, &dom);
    slot = Find(root, *at);
  } catch (const Json::exception&) {
    slot = nullptr;  // read again below, for the error ParseJson gives
  } catch (const Error&) {
    slot = nullptr;
  }
  if (slot == nullptr) return whole();
  if (lists != nullptr) *lists = std::move(tried);
  // Decoding only shortens, so the bytes are written over those already read.
  char* data = text.data();
  size_t w = 0;
  for (size_t r = at->open + 1; r < at->close;) {
    const void* slash = std::memchr(data + r, '\\', at->close - r);
    const size_t run = (slash ? static_cast<const char*>(slash) - data : at->close) - r;
    std::memmove(data + w, data + r, run);
    w += run;
    r += run;
    if (r < at->close) {
      data[w++] = Unescaped(data[r + 1]);
      r += 2;
    }
  }
  text.resize(w);
  slot->get_ref<std::string&>() = std::move(text);
  text.clear();
  return root;
}

}  // namespace

Json ParseJsonTaking(std::string& text, size_t min_size, int max_depth, JsonBudget budget) {
  return Taking(text, min_size, max_depth, budget, {}, nullptr);
}

Json ParseJsonTaking(std::string& text, std::span<const std::string_view> paths, JsonLists& lists,
                     size_t min_size, int max_depth, JsonBudget budget) {
  return Taking(text, min_size, max_depth, budget, paths, &lists);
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

namespace {

// The number after `label` in the reader's message ("line 1, column 6"); 0 when absent.
long NumberAfter(std::string_view text, std::string_view label) {
  size_t at = text.find(label);
  if (at == std::string_view::npos) return 0;
  long n = 0;
  const char* begin = text.data() + at + label.size();
  std::from_chars(begin, text.data() + text.size(), n);
  return n;
}

// The reader's reason, by the words of its message.
const char* ParseReason(std::string_view what) {
  const std::pair<std::string_view, const char*> reasons[] = {
      {"unexpected end of input", "内容不完整"},
      {"ill-formed UTF-8", "UTF-8编码有误"},
      {"control character", "字符串含未转义的控制字符"},
      {"missing closing quote", "字符串缺少结束引号"},
      {"\\u", "字符串的\\u转义有误"},
      {"forbidden character after backslash", "字符串的转义有误"},
      {"invalid string", "字符串有误"},
      {"invalid number", "数字有误"},
      {"invalid literal", "无法识别的内容"},
      {"invalid comment", "无法识别的内容"},
      {"expected end of input", "结尾有多余内容"},
      {"unexpected", "此处不应出现该内容"},
  };
  for (const auto& [words, reason] : reasons) {
    if (what.find(words) != std::string_view::npos) return reason;
  }
  return "语法错误";
}

}  // namespace

std::string JsonErrorText(const Json::exception& e) {
  const std::string_view what = e.what();
  if (dynamic_cast<const Json::out_of_range*>(&e) != nullptr && e.id == 406) {
    // "number overflow parsing '1e999'"
    size_t open = what.find('\'');
    size_t close = what.rfind('\'');
    if (open != std::string_view::npos && close > open) {
      return fmt::format("数字超出范围: {}", what.substr(open + 1, close - open - 1));
    }
    return "数字超出范围";
  }
  if (dynamic_cast<const Json::type_error*>(&e) != nullptr) return "无效参数";
  if (dynamic_cast<const Json::parse_error*>(&e) == nullptr) return "无效JSON";
  const long line = NumberAfter(what, "line ");
  const long column = NumberAfter(what, "column ");
  if (line > 0 && column > 0) {
    return fmt::format("无效JSON: 第{}行第{}列: {}", line, column, ParseReason(what));
  }
  return fmt::format("无效JSON: {}", ParseReason(what));
}

Json ParseStoredJson(std::string_view text) {
  if (text.empty())
    throw Error(R"(cannot parse JSON: cannot parse empty string; unparsed tail: "")");
  try {
    return ParseJson(text);
  } catch (const Json::exception& e) {
    throw Error(fmt::format("cannot parse JSON: {}", JsonErrorText(e)));
  }
}

}  // namespace kelto
