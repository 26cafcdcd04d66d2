#pragma once

// The messages between the server and its formula processes (`kelto_formula`, SCRIPTS.md): frames
// of [u32 payload size][u8 kind][payload] over a pipe each way, numbers in the machine's own byte
// order (both ends are the same build), texts as [u32 size][bytes].

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace kelto::script::wire {

enum class Kind : std::uint8_t {
  // server -> process
  kOpen = 1,    // u64 session, u32 game, i64 issue, i64 budget ms, u64 memory budget, text formula
  kRun = 2,     // u8 want text, u32 n, n × text code: one run of the formula per code
  kTest = 3,    // text code: the formula test of one code
  kDraw = 4,    // u8 ok, text draw bytes or error: the answer to kAskDraw
  kModule = 5,  // u8 ok, text path, text source, or u8 0, text error: the answer to kAskModule
  // process -> server
  kOpened = 20,     // u8 ok, text error
  kResults = 21,    // u32 n, n × (u8 Status, f64 number, text)
  kTested = 22,     // u8 ok, text value or refusal
  kAskDraw = 23,    // i64 issue, i64 offset
  kAskModule = 24,  // text name
  kLog = 25,        // u8 level (0 info, 1 warning, 2 error), text
};

// How one run ended, in kResults.
enum class Status : std::uint8_t { kOk = 0, kFailed = 1, kTime = 2, kMemory = 3 };

// The page the server shares with a formula process (a descriptor the process is given): when
// the process began its current piece of work (a run, the making of an engine), in
// steady-clock nanoseconds, which both processes read alike; 0 while it waits for the server.
// The index within its batch of the run then going on tells the server which runs were done.
struct Beat {
  std::atomic<std::int64_t> since{0};
  std::atomic<std::uint32_t> index{0};
};

inline std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The descriptors of a formula process: its end of a socket pair to the server, which carries
// the frames both ways, and the Beat page.
inline constexpr int kChannel = 0;
inline constexpr int kBeat = 3;

// A frame's payload under construction.
class Out {
 public:
  explicit Out(Kind kind) { bytes_.assign(5, '\0'), bytes_[4] = static_cast<char>(kind); }

  template <class T>
  Out& Put(T value) {
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    return *this;
  }
  Out& Text(std::string_view text) {
    Put(static_cast<std::uint32_t>(text.size()));
    bytes_.append(text);
    return *this;
  }
  // The whole frame, its size filled in.
  const std::string& Frame() {
    const auto n = static_cast<std::uint32_t>(bytes_.size() - 5);
    std::memcpy(bytes_.data(), &n, sizeof n);
    return bytes_;
  }

 private:
  std::string bytes_;
};

// A received frame's payload, read in order. A read past its end throws kelto::Error: a frame
// from a process that is not ours, or broken off.
class In {
 public:
  In(Kind kind, std::string payload) : kind_(kind), bytes_(std::move(payload)) {}

  Kind kind() const { return kind_; }
  template <class T>
  T Get() {
    T value;
    std::memcpy(&value, Take(sizeof value), sizeof value);
    return value;
  }
  std::string_view Text() {
    const auto n = Get<std::uint32_t>();
    return {Take(n), n};
  }

 private:
  const char* Take(std::size_t n);

  Kind kind_;
  std::string bytes_;
  std::size_t at_ = 0;
};

// Frame limit: a formula text or a batch of codes fits well within it; past it a frame is
// refused as broken.
inline constexpr std::uint32_t kMaxFrame = std::uint32_t{64} << 20;

// Writes the whole frame to a socket, without a SIGPIPE; false when the other end is gone.
bool Send(int fd, Out& out);

// The frames coming in on one descriptor.
class Reader {
 public:
  explicit Reader(int fd) : fd_(fd) {}

  // The next whole frame received; nothing when none is whole yet.
  std::optional<In> Pop();
  // Waits up to timeout_ms (-1: without end) for bytes and takes what has come. False when the
  // other end is gone, or a frame is broken (past kMaxFrame); true on bytes or on the timeout.
  bool Fill(int timeout_ms);
  // The next frame, waiting without end; nothing when the other end is gone.
  std::optional<In> Next();

 private:
  // The length of the frame at at_, once its head has come.
  std::optional<std::uint32_t> Length() const;

  int fd_;
  std::string buf_;
  std::size_t at_ = 0;
};

}  // namespace kelto::script::wire
