/*
 * Answers the small GET routes: a redirect, a status text, the version, memory figures and static
 * files. The handlers share no mutable state and can be called in any order. Static serving does
 * the most work: it checks the requested path element by element, resolves it against the folder,
 * and then answers with a file, an index page, a listing or a redirect, turning refused paths and
 * unreadable files into a 404.
 */
#include "core/small_handlers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/settings.h"
#include "core/wrappers.h"
#include "lib/error.h"
#include "lib/named_file.h"
#include "lib/stdlog.h"

namespace kelto::core {
namespace fs = std::filesystem;

void IndexHandler(Request&, Response& res) {
  res.status = 307;
  res.set_header("Location", HomeUrl());
}

void StatusHandler(Request&, Response& res) {
  res.status = 200;
  res.set_content("ok\n", kTextType);
}

void VersionHandler(Request&, Response& res) {
  res.status = 200;
  res.set_content(IsRelease() ? Version() : std::string("2021-01-01"), kTextType);
}

Json MemoryStats() {
  std::ifstream in("/proc/meminfo");
  if (!in) throw Error("无法读取内存信息");
  std::map<std::string, double> kb;
  std::string line;
  while (std::getline(in, line)) {
    // A line such as "MemTotal: 16000 kB" is stored as MemTotal = 16000; the unit stays unread.
    // Lines without a colon are skipped, and a value that is not a number counts as 0.
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::istringstream value(line.substr(colon + 1));
    double v = 0;
    value >> v;
    kb[line.substr(0, colon)] = v;
  }
  // Turns the kB figures into bytes; a field the kernel does not list counts as 0 instead of
  // failing the request.
  auto bytes = [&](const char* name) {
    auto it = kb.find(name);
    return it == kb.end() ? 0.0 : it->second * 1024.0;
  };
  double total = bytes("MemTotal");
  double free = bytes("MemFree");
  double buffers = bytes("Buffers");
  double cached = bytes("Cached") + bytes("SReclaimable");
  // Kernels without MemAvailable get an estimate. With total 1000, free 200, buffers 50 and cached
  // 300, it is 550, and used below is 450, or 45 percent.
  double available = kb.count("MemAvailable") ? bytes("MemAvailable") : free + buffers + cached;
  // Clamped at zero because converting a negative double to uint64_t is undefined.
  double used = std::max(0.0, total - free - buffers - cached);
  Json out = Json::object();
  out["total"] = static_cast<uint64_t>(total);
  out["available"] = static_cast<uint64_t>(available);
  out["used"] = static_cast<uint64_t>(used);
  out["usedPercent"] = total > 0 ? used / total * 100.0 : 0.0;
  out["free"] = static_cast<uint64_t>(free);
  out["buffers"] = static_cast<uint64_t>(buffers);
  out["cached"] = static_cast<uint64_t>(cached);
  out["shared"] = static_cast<uint64_t>(bytes("Shmem"));
  out["active"] = static_cast<uint64_t>(bytes("Active"));
  out["inactive"] = static_cast<uint64_t>(bytes("Inactive"));
  out["swapTotal"] = static_cast<uint64_t>(bytes("SwapTotal"));
  out["swapFree"] = static_cast<uint64_t>(bytes("SwapFree"));
  return out;
}

std::string ContentTypeFor(const std::string& path) {
  static const std::map<std::string, std::string> kTypes = {
      {".apk", "application/vnd.android.package-archive"},
      {".html", "text/html; charset=utf-8"},
      {".htm", "text/html; charset=utf-8"},
      {".txt", "text/plain; charset=utf-8"},
      {".css", "text/css; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".json", "application/json"},
      {".png", "image/png"},
      {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},
      {".gif", "image/gif"},
      {".svg", "image/svg+xml"},
      {".webp", "image/webp"},
      {".ico", "image/vnd.microsoft.icon"},
      {".pdf", "application/pdf"},
      {".zip", "application/zip"},
      {".xml", "text/xml; charset=utf-8"},
      {".wasm", "application/wasm"},
  };
  // Only the last extension counts, in lower case: "A.PNG" is image/png, while "a.tar.gz" is
  // looked up as ".gz" and falls back to the octet stream.
  std::string ext = fs::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
  auto it = kTypes.find(ext);
  return it == kTypes.end() ? "application/octet-stream" : it->second;
}

namespace {

std::string HtmlEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&#34;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Percent-encodes each byte outside the unreserved set, so a space becomes %20 and a "?" or "#" in
// a file name cannot start a query or fragment. The slash stays, since listings append one to
// folder names.
std::string UrlEscapePath(const std::string& s) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Read as unsigned so that bytes from 0x80 up, as in UTF-8 names, give a table index of 0 to 15
  // after the shift.
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Turns a read error into a log line and false, so that an unreadable index falls back to the
// listing and an unreadable file to a 404.
bool ReadFile(const fs::path& p, std::string* out) {
  try {
    *out = ReadNamedFile(p.string(), kCodeFileLimit);
  } catch (const Error& e) {
    StdLog().warn("static: {}", e.what());
    return false;
  }
  return true;
}

}  // namespace

void ServeStatic(const std::string& folder, Request& req, Response& res) {
  std::string rel = req.Param("filepath");
  // Every element must be a plain name: no "..", no ".", no empty element but the last.
  std::vector<std::string> parts;
  {
    std::string cur;
    // The added slash flushes the last element: "a/b" gives "a" and "b", "a/" gives "a" and an
    // empty last one, which is allowed. "a//b" has an empty element in the middle and is refused.
    // A backslash separates too, so "..\x" is caught on every platform.
    for (char c : rel + "/") {
      if (c == '/' || c == '\\') {
        parts.push_back(cur);
        cur.clear();
      } else if (c == '\0') {
        ReplaceWithText(res, 404, "找不到该文件");
        return;
      } else {
        cur += c;
      }
    }
  }
  fs::path target = fs::path(folder);
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    if (p == ".." || p == "." || (p.empty() && i + 1 != parts.size())) {
      ReplaceWithText(res, 404, "找不到该文件");
      return;
    }
    if (!p.empty()) target /= p;
  }
  std::error_code ec;
  fs::path base = fs::weakly_canonical(folder, ec);
  fs::path real = fs::weakly_canonical(target, ec);
  // Compares whole elements, so the base /srv/apk matches /srv/apk/a but not /srv/apk2, which a
  // text prefix test would accept. Links were resolved above, so one that leads out of the folder
  // fails here too.
  auto [b, r] = std::mismatch(base.begin(), base.end(), real.begin(), real.end());
  if (ec || b != base.end()) {
    ReplaceWithText(res, 404, "找不到该文件");
    return;
  }
  if (fs::is_directory(real, ec)) {
    // Without the final slash a browser would resolve the listing's relative links against the
    // parent. The target is relative as well: /apk/tools is sent to "tools/", which resolves to
    // /apk/tools/.
    if (!rel.empty() && rel.back() != '/') {
      res.status = 301;
      res.set_header("Location", fs::path(req.path()).filename().string() + "/");
      return;
    }
    fs::path index = real / "index.html";
    std::string body;
    if (fs::is_regular_file(index, ec) && ReadFile(index, &body)) {
      res.set_content(body, "text/html; charset=utf-8");
      return;
    }
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(real, ec)) {
      std::string name = entry.path().filename().string();
      // The slash lets the link reach the folder directly, without the redirect above.
      if (entry.is_directory(ec)) name += "/";
      names.push_back(name);
    }
    // Directory iteration has no defined order; sorting keeps the listing stable between requests.
    std::sort(names.begin(), names.end());
    std::string html = "<pre>\n";
    for (const auto& n : names) {
      html += "<a href=\"" + UrlEscapePath(n) + "\">" + HtmlEscape(n) + "</a>\n";
    }
    html += "</pre>\n";
    res.set_content(html, "text/html; charset=utf-8");
    return;
  }
  std::string body;
  // Pipes and devices are not regular files and get a 404, as opening or reading them could block.
  if (!fs::is_regular_file(real, ec) || !ReadFile(real, &body)) {
    ReplaceWithText(res, 404, "找不到该文件");
    return;
  }
  // The HTTP layer answers byte ranges (206, 416) from the full body.
  res.set_content(std::move(body), ContentTypeFor(real.string()));
}

}  // namespace kelto::core
