/*
 * Stores a code inline, renders it as decimal text and moves it through streams as a six-byte
 * header followed by its bytes. Two lengths run side by side: the byte string's size and `Len`,
 * and text, equality and records go by `Len`. Writing and reading share the header encoder and
 * decoder, so the two directions must change together.
 */
#include "codes/buffer.h"

#include <algorithm>
#include <cstring>

#include "lib/error.h"

namespace kelto::codes {

namespace {

// Decimal texts of the 256 byte values, at least two digits each.
struct ByteTexts {
  std::array<std::array<char, 4>, 256> text{};
  std::array<uint8_t, 256> size{};
  // 7 becomes "07", 42 becomes "42" and 255 becomes "255"; the size entry tells how many of the
  // four characters count.
  ByteTexts() {
    for (int v = 0; v < 256; ++v) {
      int n = 0;
      if (v >= 100) text[v][n++] = static_cast<char>('0' + v / 100);
      text[v][n++] = static_cast<char>('0' + v / 10 % 10);
      text[v][n++] = static_cast<char>('0' + v % 10);
      size[v] = static_cast<uint8_t>(n);
    }
  }
};

const ByteTexts& Texts() {
  static const ByteTexts texts;
  return texts;
}

}  // namespace

void AppendPlainText(std::span<const uint8_t> bytes, std::string& out) {
  const ByteTexts& t = Texts();
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) out.push_back(' ');
    out.append(t.text[bytes[i]].data(), t.size[bytes[i]]);
  }
}

std::string CodeView::String() const {
  std::string out;
  out.reserve(len_ * 3);
  AppendPlainText(B(), out);
  return out;
}

ByteBuffer::ByteBuffer(std::span<const uint8_t> bytes, CodeFlags flags) : flags_(flags) {
  Set(bytes);
  // Set leaves `Len` alone, so the constructor brings it level here.
  len_ = size_;
}

ByteBuffer::ByteBuffer(CodeView code) : ByteBuffer(code.B(), code.flags()) {}

void ByteBuffer::Resize(uint8_t n) {
  // Storage past the old size may still hold bytes of an earlier, longer value, so growth has to
  // clear it.
  if (n > size_) std::memset(bytes_.data() + size_, 0, n - size_);
  size_ = n;
  len_ = n;
}

void ByteBuffer::Set(std::span<const uint8_t> bytes) {
  // Bytes past 255 are dropped, which keeps the size within its uint8_t.
  size_t n = std::min(bytes.size(), kMaxLen);
  // An empty span may carry no pointer at all.
  if (n > 0) std::memmove(bytes_.data(), bytes.data(), n);
  size_ = static_cast<uint8_t>(n);
}

void ByteBuffer::Fill(uint8_t x) {
  std::memset(bytes_.data(), x, len_);
  // After a Reset the size rises from 0 to `Len`; a byte string already longer than `Len` keeps
  // its tail.
  size_ = std::max(size_, len_);
}

bool operator==(const ByteBuffer& a, const ByteBuffer& b) {
  // Bytes beyond `Len` don't count, but every flag does: `Mul` 0 and `Mul` 1 compare unequal
  // though both mean one.
  return a.len_ == b.len_ && a.flags_ == b.flags_ &&
         std::memcmp(a.bytes_.data(), b.bytes_.data(), a.len_) == 0;
}

ByteBuffer GetBuffer(uint8_t n) {
  ByteBuffer b;
  b.Resize(n);
  return b;
}

ByteBuffer GetFsBuffer(uint8_t n) {
  ByteBuffer b = GetBuffer(n);
  b.SetFs();
  return b;
}

ByteBuffer Copy(CodeView code) { return ByteBuffer(code); }

void EncodeRecordHeader(CodeView code, uint8_t out[kRecordHeader]) {
  out[0] = code.Len();
  out[1] = code.IsFs() ? 1 : 0;
  out[2] = code.IsBin() ? 1 : 0;
  out[3] = code.IsDel() ? 1 : 0;
  out[4] = code.Mul();
  out[5] = code.Style();
}

CodeFlags DecodeRecordHeader(const uint8_t in[kRecordHeader], uint8_t* len) {
  *len = in[0];
  CodeFlags f;
  f.Put(CodeFlags::kFs, in[1] == 1);
  f.Put(CodeFlags::kBin, in[2] == 1);
  f.Put(CodeFlags::kDel, in[3] == 1);
  f.mul = in[4];
  f.style = in[5];
  return f;
}

void ByteBuffer::WriteTo(std::ostream& out) const {
  uint8_t head[kRecordHeader];
  EncodeRecordHeader(View(), head);
  out.write(reinterpret_cast<const char*>(head), kRecordHeader);
  if (out) out.write(reinterpret_cast<const char*>(bytes_.data()), len_);
  if (!out) throw Error("写入号码失败");
}

bool ByteBuffer::ReadFrom(std::istream& in) {
  uint8_t head[kRecordHeader];
  in.read(reinterpret_cast<char*>(head), kRecordHeader);
  std::streamsize got = in.gcount();
  // Only a source that ends before the first header byte is a normal end; 1 to 5 bytes are a
  // damaged record.
  if (got == 0 && in.eof()) return false;
  if (got != static_cast<std::streamsize>(kRecordHeader)) throw Error("号码数据不完整");
  uint8_t len = 0;
  // Flags and `Len` are overwritten before the body is read, so a throw below leaves this code
  // changed.
  flags_ = DecodeRecordHeader(head, &len);
  Resize(len);
  in.read(reinterpret_cast<char*>(bytes_.data()), len);
  if (in.gcount() != len) throw Error("号码数据不完整");
  return true;
}

}  // namespace kelto::codes
