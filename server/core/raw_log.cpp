#include "core/raw_log.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core/memory.h"
#include "lib/rotating_file.h"
#include "lib/stdlog.h"

namespace kelto::core {
namespace {

constexpr const char* kPersonal[] = {"sr", "na", "mob"};
constexpr const char* kPersonalRoute = "/v1/tools/code/select";

bool IsPersonal(std::string_view key) {
  for (const char* p : kPersonal) {
    if (key == p) return true;
  }
  return false;
}

// The text of the string token that starts at `at` (a quote), with its escapes of ASCII
// characters decoded, and the position after its closing quote; npos when it does not close.
size_t ScanString(std::string_view text, size_t at, std::string* decoded) {
  decoded->clear();
  for (size_t i = at + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') return i + 1;
    if (c != '\\') {
      decoded->push_back(c);
      continue;
    }
    if (++i >= text.size()) return std::string_view::npos;
    if (text[i] == 'u' && i + 4 < text.size()) {
      unsigned v = 0;
      bool hex = true;
      for (size_t k = i + 1; k <= i + 4; ++k) {
        const char h = text[k];
        v <<= 4;
        if (h >= '0' && h <= '9') {
          v |= static_cast<unsigned>(h - '0');
        } else if ((h | 0x20) >= 'a' && (h | 0x20) <= 'f') {
          v |= static_cast<unsigned>((h | 0x20) - 'a' + 10);
        } else {
          hex = false;
        }
      }
      decoded->push_back(hex && v < 0x80 ? static_cast<char>(v) : '?');
      if (hex) i += 4;
    } else {
      decoded->push_back(text[i]);
    }
  }
  return std::string_view::npos;
}

// The end of the value that starts at `at`: a string, a nested object or array (strings inside
// skipped), or a bare word. npos when it does not end.
size_t ScanValue(std::string_view text, size_t at) {
  if (at >= text.size()) return std::string_view::npos;
  std::string scratch;
  if (text[at] == '"') return ScanString(text, at, &scratch);
  if (text[at] != '{' && text[at] != '[') {
    size_t end = text.find_first_of(",}] \t\r\n", at);
    return end == std::string_view::npos ? text.size() : end;
  }
  size_t depth = 0;
  for (size_t i = at; i < text.size();) {
    const char c = text[i];
    if (c == '"') {
      i = ScanString(text, i, &scratch);
      if (i == std::string_view::npos) return i;
      continue;
    }
    if (c == '{' || c == '[') ++depth;
    if ((c == '}' || c == ']') && --depth == 0) return i + 1;
    ++i;
  }
  return std::string_view::npos;
}

// What a record needs of one exchange, copied on the request's thread; masked and written on
// the writer's.
struct Exchange {
  std::string stamp;
  std::string request_head;
  std::string request_body;
  bool personal_route = false;
  std::string reply_head;
  std::string reply_body;
  std::string elapsed;

  size_t Bytes() const { return request_body.size() + reply_body.size() + 1024; }

  // Built in one buffer of its final size: a big body costs one more copy here, not several.
  std::string Record() const {
    std::string out;
    out.reserve(stamp.size() + request_head.size() + request_body.size() + reply_head.size() +
                reply_body.size() + elapsed.size() + 16);
    out.append("# ").append(stamp).append("\n").append(request_head);
    // The personal picks' body is personal data as a whole (the chosen signs included).
    if (!personal_route) AppendMasked(request_body, out);
    out.append("\n").append(reply_head);
    AppendMasked(reply_body, out);
    out.append("\n# ").append(elapsed).append("\n");
    return out;
  }
};

std::string RequestHead(const httplib::Request& req) {
  std::string out = req.method + " " + req.target + " " + req.version + "\r\n";
  for (const auto& [k, v] : req.headers) out += k + ": " + v + "\r\n";
  out += "\r\n";
  return out;
}

std::string ReplyHead(const Response& res) {
  int status = res.status == -1 ? 200 : res.status;
  std::string out = "HTTP/1.1 " + std::to_string(status) + "\r\n";
  for (const auto& [k, v] : res.headers) out += k + ": " + v + "\r\n";
  out += "\r\n";
  return out;
}

// Writes the records on a thread of its own, in the order they came. At most kQueued bytes
// wait; a record past that is dropped and the drop logged. Lives until the process ends.
class Writer {
 public:
  explicit Writer(std::shared_ptr<RotatingFile> file) : file_(std::move(file)) {
    std::thread([this] { Run(); }).detach();
  }

  void Push(Exchange e) {
    {
      std::lock_guard lock(mu_);
      if (queued_ + e.Bytes() > kQueued) {
        ++dropped_;
        return;
      }
      queued_ += e.Bytes();
      queue_.push_back(std::move(e));
    }
    cv_.notify_one();
  }

  // Waits until every record pushed so far is written (for tests).
  void Flush() {
    std::unique_lock lock(mu_);
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
  }

 private:
  static constexpr size_t kQueued = size_t{256} << 20;
  static constexpr size_t kBigRecord = size_t{16} << 20;

