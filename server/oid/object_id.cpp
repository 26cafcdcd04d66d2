/*
 * Makes, parses and prints 12-byte ids. NewObjectId joins the clock's seconds with a machine hash
 * and process id, read once into a function-local static, and with the low 24 bits of an atomic
 * counter, the one part of that state that changes afterwards. Text goes through DecodeHex, which
 * returns its complaint as a string; UnmarshalText puts that into the Error it throws, while
 * ObjectIdHex only tests it. Quote makes arbitrary bytes printable for messages.
 */
#include "oid/object_id.h"

#include <fmt/format.h>
#include <nettle/md5.h>
#include <sys/random.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lib/error.h"

namespace kelto::oid {
namespace {

// Fills buf from the system's cryptographic random source; returns 0 or the errno value.
int ReadRandom(void* buf, std::size_t size) {
  // getrandom may deliver fewer bytes than asked, so the loop moves out and size forward until
  // nothing is left.
  auto* out = static_cast<unsigned char*>(buf);
  while (size > 0) {
    ssize_t n = getrandom(out, size, 0);
    if (n < 0) {
      // An interrupted call delivered nothing, so it is repeated with the same position and size.
      if (errno == EINTR) continue;
      return errno;
    }
    out += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

// Aborting rather than throwing matters in ProcessState's constructor: after an exception, the
// next State() call would try the construction again.
[[noreturn]] void Fatal(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::abort();
}

// The process-wide state, read once.
struct ProcessState {
  // The random seed makes equal ids unlikely when two processes share machine and process bytes
  // within one second.
  ProcessState() {
    std::uint32_t seed = 0;
    if (int err = ReadRandom(&seed, sizeof seed); err != 0) {
      Fatal(fmt::format("cannot read random object id: {}", std::strerror(err)));
    }
    counter.store(seed);

    // The zeroed array and the size less one keep a final NUL even if a long name is cut, so
    // strlen stays in bounds.
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0) {
      md5_ctx ctx;
      md5_init(&ctx);
      md5_update(&ctx, std::strlen(host), reinterpret_cast<const std::uint8_t*>(host));
      std::uint8_t digest[MD5_DIGEST_SIZE];
      md5_digest(&ctx, sizeof digest, digest);
      std::memcpy(machine.data(), digest, machine.size());
    } else {
      // The text is copied before ReadRandom runs, since that call can overwrite errno.
      std::string host_error = std::strerror(errno);
      if (int err = ReadRandom(machine.data(), machine.size()); err != 0) {
        Fatal(fmt::format("cannot get hostname: {}; {}", host_error, std::strerror(err)));
      }
    }
    // Keeps the low 16 bits only: process 70000 is stored as 4464.
    pid = static_cast<std::uint16_t>(getpid());
  }

  std::atomic<std::uint32_t> counter;
  std::array<unsigned char, 3> machine{};
  std::uint16_t pid = 0;
};

// The static is built on the first call, and concurrent first callers wait for it, so none sees it
// half filled. Parsing and printing never trigger it.
ProcessState& State() {
  static ProcessState state;
  return state;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Two bytes suffice because InvalidByte passes at most 0xFF. For 0xE9 the result is C3 A9.
void AppendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else {  // below 0x800
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The hexadecimal decoder's complaint about byte b, e.g. "invalid byte: U+0067 'g'".
std::string InvalidByte(unsigned char b) {
  std::string out = fmt::format("invalid byte: U+{:04X}", b);
  // The byte is read as a code point of the same number; control characters, 0x7F to 0x9F
  // included, get no quoted form.
  if ((b >= 0x20 && b < 0x7F) || b >= 0xA0) {
    out += " '";
    AppendUtf8(out, b);
    out += "'";
  }
  return out;
}

// Decodes 2 * out.size() hexadecimal digits; returns the error text or empty.
std::string DecodeHex(std::string_view text, std::string& out) {
  // An odd last digit would be dropped by the division, so callers check for 24 digits first.
  // After a failure out is partly filled, which is why they decode into a local string.
  out.assign(text.size() / 2, '\0');
  for (std::size_t i = 0; i < out.size(); ++i) {
    int high = HexValue(text[2 * i]);
    if (high < 0) return InvalidByte(static_cast<unsigned char>(text[2 * i]));
    int low = HexValue(text[2 * i + 1]);
    if (low < 0) return InvalidByte(static_cast<unsigned char>(text[2 * i + 1]));
    out[i] = static_cast<char>(high << 4 | low);
  }
  return {};
}

// Length of the valid UTF-8 sequence at the start of s, or 0.
std::size_t Utf8Length(std::string_view s, unsigned* code) {
  // s must not be empty, as the first byte is read at once. A continuation byte (0x80 to 0xBF)
  // cannot start a sequence and gives n = 0.
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  std::size_t n = b(0) >= 0xF0 ? 4 : b(0) >= 0xE0 ? 3 : b(0) >= 0xC0 ? 2 : 0;
  if (n == 0 || b(0) > 0xF4 || s.size() < n) return 0;
  // The mask strips the length marker: 0x1F for n = 2, 0x0F for 3, 0x07 for 4. C3 A9 gives 3, then
  // 3 << 6 | 0x29 = 0xE9.
  unsigned c = b(0) & (0x7F >> n);
  for (std::size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
    c = c << 6 | (b(i) & 0x3F);
  }
  static constexpr unsigned kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  // kMin refuses overlong forms, such as C0 80 for 0; surrogates and values past U+10FFFF are
  // refused too.
  if (c < kMin[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  *code = c;
  return n;
}

// text in double quotes with special characters escaped.
std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      switch (c) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\a':
          out += "\\a";
          break;
        case '\b':
          out += "\\b";
          break;
        case '\f':
          out += "\\f";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        case '\v':
          out += "\\v";
          break;
        default:
          if (c < 0x20 || c == 0x7F) {
            out += fmt::format("\\x{:02x}", c);
          } else {
            out += static_cast<char>(c);
          }
      }
      ++i;
      continue;
    }
    unsigned code = 0;
    std::size_t n = Utf8Length(text.substr(i), &code);
    if (n == 0) {
      // Only this byte is escaped and the scan resumes at the next one, so valid text after it is
      // kept.
      out += fmt::format("\\x{:02x}", c);
      ++i;
    } else if (code < 0xA0) {  // C1 controls
      out += fmt::format("\\u{:04x}", code);
      i += n;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  out += '"';
  return out;
}

}  // namespace

std::string ObjectId::Hex() const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes_.size() * 2);
  for (char c : bytes_) {
    // char may be signed; without the cast a byte from 0x80 up would give a negative index.
    auto b = static_cast<unsigned char>(c);
    out += kDigits[b >> 4];
    out += kDigits[b & 0xF];
  }
  return out;
}

std::chrono::sys_seconds ObjectId::Time() const {
  if (bytes_.size() != 12) throw Error(fmt::format("invalid ObjectId: {}", Quote(bytes_)));
  std::uint32_t seconds = 0;
  // Bytes 5f 5e 10 00 give 0x5F5E1000 = 1600000000. The cast stops sign extension from setting the
  // higher bits.
  for (int i = 0; i < 4; ++i) seconds = seconds << 8 | static_cast<unsigned char>(bytes_[i]);
  return std::chrono::sys_seconds(std::chrono::seconds(seconds));
}

void ObjectId::UnmarshalText(std::string_view text) {
  if (text.empty() || text == " ") {
    bytes_.clear();
    return;
  }
  if (text.size() != 24) throw Error(fmt::format("invalid ObjectId: {}", text));
  // Decoding into a local keeps bytes_ untouched when a digit is bad.
  std::string bytes;
  if (std::string err = DecodeHex(text, bytes); !err.empty()) {
    throw Error(fmt::format("invalid ObjectId: {} ({})", text, err));
  }
  bytes_ = std::move(bytes);
}

ObjectId NewObjectId() {
  ProcessState& state = State();
  auto seconds = static_cast<std::uint32_t>(
      std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())
          .time_since_epoch()
          .count());
  // fetch_add returns the old value, so adding 1 gives this call's own number. Relaxed order is
  // enough: only the increment must be atomic, and the other fields are fixed once State()
  // returns.
  std::uint32_t count = state.counter.fetch_add(1, std::memory_order_relaxed) + 1;
  std::string b(12, '\0');
  // std::string compares bytes as unsigned, so the high byte first makes later seconds sort later,
  // even above 0x7FFFFFFF.
  b[0] = static_cast<char>(seconds >> 24);
  b[1] = static_cast<char>(seconds >> 16);
  b[2] = static_cast<char>(seconds >> 8);
  b[3] = static_cast<char>(seconds);
  b[4] = static_cast<char>(state.machine[0]);
  b[5] = static_cast<char>(state.machine[1]);
  b[6] = static_cast<char>(state.machine[2]);
  b[7] = static_cast<char>(state.pid >> 8);
  b[8] = static_cast<char>(state.pid);
  b[9] = static_cast<char>(count >> 16);
  b[10] = static_cast<char>(count >> 8);
  b[11] = static_cast<char>(count);
  return ObjectId(std::move(b));
}

// Uses the same digit test as DecodeHex, so a true result means ObjectIdHex accepts the text.
// Empty text is false here, though UnmarshalText takes it.
bool IsObjectIdHex(std::string_view text) {
  if (text.size() != 24) return false;
  for (char c : text) {
    if (HexValue(c) < 0) return false;
  }
  return true;
}

ObjectId ObjectIdHex(std::string_view text) {
  std::string bytes;
  if (text.size() != 24 || !DecodeHex(text, bytes).empty()) {
    throw Error(fmt::format("invalid input to ObjectIdHex: {}", Quote(text)));
  }
  return ObjectId(std::move(bytes));
}

// Going through State() builds the state first if needed, so the random seed cannot replace this
// value later.
void SetCounterForTesting(std::uint32_t value) { State().counter.store(value); }

}  // namespace kelto::oid
