#pragma once

// Writing result files next to the user's own: names joined to a folder are checked so that
// they stay inside it, files appear whole (written to a temporary name and renamed), and an
// existing file is moved aside without replacing anything.

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace kelto::workbench {

// Throws kelto::Error "无效文件名: <name>" when the text could name a path outside the folder
// it is joined to: a "/" or "\" separator, "..", or a NUL byte.
void CheckFileName(std::string_view name);

// Throws kelto::Error for a folder that results may not be written into: "未指定保存文件夹"
// when it is empty, "无效文件夹: <folder>(须为绝对路径)" when it is relative (it would name a
// place inside the server's working folder, wherever that happens to be).
void CheckFolder(std::string_view folder);

// The text of a file that could not be made at `path`: "文件夹不存在: <folder>" when its folder
// is missing, "磁盘空间不足" when refused for space, else "无法创建文件 <path>: <reason>".
std::string CreateFailure(const std::filesystem::path& path, int err);

// Writes the file through `write` into a temporary file of the same folder and renames it over
// `path`, so the path holds either the old file or the whole new one; a new file gets the
// permission bits 0644 less the umask. Throws kelto::Error (the temporary file is removed then).
void WriteWhole(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write);

// Removes the temporary files that WriteWhole left below `folder` (at most `depth` folders
// down) when a process was killed while writing: names "<file>.<pid>.<n>.tmp" whose advisory
// lock (which their writer holds while it writes) can be taken, whatever became of the process
// id. Returns how many it removed; failures are logged and passed over.
size_t RemoveLeftovers(const std::filesystem::path& folder, int depth = 4);

// Moves `from` to `to`, or, when `to` is taken, to `to` with "_1", "_2", … before its
// extension; never replaces a file. Returns the name used. Throws kelto::Error.
std::filesystem::path MoveAside(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace kelto::workbench