  void Run() {
    while (true) {
      Exchange e;
      size_t dropped = 0;
      {
        std::unique_lock lock(mu_);
        cv_.wait(lock, [this] { return !queue_.empty(); });
        e = std::move(queue_.front());
        queue_.pop_front();
        queued_ -= e.Bytes();
        dropped = std::exchange(dropped_, 0);
        writing_ = true;
      }
      if (dropped > 0) StdLog().warn("raw request log: {} records dropped (queue full)", dropped);
      const size_t bytes = e.Bytes();
      try {
        file_->Write(e.Record());
      } catch (const std::exception& ex) {
        StdLog().warn("raw request log: {}", ex.what());
      }
      // The copies of a big exchange were freed on this thread, after its request's own
      // give-back.
      e = Exchange();
      if (bytes >= kBigRecord) GiveBackMemory();
      {
        std::lock_guard lock(mu_);
        writing_ = false;
      }
      idle_.notify_all();
    }
  }

  std::shared_ptr<RotatingFile> file_;
  std::mutex mu_;
  std::condition_variable cv_, idle_;
  std::deque<Exchange> queue_;  // guarded by mu_
  size_t queued_ = 0;           // guarded by mu_
  size_t dropped_ = 0;          // guarded by mu_
  bool writing_ = false;        // guarded by mu_
};

std::string Now() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()) %
               std::chrono::seconds(1);
  auto mono = std::chrono::steady_clock::now().time_since_epoch();
  char zone[16];
  std::strftime(zone, sizeof zone, "%z %Z", &local);
  return fmt::format("{:%Y-%m-%d %H:%M:%S}.{:09d} {} m=+{:.9f}", local, nanos.count(), zone,
                     std::chrono::duration<double>(mono).count());
}

std::string Elapsed(std::chrono::steady_clock::duration d) {
  double us = std::chrono::duration<double, std::micro>(d).count();
  if (us < 1000) return fmt::format("{:.3f}µs", us);
  if (us < 1e6) return fmt::format("{:.3f}ms", us / 1e3);
  return fmt::format("{:.3f}s", us / 1e6);
}

}  // namespace

// One pass over the text, never a parse: the value after every member name "sr", "na" or
// "mob" (escapes decoded) becomes "***", the rest is kept byte for byte. A text that ends inside
// a string or a masked value, or is not balanced, is kept only when none of the names occurs
// in it.
void AppendMasked(std::string_view text, std::string& out) {
  const size_t start = out.size();
  if (text.find('"') == std::string_view::npos) {
    out.append(text);
    return;
  }
  std::string key;
  bool broken = false;
  long depth = 0;
  size_t copied = 0;
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '{' || c == '[') ++depth;
    if (c == '}' || c == ']') --depth;
    if (c != '"') {
      ++i;
      continue;
    }
    const size_t end = ScanString(text, i, &key);
    if (end == std::string_view::npos) {
      broken = true;
      break;
    }
    size_t colon = text.find_first_not_of(" \t\r\n", end);
    if (colon == std::string_view::npos || text[colon] != ':' || !IsPersonal(key)) {
      i = end;
      continue;
    }
    const size_t value = text.find_first_not_of(" \t\r\n", colon + 1);
    const size_t value_end = ScanValue(text, value == std::string_view::npos ? text.size() : value);
    if (value_end == std::string_view::npos) {
      broken = true;
      break;
    }
    out.append(text, copied, value - copied);
    out += "\"***\"";
    copied = i = value_end;
  }
  if (broken || depth != 0) {
    out.resize(start);
    for (const char* p : kPersonal) {
      if (text.find(std::string("\"") + p + "\"") != std::string_view::npos) {
        out.append("[masked]");
        return;
      }
    }
    out.append(text);
    return;
  }
  out.append(text, copied);
}

std::string MaskPersonal(const std::string& body) {
  std::string out;
  out.reserve(body.size());
  AppendMasked(body, out);
  return out;
}

Middleware HandlerRaw(const std::string& temp_path, std::function<void()>* flush) {
  auto file = std::make_shared<RotatingFile>(RotatingFileOptions{
      .path = std::filesystem::path(temp_path) / "logs" / "kelto_raw.log",
      .max_size = 6u << 20,
      .max_age = std::chrono::hours(0),
      .max_backups = 3,
      .compress = false,
  });
  // The writer's thread may outlast every handler: the writer is never freed.
  Writer* writer = new Writer(std::move(file));
  if (flush != nullptr) *flush = [writer] { writer->Flush(); };
  return [writer](RawHandler next) -> RawHandler {
    return [writer, next = std::move(next)](const httplib::Request& req, Response& res) {
      if (req.get_header_value("Content-Type").find("application/json") == std::string::npos) {
        next(req, res);
        return;
      }
      auto start = std::chrono::steady_clock::now();
      Exchange e;
      e.stamp = Now();
      e.request_head = RequestHead(req);
      e.personal_route = req.path == kPersonalRoute;
      next(req, res);
      // Taken once the handler is done (it cannot change the request), so a big body is not
      // held twice while the handler builds from it.
      if (!e.personal_route) e.request_body = req.body;
      e.elapsed = Elapsed(std::chrono::steady_clock::now() - start);
      e.reply_head = ReplyHead(res);
      e.reply_body = res.body;
      writer->Push(std::move(e));
    };
  };
}

}  // namespace kelto::core
