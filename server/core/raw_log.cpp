#include "core/raw_log.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <fmt/chrono.h>
#include <fmt/format.h>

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

// Walks the value with a stack of its own, so that no nesting can exhaust the thread's stack.
void MaskInPlace(Json& root) {
  std::vector<Json*> todo{&root};
  while (!todo.empty()) {
    Json& v = *todo.back();
    todo.pop_back();
    if (v.is_object()) {
      for (auto& [key, member] : v.items()) {
        if (IsPersonal(key)) {
          member = "***";
        } else if (member.is_structured()) {
          todo.push_back(&member);
        }
      }
    } else if (v.is_array()) {
      for (Json& item : v) {
        if (item.is_structured()) todo.push_back(&item);
      }
    }
  }
}

std::string RequestText(const httplib::Request& req) {
  std::string out = req.method + " " + req.target + " " + req.version + "\r\n";
  for (const auto& [k, v] : req.headers) out += k + ": " + v + "\r\n";
  out += "\r\n";
  // The personal picks' body is personal data as a whole (the chosen signs included).
  if (req.path == kPersonalRoute) return out;
  out += MaskPersonal(req.body);
  return out;
}

std::string ReplyText(const Response& res) {
  int status = res.status == -1 ? 200 : res.status;
  std::string out = "HTTP/1.1 " + std::to_string(status) + "\r\n";
  for (const auto& [k, v] : res.headers) out += k + ": " + v + "\r\n";
  out += "\r\n";
  out += MaskPersonal(res.body);
  return out;
}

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

std::string MaskPersonal(const std::string& body) {
  if (body.empty()) return body;
  // A body too deep to be read as JSON is refused by its route; here it is kept as text.
  if (std::optional<Json> v = TryParseJson(body)) {
    MaskInPlace(*v);
    return DumpJson(*v);
  }
  for (const char* p : kPersonal) {
    if (body.find(std::string("\"") + p + "\"") != std::string::npos) return "[masked]";
  }
  return body;
}

Middleware HandlerRaw(const std::string& temp_path) {
  auto file = std::make_shared<RotatingFile>(RotatingFileOptions{
      .path = std::filesystem::path(temp_path) / "logs" / "kelto_raw.log",
      .max_size = 6u << 20,
      .max_age = std::chrono::hours(0),
      .max_backups = 3,
      .compress = false,
  });
  return [file](RawHandler next) -> RawHandler {
    return [file, next = std::move(next)](const httplib::Request& req, Response& res) {
      if (req.get_header_value("Content-Type").find("application/json") == std::string::npos) {
        next(req, res);
        return;
      }
      auto start = std::chrono::steady_clock::now();
      std::string record = "# " + Now() + "\n" + RequestText(req);
      next(req, res);
      record += "\n" + ReplyText(res) + "\n# " +
                Elapsed(std::chrono::steady_clock::now() - start) + "\n";
      try {
        file->Write(record);
      } catch (const std::exception& e) {
        StdLog().warn("raw request log: {}", e.what());
      }
    };
  };
}

}  // namespace kelto::core
