#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace kelto {

// Decodes GB18030 text read from a stream into UTF-8, through input and output buffers of
// 4096 bytes each. A sequence that is not GB18030, input that ends inside a character, or a
// failing stream throw kelto::Error. Not thread-safe: one reader per thread.
class GB18030Dec {
 public:
  static constexpr std::size_t kBufferSize = 4096;

  // `in` must outlive the decoder.
  explicit GB18030Dec(std::istream& in);
  ~GB18030Dec();
  GB18030Dec(const GB18030Dec&) = delete;
  GB18030Dec& operator=(const GB18030Dec&) = delete;

  // The next piece of decoded text (at most kBufferSize bytes, never a split UTF-8 character);
  // empty at the end of the input.
  std::optional<std::string> Read();

  // The next line without its line feed; empty at the end of the input. A last line without a
  // line feed is still a line.
  std::optional<std::string> ReadLine();

 private:
  void Fill();
  [[noreturn]] void Fail(const std::string& reason) const;

  std::istream& in_;
  void* cd_;  // iconv_t
  char in_buf_[kBufferSize];
  std::size_t in_len_ = 0;       // undecoded bytes at the start of in_buf_
  std::uint64_t in_offset_ = 0;  // input offset of in_buf_[0], for error messages
  bool eof_ = false;
  std::string pending_;  // decoded text not yet returned by ReadLine
};

// Decodes a whole GB18030 buffer into UTF-8; errors as GB18030Dec.
std::string Gb18030ToUtf8(std::string_view bytes);

}  // namespace kelto
