#pragma once

// Plain code text files: reading them under the comment rules, writing them line by line, and
// the path rules of the set-operation and split outputs. Thread-safe (no shared state).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/text_list.h"

namespace kelto::tools::codefile {

// The file's lines, each trimmed, without empty lines, "//" lines and "/*" ... "*/" blocks.
// Throws kelto::Error with the operating system's text when it cannot be opened or read.
std::vector<std::string> LoadFileCode(const std::string& path);

// A code text file read whole: its lines under the same rules as LoadFileCode, as views into
// `text`; the record must stay where it was filled.
struct LineFile {
  std::string text;
  std::vector<std::string_view> lines;
};
// Fills `out` from the file; throws as LoadFileCode does.
void ReadLineFile(const std::string& path, LineFile& out);
// The ticket lines of a list of lines (a pasted text, a file's lines sent by the program) under
// the same rules, as views into `lines`: a blank line, such as the text after a final line
// break, is no line.
std::vector<std::string_view> TicketLines(std::span<const std::string> lines);
std::vector<std::string_view> TicketLines(const TextList& lines);

// Writes every line followed by "\n" into a temporary file beside `path` and renames it over
// `path` (workbench::WriteWhole): the path holds the old file or the whole new one, never part of
// it. Throws kelto::Error as WriteWhole does: "磁盘空间不足", "文件夹不存在: <folder>", ….
void SaveFile(const std::string& path, std::span<const std::string> lines);
void SaveFile(const std::string& path, std::span<const std::string_view> lines);

// The slash path cleaned: repeated "/" reduced, "." and ".." elements resolved; "." for an
// empty result.
std::string CleanPath(std::string_view path);

// The set-operation output for target `target` and `lines` lines: the folder of the target up
// to its last "/", the name's stem up to its first ".", then "_<lines>行" and the extension
// from the target's last "." (when no "/" follows it).
std::string CountedName(std::string_view target, size_t lines);

// The split piece `piece` of source `source` cut every `per` lines, in folder `folder`:
// "<stem>_拆_<per>_<piece as 3 or more digits><ext>", the stem being the source's last element
// without its last extension.
std::string PieceName(std::string_view source, std::string_view folder, int64_t per,
                      int64_t piece);

}  // namespace kelto::tools::codefile
