#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace kelto {

// The one failure type of the server. The message is the user-facing text; the code is the
// envelope code (0 for an operation's own error). Thrown by operations and caught only by the
// route wrappers, which turn it into the reply envelope.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message, int code = 0)
      : std::runtime_error(message), code_(code) {}

  int code() const { return code_; }

 private:
  int code_;
};

// The Chinese text of a system error number (errno), for messages that name the file it
// concerns: "文件不存在" for ENOENT, "磁盘空间不足" for ENOSPC, and so on; "系统错误 <n>" for a
// number without a text of its own.
std::string SystemText(int err);

// "无法打开 <path>: <SystemText(err)>": the text of a file that could not be opened.
std::string OpenFailure(const std::string& path, int err);
// The text of a failed file-system operation on `path`: "<what failed> <path>: <SystemText>",
// for the operations "open", "read", "write", "mkdir", "rename" and "remove" (another
// operation is named as given).
std::string FileFailure(std::string_view op, const std::string& path, int err);

// Always-on invariant check for conditions that user input can never reach.
[[noreturn]] void AssertFail(const char* expr, const char* file, int line);

}  // namespace kelto

#define KELTO_ASSERT(cond) \
  ((cond) ? (void)0 : ::kelto::AssertFail(#cond, __FILE__, __LINE__))
