// The binary stored form of a code set; see FORMAT.md.

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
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

// Appends the records of the unmarked codes of [begin, end) to `out`, which has room for them.
char* PutRecords(const CodeList& list, size_t begin, size_t end, char* out) {
  std::optional<CodeList::Strided> strided = list.StridedView();
  if (strided && list.DelCount() == 0) {
    // Equal lengths and no marks: records straight from the fixed-stride block.
    const CodeList::Strided& s = *strided;
    uint8_t rec[kRecordHeader];
    if (begin < end) EncodeRecordHeader(list[begin], rec);
    for (size_t i = begin; i < end; ++i) {
      const uint8_t* p = s.base + i * s.stride;
      if (s.flagged) {
        EncodeRecordHeader(
            CodeView(p, s.width, CodeFlags{p[s.width], p[s.width + 1], p[s.width + 2]}), rec);
      }
      std::memcpy(out, rec, kRecordHeader);
      std::memcpy(out + kRecordHeader, p, s.width);
      out += kRecordHeader + s.width;
    }
    return out;
  }
  for (size_t i = begin; i < end; ++i) {
    CodeView c = list[i];
    if (c.IsDel()) continue;
    uint8_t rec[kRecordHeader];
    EncodeRecordHeader(c, rec);
    std::memcpy(out, rec, kRecordHeader);
    if (c.Len() > 0) std::memcpy(out + kRecordHeader, c.data(), c.Len());
    out += kRecordHeader + c.Len();
  }
  return out;
}

// Bytes of the records of [begin, end) at most.
size_t RecordRoom(const CodeList& list, size_t begin, size_t end) {
  std::optional<CodeList::Strided> strided = list.StridedView();
  return (end - begin) * (kRecordHeader + (strided ? strided->width : ByteBuffer::kMaxLen));
}

// Writes the header and the record of every unmarked code through `emit(bytes, n)`, in blocks
// of about kChunk bytes.
template <class Emit>
void Encode(const FCode& set, Emit&& emit) {
  const std::string head = StoredHead(set.codec());
  emit(head.data(), head.size());
  const CodeList& list = set.List();
  std::optional<CodeList::Strided> strided = list.StridedView();
  const size_t longest = kRecordHeader + (strided ? strided->width : ByteBuffer::kMaxLen);
  const size_t codes = std::max<size_t>(1, kChunk / longest);
  std::vector<char> buf(codes * longest);
  for (size_t b = 0; b < list.size(); b += codes) {
    const size_t e = std::min(list.size(), b + codes);
    char* end = PutRecords(list, b, e, buf.data());
    if (end != buf.data()) emit(buf.data(), static_cast<size_t>(end - buf.data()));
  }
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
  // The bytes ahead: at least `want` of them unless the data ends first.
  std::span<const uint8_t> Window(size_t /*want*/) {
    return {reinterpret_cast<const uint8_t*>(rest_.data()), rest_.size()};
  }
  void Skip(size_t n) { rest_.remove_prefix(n); }
  std::optional<size_t> Remaining() const { return rest_.size(); }

 private:
  std::string_view rest_;
};

// A buffered source over a stream, read in blocks; a failing stream is an error, not an end.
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
  std::span<const uint8_t> Window(size_t want) {
    if (end_ - pos_ < want && !eof_) {
      std::memmove(buf_.data(), buf_.data() + pos_, end_ - pos_);
      end_ -= pos_;
      pos_ = 0;
      while (end_ < want && Top()) {
      }
    }
    return {buf_.data() + pos_, end_ - pos_};
  }
  void Skip(size_t n) { pos_ += n; }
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
    pos_ = 0;
    end_ = 0;
    return Top();
  }
  // Reads into the free room after end_; false at the end of the stream.
  bool Top() {
    if (eof_) return false;
    in_.read(reinterpret_cast<char*>(buf_.data() + end_),
             static_cast<std::streamsize>(buf_.size() - end_));
    std::streamsize got = in_.gcount();
    if (in_.bad()) throw Error("读取号码失败");
    if (got <= 0 || in_.eof()) eof_ = true;
    end_ += static_cast<size_t>(got);
    return got > 0;
  }

  std::istream& in_;
  std::vector<uint8_t> buf_;
  size_t pos_ = 0;
  size_t end_ = 0;
  bool eof_ = false;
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
  // Records are taken from windows of the source in place; a header equal to the one before
  // needs no second check.
  constexpr size_t kLongest = kRecordHeader + ByteBuffer::kMaxLen;
  uint8_t last[kRecordHeader] = {};
  bool have_last = false;
  uint8_t len = 0;
  CodeFlags flags;
  while (true) {
    std::span<const uint8_t> w = in.Window(kLongest);
    if (w.empty()) return;
    const uint8_t* p = w.data();
    const uint8_t* end = p + w.size();
    while (static_cast<size_t>(end - p) >= kRecordHeader) {
      if (!have_last || std::memcmp(p, last, kRecordHeader) != 0) {
        flags = DecodeRecordHeader(p, &len);
        // The writer leaves marked codes out, so a marked record is damage, not a code to
        // keep; so is a length or form that no code of the game has.
        if (flags.del() || !codec.FitsLen(flags, len)) Damaged();
        std::memcpy(last, p, kRecordHeader);
        have_last = true;
      }
      if (static_cast<size_t>(end - p) < kRecordHeader + len) break;
      uint8_t* dst = list.AppendUninit(len, flags);
      if (len > 0) std::memcpy(dst, p + kRecordHeader, len);
      p += kRecordHeader + len;
    }
    size_t used = static_cast<size_t>(p - w.data());
    // A window holds a whole record unless the data ends inside it.
    if (used == 0) Truncated();
    in.Skip(used);
  }
}

}  // namespace

std::string StoredHead(const Code& codec) {
  std::string remark = codec.GetRemark();
  if (remark.size() > std::numeric_limits<uint32_t>::max()) throw Error("号码备注过长");
  uint32_t r = static_cast<uint32_t>(remark.size());
  const char head[kHeader] = {static_cast<char>(kMarker),
                              0,
                              0,
                              static_cast<char>(r & 0xFF),
                              static_cast<char>(r >> 8 & 0xFF),
                              static_cast<char>(r >> 16 & 0xFF),
                              static_cast<char>(r >> 24)};
  return std::string(head, kHeader) + remark;
}

void AppendRecords(const CodeList& list, size_t begin, size_t end, std::string& out) {
  if (begin >= end) return;
  const size_t at = out.size();
  out.resize(at + RecordRoom(list, begin, end));
  char* last = PutRecords(list, begin, end, out.data() + at);
  out.resize(static_cast<size_t>(last - out.data()));
}

void FCode::WriteTo(std::ostream& out) const {
  Encode(*this, [&out](const char* p, size_t n) {
    out.write(p, static_cast<std::streamsize>(n));
    if (!out) throw Error("写入号码失败");
  });
}

void FCode::WriteBlocks(const std::function<void(std::string_view)>& sink) const {
  Encode(*this, [&sink](const char* p, size_t n) { sink(std::string_view(p, n)); });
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
