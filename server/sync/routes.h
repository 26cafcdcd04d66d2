#pragma once

// The logic of the status, configuration-document, shrink-document and picture routes, free of
// HTTP: plain values in, a JSON value or bytes out, failures thrown as kelto::Error. The
// binding to the HTTP layer is the route table's.

#include <chrono>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/his_db.h"
#include "kv/ttl_cache.h"
#include "lib/json.h"
#include "lot/id.h"
#include "lot/time.h"

namespace kelto::sync {

// The start of the calendar day of t on its own clock.
lot::Time TrimHour(const lot::Time& t);

// The draw time of the game's first draw, by issue, dated from the start of today (China time)
// to now + 24 hours; throws the database's error, or an error with an empty text when there is
// none.
lot::Time QueryStatus(db::HisDB& dbs, lot::ID game, std::chrono::system_clock::time_point now);

// GET /v1/fc/status: {"<game>": "<RFC 3339 draw time>"} for the games 1, 2, 9, 11, 4, 5, 10, 3,
// 22 that draw between the start of today and 24 hours from now; never throws.
Json QueryStatusAll(db::HisDB& dbs, std::chrono::system_clock::time_point now);

// The configuration routes: path under /v1/cfg/ and the document key of game 0 each serves.
const std::vector<std::pair<std::string, std::string>>& CfgDocuments();

// GET /v1/cfg/<name>: the bytes of the document of game 0; throws for an unopenable database or
// a missing document.
std::string CfgDocument(db::HisDB& dbs, std::string_view key);
// GET /v1/shrink/{key}: the document "<key>.sk" of game 0; errors as CfgDocument.
std::string ShrinkDocument(db::HisDB& dbs, std::string_view key);

// Largest picture fetched, answered or stored.
inline constexpr std::size_t kMaxPicture = std::size_t{16} << 20;
inline constexpr std::chrono::hours kPictureLifetime{360 * 24};

struct Picture {
  std::string body;
  std::string content_type;  // empty: leave the server's default
};

// How picture fetches are bounded: fetches at once (another waits up to `wait` for a slot, then
// fails), the connect time-out and the total time over all redirect hops.
struct PictureLimits {
  int fetches = 4;
  std::chrono::milliseconds wait{1000};
  std::chrono::milliseconds connect{3000};
  std::chrono::milliseconds total{10000};
};
// Replaces the limits (tests); the defaults above otherwise.
void SetPictureLimits(const PictureLimits& limits);

// GET /v1/pic?url=: the picture at an http or https URL, from the reply cache when it holds it
// (keyed by the MD5 of the URL and ".tmp"; the type then follows the extension of the URL's
// path). A miss fetches the URL and answers its body and type; only a 2xx answer with an image
// type is stored, for 360 days. An empty URL, another scheme, a failed fetch or a body over
// kMaxPicture answer an empty Picture and store nothing. Any web page can ask for this, so the
// fetch reaches only public addresses (RequestOptions::public_only): a refusal is logged as
// "pic: 拒绝内网地址 <host>" and answers an empty Picture too. Never throws.
Picture CachePicture(kv::Cache& cache, const std::string& url);

// The media type registered for the extension of a URL's path; empty when unknown or absent.
std::string TypeByUrl(const std::string& url);

}  // namespace kelto::sync
