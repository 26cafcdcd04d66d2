// The binary stored form of a code set; see FORMAT.md.

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "codes/fcode.h"
#include "lib/error.h"

namespace kelto::codes {

namespace {

constexpr uint8_t kMarker = 0x1B;
constexpr size_t kHeader = 7;
constexpr size_t kChunk = 1 << 20;

[[noreturn]] void Truncated() { throw Error("号码数据不完整"); }
[[noreturn]] void Damaged() { throw Error("号码数据已损坏"); }

// Writes the header and the record of every unmarked code through `emit(bytes, n)`, in chunks.
template <class Emit>
void Encode(const FCode& set, Emit&& emit) {
  std::string remark = set.codec().GetRemark();
  if (remark.size() > std::numeric_limits<uint32_t>::max()) throw Error("号码备注过长");
  std::string buf;
  buf.reserve(kChunk + kRecordHeader + ByteBuffer::kMaxLen);
  uint32_t r = static_cast<uint32_t>(remark.size());
  const char head[kHeader] = {static_cast<char>(kMarker),
                              0,
                              0,
                              static_cast<char>(r & 0xFF),
                              static_cast<char>(r >> 8 & 0xFF),
                              static_cast<char>(r >> 16 & 0xFF),
                              static_cast<char>(r >> 24)};
  buf.append(head, kHeader);
  buf.append(remark);
  const CodeList& list = set.List();
  for (size_t i = 0; i < list.size(); ++i) {
    CodeView c = list[i];
    if (c.IsDel()) continue;
    uint8_t rec[kRecordHeader];
    EncodeRecordHeader(c, rec);
    buf.append(reinterpret_cast<const char*>(rec), kRecordHeader);
    buf.append(reinterpret_cast<const char*>(c.data()), c.Len());
    if (buf.size() >= kChunk) {
      emit(buf.data(), buf.size());
      buf.clear();
    }
  }
  if (!buf.empty()) emit(buf.data(), buf.size());
}

// A source over bytes in memory.
class MemReader {
 public:
  explicit MemReader(std::string_view bytes) : rest_(bytes) {}
  int Peek() { return rest_.empty() ? -1 : static_cast<uint8_t>(rest_[0]); }
  size_t Read(uint8_t* dst, size_t n) {
    n = std::min(n, rest_.size());
    if (n > 0) std::memcpy(dst, rest_.data(), n);
    rest_.remove_prefix(n);
    return n;
  }
  std::optional<size_t> Remaining() const { return rest_.size(); }

 private:
  std::string_view rest_;
};

// A buffered source over a stream; a failing stream is an error, not an end.
class StreamReader {
 public:
  explicit StreamReader(std::istream& in) : in_(in), buf_(kChunk) {}
  int Peek() {
    if (pos_ == end_ && !Fill()) return -1;
    return buf_[pos_];
  }
  size_t Read(uint8_t* dst, size_t n) {
    size_t done = 0;
    while (done < n) {
      if (pos_ == end_ && !Fill()) break;
      size_t k = std::min(n - done, end_ - pos_);
      std::memcpy(dst + done, buf_.data() + pos_, k);
      pos_ += k;
      done += k;
    }
    return done;
  }
  std::optional<size_t> Remaining() {
    auto here = in_.tellg();
    if (here < 0) return std::nullopt;
    in_.seekg(0, std::ios::end);
    auto end = in_.tellg();
    in_.seekg(here);
    if (end < here || !in_) {
      in_.clear();
      in_.seekg(here);
      return std::nullopt;
    }
    return static_cast<size_t>(end - here) + (end_ - pos_);
  }

 private:
  bool Fill() {
    in_.read(reinterpret_cast<char*>(buf_.data()), static_cast<std::streamsize>(buf_.size()));
    std::streamsize got = in_.gcount();
    if (in_.bad()) throw Error("读取号码失败");
    pos_ = 0;
    end_ = static_cast<size_t>(got);
    return got > 0;
  }

  std::istream& in_;
  std::vector<uint8_t> buf_;
  size_t pos_ = 0;
  size_t end_ = 0;
};

template <class Reader>
void Decode(Reader& in, Code& codec, CodeList& list) {
  int first = in.Peek();
  if (first < 0) throw Error("号码数据为空");
  if (first == kMarker) {
    uint8_t head[kHeader];
    if (in.Read(head, kHeader) != kHeader) Truncated();
    uint32_t r = uint32_t{head[3]} | uint32_t{head[4]} << 8 | uint32_t{head[5]} << 16 |
                 uint32_t{head[6]} << 24;
    if (r > 0) {
      // Read in steps so that a damaged length cannot make one huge allocation.
      std::string remark;
      while (remark.size() < r) {
        size_t step = std::min<size_t>(r - remark.size(), kChunk);
        size_t at = remark.size();
        remark.resize(at + step);
        if (in.Read(reinterpret_cast<uint8_t*>(remark.data() + at), step) != step) Truncated();
      }
      codec.SetRemark(remark);
    }
  }
  if (auto rest = in.Remaining()) {
    uint8_t len = codec.Len();
    list.Reserve(*rest / (kRecordHeader + len), len);
  }
  while (true) {
    uint8_t rec[kRecordHeader];
    size_t got = in.Read(rec, kRecordHeader);
    if (got == 0) return;
    if (got != kRecordHeader) Truncated();
    uint8_t len = 0;
    CodeFlags flags = DecodeRecordHeader(rec, &len);
    // The writer leaves marked codes out, so a marked record is damage, not a code to keep;
    // so is a length or form that no code of the game has.
    if (flags.del() || !codec.FitsLen(flags, len)) Damaged();
    uint8_t* p = list.AppendUninit(len, flags);
    if (in.Read(p, len) != len) {
      list.Truncate(list.size() - 1);
      Truncated();
    }
  }
}

}  // namespace

void FCode::WriteTo(std::ostream& out) const {
  Encode(*this, [&out](const char* p, size_t n) {
    out.write(p, static_cast<std::streamsize>(n));
    if (!out) throw Error("写入号码失败");
  });
}

std::string FCode::Bytes() const {
  std::string bytes;
  Encode(*this, [&bytes](const char* p, size_t n) { bytes.append(p, n); });
  return bytes;
}

void FCode::ReadFrom(std::istream& in) {
  Empty();
  StreamReader reader(in);
  Decode(reader, *codec_, list_);
  list_.ShrinkToFit();
}

void FCode::ReadFrom(std::string_view bytes) {
  Empty();
  MemReader reader(bytes);
  Decode(reader, *codec_, list_);
  list_.ShrinkToFit();
}

}  // namespace kelto::codes
