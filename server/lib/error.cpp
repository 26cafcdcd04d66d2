/*
 * Builds the Chinese texts for failed system calls and ends the process on a broken invariant.
 * FileFailure joins an operation, a path and the text from SystemText.
 */
#include "lib/error.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kelto {

// Numbers that call for the same response share a text, such as EACCES and EPERM. The number is
// passed in, so later calls that change errno do not matter.
std::string SystemText(int err) {
  switch (err) {
    case ENOENT: return "文件不存在";
    case EACCES:
    case EPERM: return "没有权限";
    case ENOSPC:
    case EDQUOT: return "磁盘空间不足";
    case EROFS: return "文件系统只读";
    case EIO: return "读写出错";
    case ENOTDIR: return "路径中有一段不是文件夹";
    case EISDIR: return "是文件夹";
    case EEXIST: return "已存在";
    case ENOTEMPTY: return "文件夹不为空";
    case ENOMEM: return "内存不足";
    case EMFILE:
    case ENFILE: return "打开的文件过多";
    case ENAMETOOLONG: return "名称过长";
    case ELOOP: return "符号链接层数过多";
    case EXDEV: return "不能跨文件系统移动";
    case EBUSY: return "正被占用";
    case EAGAIN: return "暂时不可用";
    case EINVAL: return "参数无效";
    case EFBIG: return "文件过大";
    default: return "系统错误 " + std::to_string(err);
  }
}

std::string OpenFailure(const std::string& path, int err) { return FileFailure("open", path, err); }

std::string FileFailure(std::string_view op, const std::string& path, int err) {
  std::string what = op == "open"     ? "无法打开"
                     : op == "read"   ? "无法读取"
                     : op == "write"  ? "无法写入"
                     : op == "mkdir"  ? "无法创建文件夹"
                     : op == "rename" ? "无法移动"
                     : op == "remove" ? "无法删除"
                                      : std::string(op);
  return what + " " + path + ": " + SystemText(err);
}

void AssertFail(const char* expr, const char* file, int line) {
  std::fprintf(stderr, "assertion failed: %s (%s:%d)\n", expr, file, line);
  // Ends the process without unwinding, so no handler can catch it.
  std::abort();
}

}  // namespace kelto
