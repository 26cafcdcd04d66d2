/*
 * Turns code text into ticket lines, writes line lists back to disk and builds the names of output
 * files. ReadLineFile and both TicketLines pass their lines through TicketOf with one LineRules
 * object per input, because a comment block can span lines; LoadFileCode leaves that work to
 * SkipComments. The tickets found by TicketOf are views, so the text they came from has to outlive
 * them. The name builders work on the path text alone and do not touch the disk.
 */
#include "tools/codefile/files.h"

#include <fmt/format.h>

#include <fstream>

#include "codes/format_text.h"
#include "lib/error.h"
#include "lib/named_file.h"
#include "workbench/out_file.h"

namespace kelto::tools::codefile {

namespace {

// The extension from the last "." of the text, when none of `separators` follows it.
std::string_view LastExtension(std::string_view path, std::string_view separators) {
  // The separator test keeps a dot in a folder name from counting: "/x.d/codes" has a "/" after
  // its last dot, so it has no extension.
  size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return {};
  if (path.find_first_of(separators, dot) != std::string_view::npos) return {};
  return path.substr(dot);
}

// The ticket of one line, its final CR dropped and trimmed; empty for a line the rules skip
// (empty, a comment, inside a comment block).
std::string_view TicketOf(std::string_view line, codes::LineRules& rules) {
  // The CR goes first so that a line ending in CR LF can still take the quick path, whose test
  // looks at the last character.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // Lines that begin and end with a visible ASCII character need no trimming.
  auto visible = [](char ch) { return ch > ' ' && ch < 0x7f; };
  std::string_view t = !line.empty() && visible(line.front()) && visible(line.back())
                           ? line
                           : codes::TrimSpace(line);
  std::string_view remark;
  return rules.Classify(t, &remark) == codes::LineRules::Kind::kTicket ? t : std::string_view();
}

}  // namespace

std::vector<std::string> LoadFileCode(const std::string& path) {
  const std::string text = ReadNamedFile(path, kCodeFileLimit);
  ViewStream in(text);
  codes::SkipCommentsResult r = codes::SkipComments(in);
  if (r.error) throw *r.error;
  return std::move(r.lines);
}

void ReadLineFile(const std::string& path, LineFile& f) {
  // Loaded before the scan and not changed after it, because the views pushed below point into
  // this string.
  f.text = ReadNamedFile(path, kCodeFileLimit);
  std::string_view all = f.text;
  codes::LineRules rules;
  size_t line_no = 0;
  // A final line break produces no extra line: for "a\n" the first round sets pos to 2, the size
  // of the text, and the loop ends.
  for (size_t pos = 0; pos < all.size();) {
    size_t nl = all.find('\n', pos);
    size_t end = nl == std::string_view::npos ? all.size() : nl;
    std::string_view line = all.substr(pos, end - pos);
    pos = end + 1;
    ++line_no;
    // Applies to the raw line, with its CR, and before the rules are asked, so an overlong comment
    // line is refused too.
    if (line.size() > codes::kMaxLineBytes) {
      throw Error(fmt::format("第{}行超过{}字节", line_no, codes::kMaxLineBytes));
    }
    if (std::string_view t = TicketOf(line, rules); !t.empty()) f.lines.push_back(t);
  }
}

namespace {

// One body for both list types, so pasted text and stored lists are filtered alike.
template <class Lines>
std::vector<std::string_view> TicketsOf(const Lines& lines) {
  std::vector<std::string_view> out;
  out.reserve(lines.size());
  codes::LineRules rules;
  for (std::string_view line : lines) {
    if (std::string_view t = TicketOf(line, rules); !t.empty()) out.push_back(t);
  }
  return out;
}

}  // namespace

std::vector<std::string_view> TicketLines(std::span<const std::string> lines) {
  return TicketsOf(lines);
}
std::vector<std::string_view> TicketLines(const TextList& lines) { return TicketsOf(lines); }

namespace {

// Written whole under a temporary name and renamed, so the path never holds a torn file.
template <class Line>
void WriteLines(const std::string& path, std::span<const Line> lines) {
  workbench::WriteWhole(path, [&](std::ostream& out) {
    std::string buf;
    // Lines are gathered into blocks of about 64 KiB to save stream calls. A longer line just
    // grows the buffer, and the write after the loop sends what is left.
    buf.reserve(1 << 16);
    for (const Line& line : lines) {
      buf += line;
      buf.push_back('\n');
      if (buf.size() >= (1 << 16)) {
        out.write(buf.data(), static_cast<std::streamsize>(buf.size()));
        buf.clear();
      }
    }
    out.write(buf.data(), static_cast<std::streamsize>(buf.size()));
  });
}

}  // namespace

void SaveFile(const std::string& path, std::span<const std::string> lines) {
  WriteLines(path, lines);
}

void SaveFile(const std::string& path, std::span<const std::string_view> lines) {
  WriteLines(path, lines);
}

// Works as a stack: a name is pushed and ".." pops the name before it. With nothing to pop, ".."
// is dropped in a rooted path but kept in a relative one, so "/../x" gives "/x" and "a/../../b"
// gives "../b".
std::string CleanPath(std::string_view path) {
  bool rooted = !path.empty() && path.front() == '/';
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i < path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string_view::npos) j = path.size();
    std::string_view part = path.substr(i, j - i);
    i = j + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
      } else if (!rooted) {
        parts.push_back(part);
      }
      continue;
    }
    parts.push_back(part);
  }
  std::string out = rooted ? "/" : "";
  for (size_t k = 0; k < parts.size(); ++k) {
    if (k > 0) out.push_back('/');
    out.append(parts[k]);
  }
  return out.empty() ? "." : out;
}

// The stem ends at the first dot and the extension starts at the last, so what lies between is
// lost: "codes.v2.txt" with 3 lines becomes "codes_3行.txt".
std::string CountedName(std::string_view target, size_t lines) {
  size_t slash = target.rfind('/');
  std::string_view folder = slash == std::string_view::npos ? "" : target.substr(0, slash + 1);
  std::string_view name = slash == std::string_view::npos ? target : target.substr(slash + 1);
  std::string_view stem = name.substr(0, name.find('.'));
  std::string file = fmt::format("{}_{}行{}", stem, lines, LastExtension(target, "/"));
  // folder still ends in its "/", so the joined text has a double one, which CleanPath reduces.
  return CleanPath(folder.empty() ? file : fmt::format("{}/{}", folder, file));
}

std::string PieceName(std::string_view source, std::string_view folder, int64_t per,
                      int64_t piece) {
  // Backslashes count as separators here as well, so a source path in Windows form still yields
  // its bare name.
  std::string_view ext = LastExtension(source, "/\\");
  size_t sep = source.find_last_of("/\\");
  std::string_view base = sep == std::string_view::npos ? source : source.substr(sep + 1);
  size_t dot = base.rfind('.');
  std::string_view stem = dot == std::string_view::npos ? base : base.substr(0, dot);
  std::string file = fmt::format("{}_拆_{}_{:03d}{}", stem, per, piece, ext);
  // Without a folder the bare name is returned as it is; otherwise cleaning absorbs a slash at the
  // end of the folder.
  return folder.empty() ? file : CleanPath(fmt::format("{}/{}", folder, file));
}

}  // namespace kelto::tools::codefile
