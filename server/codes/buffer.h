#pragma once

// One code (a ticket or number combination of any game) and its binary record.
//
// Codes are values with inline storage: making, copying and dropping one never allocates.
// Hence there is no buffer pool: `GetBuffer` gives a fresh code (all flags false, `Mul` 0,
// `Style` 0) and a code is released by letting it go out of scope. Code sets keep their codes
// in contiguous storage (`CodeList`, code_list.h), not as `ByteBuffer` objects.

#include <array>
#include <cstdint>
#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace kelto::codes {

// The flags of one code. `mul` 0 and 1 both mean a multiple of one.
struct CodeFlags {
  static constexpr uint8_t kFs = 1;   // compound code (always in bitmask form)
  static constexpr uint8_t kBin = 2;  // bitmask form; decimal form when clear
  static constexpr uint8_t kDel = 4;  // marked deleted inside a code set

  uint8_t bits = 0;
  uint8_t mul = 0;
  uint8_t style = 0;  // the play (pick-N of the 20-of-80 game), 0 where a game has none

  bool fs() const { return bits & kFs; }
  bool bin() const { return bits & kBin; }
  bool del() const { return bits & kDel; }
  void Put(uint8_t flag, bool on) { bits = on ? (bits | flag) : (bits & ~flag); }
  CodeFlags WithoutDel() const { return {static_cast<uint8_t>(bits & ~kDel), mul, style}; }
  friend bool operator==(const CodeFlags&, const CodeFlags&) = default;
};

// A read-only view of one code: its bytes and flags. Valid while the code it was taken from
// is neither changed nor moved (for a code in a `CodeList`: until the list is changed).
class CodeView {
 public:
  CodeView() = default;
  CodeView(const uint8_t* data, uint8_t len, CodeFlags flags)
      : data_(data), len_(len), flags_(flags) {}

  std::span<const uint8_t> B() const { return {data_, len_}; }
  const uint8_t* data() const { return data_; }
  uint8_t Len() const { return len_; }
  uint8_t operator[](size_t i) const { return data_[i]; }
  CodeFlags flags() const { return flags_; }
  bool IsFs() const { return flags_.fs(); }
  bool IsBin() const { return flags_.bin(); }
  bool IsDel() const { return flags_.del(); }
  bool IsDs() const { return !flags_.fs(); }
  bool IsDelete() const { return flags_.del(); }
  bool Valid() const { return !flags_.del(); }
  uint8_t Mul() const { return flags_.mul; }
  uint8_t Style() const { return flags_.style; }

  // The plain text form: each byte in decimal with at least two digits, separated by blanks.
  std::string String() const;

 private:
  const uint8_t* data_ = nullptr;
  uint8_t len_ = 0;
  CodeFlags flags_;
};

// One code owned by its holder. `B` (the byte string) and `Len` are the same length after
// every operation except `Set` and `Reset`, whose callers restore the equality.
// Not thread-safe; a code is touched by one task at a time.
class ByteBuffer {
 public:
  static constexpr size_t kMaxLen = 255;

  ByteBuffer() = default;
  // A code holding a copy of `bytes` (at most 255) with the given flags.
  explicit ByteBuffer(std::span<const uint8_t> bytes, CodeFlags flags = {});
  explicit ByteBuffer(CodeView code);

  std::span<const uint8_t> B() const { return {bytes_.data(), size_}; }
  uint8_t* data() { return bytes_.data(); }
  const uint8_t* data() const { return bytes_.data(); }
  uint8_t& operator[](size_t i) { return bytes_[i]; }
  uint8_t operator[](size_t i) const { return bytes_[i]; }

  uint8_t Len() const { return len_; }
  // Sets `Len` and brings the byte string to n bytes; bytes that appear are zero.
  void Resize(uint8_t n);
  // Sets `Len` alone.
  void SetLen(uint8_t n) { len_ = n; }

  CodeFlags flags() const { return flags_; }
  void SetFlags(CodeFlags f) { flags_ = f; }
  bool IsFs() const { return flags_.fs(); }
  bool IsBin() const { return flags_.bin(); }
  bool IsDel() const { return flags_.del(); }
  uint8_t Mul() const { return flags_.mul; }
  uint8_t Style() const { return flags_.style; }
  void SetBin(bool on) { flags_.Put(CodeFlags::kBin, on); }
  void SetMul(uint8_t m) { flags_.mul = m; }
  void SetStyle(uint8_t s) { flags_.style = s; }

  void SetDelete() { flags_.Put(CodeFlags::kDel, true); }
  bool IsDelete() const { return flags_.del(); }
  bool Valid() const { return !flags_.del(); }
  // Compound implies bitmask form: sets `IsFs` and `IsBin`.
  void SetFs() { flags_.bits |= CodeFlags::kFs | CodeFlags::kBin; }
  // Clears `IsFs`; `IsBin` stays.
  void SetDs() { flags_.Put(CodeFlags::kFs, false); }
  bool IsDs() const { return !flags_.fs(); }

  // Replaces the byte string with a copy of `bytes` (at most 255); `Len` is not changed.
  void Set(std::span<const uint8_t> bytes);
  // Empties the byte string; `Len` is not changed.
  void Reset() { size_ = 0; }
  // Sets each of the first `Len` bytes to x.
  void Fill(uint8_t x);
  ByteBuffer Clone() const { return *this; }

  // The code over its first `Len` bytes.
  CodeView View() const { return CodeView(bytes_.data(), len_, flags_); }
  operator CodeView() const { return View(); }  // NOLINT(google-explicit-constructor)

  // Writes the code record; throws kelto::Error when the sink fails.
  void WriteTo(std::ostream& out) const;
  // Reads one code record. Returns false when the source ends before the record starts;
  // throws kelto::Error for a record cut short or a read error.
  bool ReadFrom(std::istream& in);

  std::string String() const { return View().String(); }

  friend bool operator==(const ByteBuffer& a, const ByteBuffer& b);

 private:
  std::array<uint8_t, kMaxLen> bytes_{};
  uint8_t size_ = 0;
  uint8_t len_ = 0;
  CodeFlags flags_;
};

// A fresh code of n bytes, all zero; all flags false, `Mul` 0, `Style` 0.
ByteBuffer GetBuffer(uint8_t n);
// An empty compound code of n zero bytes in bitmask form (`IsFs`, `IsBin`).
ByteBuffer GetFsBuffer(uint8_t n);
// A copy of the code with its flags and its first `Len` bytes.
ByteBuffer Copy(CodeView code);

// The code record: `Len`, `IsFs`, `IsBin`, `IsDel`, `Mul`, `Style` (one byte each, flags as 1
// or 0), then the `Len` bytes.
constexpr size_t kRecordHeader = 6;
void EncodeRecordHeader(CodeView code, uint8_t out[kRecordHeader]);
// Reads `Len` and the flags of a record header; a flag byte is true only when it is 1.
CodeFlags DecodeRecordHeader(const uint8_t in[kRecordHeader], uint8_t* len);

// Appends the plain text form of the bytes to out.
void AppendPlainText(std::span<const uint8_t> bytes, std::string& out);

}  // namespace kelto::codes
