/*
 * Turns a request's source record into ticket lines or a filled code set. Unmarshal settles pasted
 * text and line arrays into `code`, which Read and NewCode then prefer to opening the named file.
 * Read leaves the record unchanged and hands back a line error, while NewCode stores the lines it
 * loads in `code`, so a later call on the same record reuses them.
 */
#include "codes/code_file.h"

#include <fmt/format.h>

#include "lib/gb18030.h"
#include "lib/json_util.h"
#include "lib/named_file.h"

namespace kelto::codes {

namespace {

std::string ReadAll(const std::string& path) { return ReadNamedFile(path, kCodeFileLimit); }

SkipCommentsResult LinesOf(std::string_view text) {
  ViewStream in(text);
  return SkipComments(in);
}

}  // namespace

// The dot is sought only after the last separator: "a.b/c" gives an empty text, "x/y.tar.gz" gives
// ".gz".
std::string Extension(std::string_view path) {
  size_t slash = path.find_last_of("/\\");
  std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
  size_t dot = base.rfind('.');
  return dot == std::string_view::npos ? std::string() : std::string(base.substr(dot));
}

bool IsMediaExtension(std::string_view ext) {
  return ext == ".jsm" || ext == ".ymt" || ext == ".zsm";
}

void File::Reset() { *this = File(); }

void File::Unmarshal(const Json* v, JsonLists* lists) {
  if (v == nullptr || v->is_null()) throw Error("无效过滤参数");
  file_name = TextOf(Member(v, "f"));
  bucket = TextOf(Member(v, "b"));
  value = TextOf(Member(v, "v"));
  // Pasted text wins over "c" even when it holds only comments; `code` then ends up empty.
  if (!value.empty()) {
    SkipCommentsResult r = LinesOf(value);
    if (r.error) throw *r.error;
    code = TextList(r.lines);
    value.clear();
    return;
  }
  const Json* c = Member(v, "c");
  if (TextList* taken = lists != nullptr ? lists->Of(c) : nullptr) {
    code = std::move(*taken);
  } else if (c != nullptr && c->is_binary()) {
    throw Error("无效过滤参数");  // a list read apart from the body, out of reach here
  } else if (c != nullptr && c->is_array()) {
    code = TextList(ToStringArray(*c));
  }
}

Json File::ToJson() const {
  Json o = Json::object();
  if (!bucket.empty()) o["b"] = bucket;
  if (!file_name.empty()) o["f"] = file_name;
  if (!code.empty()) {
    Json& c = o["c"] = ArrayOf(code.size());
    for (std::string_view line : code) c.push_back(line);
  }
  if (!value.empty()) o["v"] = value;
  return o;
}

SkipCommentsResult File::Read() const {
  if (!code.empty()) return SkipCommentsResult{code.Strings(), std::nullopt};
  if (file_name.empty()) return {};  // a pasted text of comments alone, or nothing at all
  std::string content = ReadAll(file_name);
  if (IsMediaExtension(Extension(file_name))) content = Gb18030ToUtf8(content);
  return LinesOf(content);
}

File::NewCodeResult File::NewCode(GameId game) {
  // Made first, so a game without a codec fails before any file is read.
  FCode set = NewFCode(game);
  const std::string ext = Extension(file_name);
  const bool media = IsMediaExtension(ext);
  if (!file_name.empty() && code.empty()) {
    std::string content = ReadAll(file_name);
    if (media) content = Gb18030ToUtf8(content);
    // A bad line ends the file; the lines before it are used.
    code = TextList(LinesOf(content).lines);
  }
  // Unmarshal leaves `value` empty, so this serves records whose fields were set directly.
  if (code.empty() && !value.empty()) {
    SkipCommentsResult r = LinesOf(value);
    if (r.error) throw *r.error;
    code = TextList(r.lines);
    value.clear();
  }
  if (code.empty()) throw Error("空白号码");
  const TextList* lines = &code;
  // Converted lines stay out of `code`; otherwise a second call would convert them again.
  TextList converted;
  // An extension alone decides, even for lines already in `code`: "a.txt" is never converted.
  // Without one, the first line decides for all.
  if (!ext.empty() ? media : IsMt(code.front())) {
    converted = ConvMedias(code);
    lines = &converted;
  }
  NewCodeResult result{std::move(set), std::nullopt};
  try {
    result.set.AddStrings(*lines);
  } catch (const Error& e) {
    result.error = e;
  }
  return result;
}

}  // namespace kelto::codes
