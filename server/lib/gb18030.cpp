/*
 * Converts GB18030 to UTF-8 with iconv, one buffer at a time. Read tops up the input buffer,
 * converts what fits, and keeps the unconverted tail for its next call. ReadLine cuts lines from
 * the chunks Read returns and holds the rest in pending_; a direct Read does not look there, so
 * mixing both calls on one decoder gives text out of order.
 */
#include "lib/gb18030.h"

#include <fmt/format.h>
#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <system_error>
#include <utility>

#include "lib/error.h"

namespace kelto {
namespace {

iconv_t Handle(void* cd) { return static_cast<iconv_t>(cd); }

}  // namespace

GB18030Dec::GB18030Dec(std::istream& in) : in_(in) {
  iconv_t cd = ::iconv_open("UTF-8", "GB18030");
  // iconv_open signals failure with -1, not null. Throwing here skips the destructor, so no
  // invalid handle is closed.
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    throw Error(fmt::format("GB18030 解码器不可用 (GB18030 decoder unavailable): {}",
                            std::error_code(errno, std::system_category()).message()));
  }
  cd_ = cd;
}

GB18030Dec::~GB18030Dec() { ::iconv_close(Handle(cd_)); }

void GB18030Dec::Fail(const std::string& reason) const {
  throw Error(fmt::format("GB18030 文本解码失败 (GB18030 decoding failed): {}", reason));
}

void GB18030Dec::Fill() {
  if (eof_ || in_len_ == kBufferSize) return;
  in_.read(in_buf_ + in_len_, static_cast<std::streamsize>(kBufferSize - in_len_));
  in_len_ += static_cast<std::size_t>(in_.gcount());
  // A short read at the end sets failbit along with eofbit, so the end is tested before failure.
  if (in_.eof() && !in_.bad()) {
    eof_ = true;
  } else if (!in_) {
    Fail("读取输入失败 (read error)");
  }
}

std::optional<std::string> GB18030Dec::Read() {
  std::string out(kBufferSize, '\0');
  while (true) {
    Fill();
    if (in_len_ == 0 && eof_) return std::nullopt;
    char* src = in_buf_;
    std::size_t src_left = in_len_;
    char* dst = out.data();
    std::size_t dst_left = out.size();
    std::size_t rc = ::iconv(Handle(cd_), &src, &src_left, &dst, &dst_left);
    int err = rc == static_cast<std::size_t>(-1) ? errno : 0;
    std::size_t used = in_len_ - src_left;
    // With 4095 ASCII bytes and one lead byte, the lead byte moves to index 0 and the next Fill
    // appends after it.
    std::memmove(in_buf_, src, src_left);
    // Advanced before the checks below, so that an error names the start of the offending
    // sequence.
    in_offset_ += used;
    in_len_ = src_left;
    out.resize(out.size() - dst_left);
    if (err == EILSEQ) {
      Fail(fmt::format("偏移 {} 处的字节序列无效 (invalid byte sequence at offset {})", in_offset_,
                       in_offset_));
    }
    // EINVAL: the buffer ends inside a character; more input completes it unless there is none.
    if (err == EINVAL && eof_) {
      Fail(
          fmt::format("输入在偏移 {} 处的字符中间结束 (input ends inside a character at offset {})",
                      in_offset_, in_offset_));
    }
    if (err != 0 && err != EINVAL && err != E2BIG) {
      Fail(std::error_code(err, std::system_category()).message());
    }
    if (!out.empty()) return out;
  }
}

std::optional<std::string> GB18030Dec::ReadLine() {
  while (true) {
    std::size_t lf = pending_.find('\n');
    if (lf != std::string::npos) {
      std::string line = pending_.substr(0, lf);
      pending_.erase(0, lf + 1);
      return line;
    }
    std::optional<std::string> chunk = Read();
    if (!chunk) {
      if (pending_.empty()) return std::nullopt;
      // Emptying pending_ makes the following call report the end.
      return std::exchange(pending_, std::string());
    }
    pending_ += *chunk;
  }
}

std::string Gb18030ToUtf8(std::string_view bytes) {
  std::istringstream in{std::string(bytes)};
  GB18030Dec dec(in);
  std::string out;
  // A two-byte character often becomes three bytes, hence half as much again.
  out.reserve(bytes.size() + bytes.size() / 2);
  while (std::optional<std::string> chunk = dec.Read()) out += *chunk;
  return out;
}

}  // namespace kelto
