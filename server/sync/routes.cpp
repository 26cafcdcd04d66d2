/*
 * Looks up draw times and stored documents in the per-game databases, and serves pictures through
 * a cache backed by bounded fetches. The status calls build on each other: the all-games form
 * catches the single-game error and reads an empty text as a plain absence. CachePicture tries the
 * cache first, then takes a slot from the process-wide PictureSlots, fetches, gives the slot back
 * and stores only successful images. Media types come from the server on a miss and from the URL's
 * extension on a hit.
 */
#include "sync/routes.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

#include "lib/digest.h"
#include "lib/error.h"
#include "lib/stdlog.h"
#include "sync/client.h"

namespace kelto::sync {
namespace {

using namespace std::chrono;

constexpr lot::ID kStatusGames[] = {1, 2, 9, 11, 4, 5, 10, 3, 22};

// The parts of a URL as curl reads it; empty when it does not parse.
std::optional<std::string> UrlPart(const std::string& url, CURLUPart part, unsigned flags) {
  std::unique_ptr<CURLU, void (*)(CURLU*)> u(curl_url(), curl_url_cleanup);
  // With this flag curl also parses schemes it has no handler for, so refusing a scheme stays with
  // IsHttpUrl. A text without a scheme still fails to parse.
  if (!u ||
      curl_url_set(u.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    return std::nullopt;
  }
  char* text = nullptr;
  if (curl_url_get(u.get(), part, &text, flags) != CURLUE_OK || !text) return std::nullopt;
  std::string out = text;
  curl_free(text);
  return out;
}

bool IsHttpUrl(const std::string& url) {
  std::optional<std::string> scheme = UrlPart(url, CURLUPART_SCHEME, 0);
  return scheme && (*scheme == "http" || *scheme == "https");
}

std::string Lower(std::string s) {
  // tolower is undefined for a negative char, hence the unsigned parameter.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

lot::Time TrimHour(const lot::Time& t) {
  const seconds offset(t.offset);
  // The offset is added before rounding down and taken off after: 20:00 UTC at +8 h is 04:00 on
  // the next day, which floors to 00:00 there, or 16:00 UTC.
  const auto wall = t.utc + offset;
  return lot::Time{floor<days>(wall) - offset, t.offset};
}

lot::Time QueryStatus(db::HisDB& dbs, lot::ID game, system_clock::time_point now) {
  db::His& his = dbs.Get(game);
  const lot::Time today = TrimHour(lot::ChinaTime(now));
  std::vector<lot::Item> items =
      his.QueryIssueByDate(today, lot::ChinaTime(now + hours(24)), /*desc=*/false);
  if (items.empty()) throw Error("");
  return items.front().date;
}

Json QueryStatusAll(db::HisDB& dbs, system_clock::time_point now) {
  Json out = Json::object();
  for (lot::ID game : kStatusGames) {
    // Caught per game, so one database that fails does not cost the others their entry.
    try {
      out[std::to_string(game)] = lot::FormatRfc3339(QueryStatus(dbs, game, now));
    } catch (const std::exception& e) {
      // Left out; only a real failure (not "no draw in the window") is worth a line.
      if (*e.what()) LogPrintf("status {}: {}", game, e.what());
    }
  }
  return out;
}

const std::vector<std::pair<std::string, std::string>>& CfgDocuments() {
  static const std::vector<std::pair<std::string, std::string>> docs = {
      {"notice", "notice.s"},
      {"news", "news.s"},
      {"user", "user.s"},
      {"links", "links.s"},
      {"help", "help.s"},
      {"version", "version.s"},
      {"version.beta", "version.beta"},
      {"shrink", "shrink.s"},
  };
  return docs;
}

std::string CfgDocument(db::HisDB& dbs, std::string_view key) {
  return dbs.Get(lot::kEmpty).storage().Get(key).value;
}

std::string ShrinkDocument(db::HisDB& dbs, std::string_view key) {
  return CfgDocument(dbs, std::string(key) + ".sk");
}

std::string TypeByUrl(const std::string& url) {
  static const std::map<std::string, std::string, std::less<>> types = {
      {".avif", "image/avif"},
      {".bmp", "image/bmp"},
      {".css", "text/css; charset=utf-8"},
      {".gif", "image/gif"},
      {".htm", "text/html; charset=utf-8"},
      {".html", "text/html; charset=utf-8"},
      {".ico", "image/x-icon"},
      {".jpeg", "image/jpeg"},
      {".jpg", "image/jpeg"},
      {".js", "text/javascript; charset=utf-8"},
      {".json", "application/json"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".pdf", "application/pdf"},
      {".png", "image/png"},
      {".svg", "image/svg+xml"},
      {".tif", "image/tiff"},
      {".tiff", "image/tiff"},
      {".txt", "text/plain; charset=utf-8"},
      {".wasm", "application/wasm"},
      {".webp", "image/webp"},
      {".xml", "text/xml; charset=utf-8"},
  };
  // Only the path is searched, so a dot in the query or fragment is not taken for an extension.
  std::optional<std::string> path = UrlPart(url, CURLUPART_PATH, CURLU_URLDECODE);
  if (!path) return "";
  std::size_t slash = path->rfind('/');
  std::size_t dot = path->rfind('.');
  // A last dot before the last slash belongs to a directory: in /dir.png/a the dot is at 4 and the
  // slash at 8.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path->substr(dot);
  auto it = types.find(ext);
  if (it == types.end()) it = types.find(Lower(ext));
  return it == types.end() ? "" : it->second;
}

namespace {

// The fetch slots of CachePicture.
class PictureSlots {
 public:
  static PictureSlots& Get() {
    // Never destroyed, so a fetch still running at exit keeps a valid object.
    static PictureSlots* slots = new PictureSlots();
    return *slots;
  }
  PictureLimits limits() {
    std::lock_guard lock(mu_);
    return limits_;
  }
  void set_limits(const PictureLimits& limits) {
    std::lock_guard lock(mu_);
    limits_ = limits;
    // A higher limit can admit several waiters, and each re-tests busy_ against the new value.
    freed_.notify_all();
  }
  // Waits for busy_ to fall below the limit, up to limits_.wait. True hands the caller one slot,
  // which needs exactly one Give; false hands over nothing.
  bool Take() {
    std::unique_lock lock(mu_);
    if (!freed_.wait_for(lock, limits_.wait, [&] { return busy_ < limits_.fetches; })) {
      return false;
    }
    ++busy_;
    return true;
  }
  void Give() {
    std::lock_guard lock(mu_);
    --busy_;
    freed_.notify_one();
  }

 private:
  std::mutex mu_;
  std::condition_variable freed_;
  PictureLimits limits_;
  int busy_ = 0;
};

}  // namespace

void SetPictureLimits(const PictureLimits& limits) { PictureSlots::Get().set_limits(limits); }

Picture CachePicture(kv::Cache& cache, const std::string& url) {
  if (url.empty()) return {};
  const std::string key = MD5(url) + ".tmp";
  // The cache holds the body alone, so the type is worked out from the URL.
  if (std::optional<std::string> hit = cache.Get(key)) return {std::move(*hit), TypeByUrl(url)};
  if (!IsHttpUrl(url)) {
    LogPrintf("pic: only http and https addresses are fetched");
    return {};
  }
  PictureSlots& slots = PictureSlots::Get();
  if (!slots.Take()) {
    LogPrintf("pic: too many fetches at once: {}", url);
    return {};
  }
  const PictureLimits limits = slots.limits();
  HttpReply reply;
  try {
    reply = Get(url, {.max_body = kMaxPicture,
                      .public_only = true,
                      .connect_timeout = limits.connect,
                      .total_timeout = limits.total});
  } catch (const std::exception& e) {
    slots.Give();
    LogPrintf("pic: {}", e.what());
    return {};
  }
  // Released as soon as the fetch ends, before the cache write, so storing does not hold up
  // another fetch.
  slots.Give();
  Picture picture{std::move(reply.body), reply.Header("Content-Type").value_or("")};
  // Error pages and other non-pictures are passed on but never kept.
  if (reply.status / 100 == 2 && Lower(picture.content_type).starts_with("image/")) {
    // A failed store costs only the caching; the picture in hand is still returned.
    try {
      cache.SetTimeout(key, picture.body, kPictureLifetime);
    } catch (const std::exception& e) {
      LogPrintf("pic: {}", e.what());
    }
  }
  return picture;
}

}  // namespace kelto::sync
