#include "testing/fake_data_server/server.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <msgpack.hpp>

#include "lib/error.h"

namespace kelto::fake {
namespace {

constexpr char kMsgpackType[] = "application/msgpack";

// Gives the form used for the keys of raw_ and the recorded paths: "/status" and "status" both
// become "status". The result is a view into the argument and must not outlive it.
std::string_view Relative(std::string_view path) {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  return path;
}

// The whole text must be one decimal number: "12" passes, while "", "12x" and a value beyond 64
// bits give nullopt.
std::optional<std::int64_t> ParseInt(std::string_view text) {
  std::int64_t v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// "<kind>/<game>/<since>" after "api/v2/".
bool ParsePage(std::string_view rest, char* kind, lot::ID* game, std::int64_t* since) {
  if (rest.size() < 2 || rest[1] != '/' || (rest[0] != 'k' && rest[0] != 'c')) return false;
  *kind = rest[0];
  rest.remove_prefix(2);
  std::size_t slash = rest.find('/');
  if (slash == std::string_view::npos) return false;
  auto g = ParseInt(rest.substr(0, slash));
  auto s = ParseInt(rest.substr(slash + 1));
  // A path such as "k/1/20/3" fails here, since "20/3" is not a whole number, and Serve then
  // answers 404.
  if (!g || !s) return false;
  *game = *g;
  *since = *s;
  return true;
}

// Keeps the list in rising order of mark, which VersionMap needs when it takes the last element as
// the highest. The sort is stable, so equal marks stay in the order they were added. Nothing is
// replaced: a record added twice is served twice.
template <typename T>
void InsertBySince(std::vector<T>& list, const std::vector<T>& more) {
  list.insert(list.end(), more.begin(), more.end());
  std::stable_sort(list.begin(), list.end(),
                   [](const T& a, const T& b) { return a.since < b.since; });
}

// The records after `since`, at most n.
template <typename T>
std::vector<T> PageAfter(const std::vector<T>& list, std::int64_t since, std::size_t n) {
  std::vector<T> page;
  for (const T& r : list) {
    // The comparison is strict, so asking with the last mark received gives the records that
    // follow. With marks 1 to 5, since = 2 and n = 2, the page holds 3 and 4.
    if (r.since > since && page.size() < n) page.push_back(r);
  }
  return page;
}

}  // namespace

DataServer::DataServer() = default;

// The handler uses this object, so the thread must be joined before the members go; destroying a
// joinable std::thread would also terminate the program.
DataServer::~DataServer() { Stop(); }

void DataServer::SetStatus(std::string body) {
  std::lock_guard lock(mu_);
  status_ = std::move(body);
}

void DataServer::AddDraws(lot::ID game, const std::vector<lot::Item>& items) {
  std::lock_guard lock(mu_);
  InsertBySince(draws_[game], items);
}

void DataServer::AddDocuments(lot::ID game, const std::vector<db::Cache>& docs) {
  std::lock_guard lock(mu_);
  InsertBySince(docs_[game], docs);
}

void DataServer::SetVersion(lot::ID game, std::int64_t mark) {
  std::lock_guard lock(mu_);
  versions_[game] = mark;
}

void DataServer::HideVersion(lot::ID game) {
  std::lock_guard lock(mu_);
  hidden_.insert(game);
}

void DataServer::SetPageSize(std::size_t n) {
  std::lock_guard lock(mu_);
  // A size of 0 would make every page empty, and no request could get past its mark.
  page_size_ = std::max<std::size_t>(n, 1);
}

void DataServer::SetEncoding(Compression c, std::optional<std::string> label) {
  std::lock_guard lock(mu_);
  compression_ = c;
  // An empty label given by the caller is kept and means no header; only an absent one takes the
  // default.
  label_ = label ? *label : DefaultLabel(c);
}

void DataServer::SetEtagText(std::optional<std::string> text) {
  std::lock_guard lock(mu_);
  etag_text_ = std::move(text);
}

void DataServer::OmitEtag(bool omit) {
  std::lock_guard lock(mu_);
  omit_etag_ = omit;
}

void DataServer::SetRaw(std::string_view path, RawReply reply) {
  std::lock_guard lock(mu_);
  raw_[std::string(Relative(path))] = std::move(reply);
}

// A mark from SetVersion stands even when the content goes higher. Other games take the larger of
// their last draw and document marks: draws up to 7 and documents up to 9 give 9.
std::string DataServer::VersionMap() const {
  std::map<lot::ID, std::int64_t> map = versions_;
  auto raise = [&](lot::ID game, std::int64_t mark) {
    // Looks in versions_ and not in map, because map also gains games from the draws loop, and
    // their documents may still raise those marks.
    if (versions_.count(game)) return;
    auto [it, fresh] = map.emplace(game, mark);
    if (!fresh) it->second = std::max(it->second, mark);
  };
  for (const auto& [game, items] : draws_) {
    // Adding an empty list still creates the game's entry, and back() on an empty vector is
    // undefined.
    if (!items.empty()) raise(game, items.back().since);
  }
  for (const auto& [game, docs] : docs_) {
    if (!docs.empty()) raise(game, docs.back().since);
  }
  for (lot::ID game : hidden_) map.erase(game);
  msgpack::sbuffer buf;
  msgpack::packer<msgpack::sbuffer> pk(buf);
  // The header carries the number of pairs, so it is written after the hidden games are erased.
  pk.pack_map(static_cast<std::uint32_t>(map.size()));
  for (const auto& [game, mark] : map) {
    pk.pack_int64(game);
    pk.pack_int64(mark);
  }
  return std::string(buf.data(), buf.size());
}

void DataServer::Encode(std::string body, RawReply* reply) const {
  reply->content_type = kMsgpackType;
  reply->body = Compress(compression_, body);
  if (!label_.empty()) reply->headers.emplace_back("Content-Encoding", label_);
}

void DataServer::Serve(SeenRequest seen, RawReply* reply) {
  std::lock_guard lock(mu_);
  seen.path = std::string(Relative(seen.path));
  const std::string path = seen.path;
  // Recorded before any lookup, so requests that end in a 404 are logged too; path was copied
  // first because seen is moved away here.
  seen_.push_back(std::move(seen));
  if (auto it = raw_.find(path); it != raw_.end()) {
    *reply = it->second;
    return;
  }
  if (path == "status") {
    reply->content_type = "text/plain; charset=utf-8";
    reply->body = status_;
    return;
  }
  if (path == "api/v2/s") {
    Encode(VersionMap(), reply);
    return;
  }
  char kind;
  lot::ID game;
  std::int64_t since;
  constexpr std::string_view kApi = "api/v2/";
  if (path.starts_with(kApi) &&
      ParsePage(std::string_view(path).substr(kApi.size()), &kind, &game, &since)) {
    if (kind == 'k') {
      auto it = draws_.find(game);
      std::vector<lot::Item> page;
      if (it != draws_.end()) page = PageAfter(it->second, since, page_size_);
      Encode(lot::EncodeMsgpack(page), reply);
    } else {
      auto it = docs_.find(game);
      std::vector<db::Cache> page;
      if (it != docs_.end()) page = PageAfter(it->second, since, page_size_);
      Encode(db::EncodeMsgpack(page), reply);
      if (!omit_etag_) {
        // The page is in rising order, so its last record has the highest mark: after since = 4, a
        // page with marks 5 and 6 sends "6".
        std::int64_t mark = page.empty() ? since : page.back().since;
        reply->headers.emplace_back("Etag", etag_text_ ? *etag_text_ : std::to_string(mark));
      }
    }
    return;
  }
  reply->status = 404;
  reply->content_type = "text/plain; charset=utf-8";
  reply->body = "404 page not found\n";
}

int DataServer::Start(int port) {
  // Starting again replaces a running server but keeps its content and recorded requests.
  Stop();
  http_ = std::make_unique<httplib::Server>();
  // One request per connection, so that Stop never waits for an idle kept-alive one.
  http_->set_keep_alive_max_count(1);
  http_->Get(R"(.*)", [this](const httplib::Request& req, httplib::Response& res) {
    RawReply reply;
    Serve({req.path, req.get_header_value("User-Agent"), req.get_header_value("Accept-Encoding"),
           req.get_header_value("Cookie")},
          &reply);
    res.status = reply.status;
    for (const auto& [name, value] : reply.headers) res.set_header(name, value);
    res.set_content(reply.body, reply.content_type.empty() ? "application/octet-stream"
                                                           : reply.content_type.c_str());
  });
  // One call returns the port it chose, the other only success or failure; both are brought to a
  // port number, or a value not above 0 on failure.
  int bound = port == 0 ? http_->bind_to_any_port("127.0.0.1")
                        : (http_->bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound <= 0) {
    http_.reset();
    throw Error("fake data server: cannot listen on 127.0.0.1:" + std::to_string(port));
  }
  port_ = bound;
  // Shared because the thread still uses the flag after Start has returned. It ends the wait below
  // if the loop returns without having been seen running.
  auto ended = std::make_shared<std::atomic<bool>>(false);
  loop_ = std::thread([this, ended] {
    http_->listen_after_bind();
    *ended = true;
  });
  // Stop before the loop runs would be lost by the HTTP layer; wait until it serves.
  while (!http_->is_running() && !*ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return port_;
}

void DataServer::Stop() {
  if (!http_) return;
  // stop() makes the loop return, join waits for it, and only then may the server object go. No
  // lock is taken, because a handler still at work may need mu_ before the thread can end.
  http_->stop();
  if (loop_.joinable()) loop_.join();
  http_.reset();
}

std::string DataServer::Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

std::vector<SeenRequest> DataServer::Requests() const {
  std::lock_guard lock(mu_);
  return seen_;
}

std::vector<std::string> DataServer::Paths() const {
  std::lock_guard lock(mu_);
  std::vector<std::string> out;
  for (const SeenRequest& r : seen_) out.push_back(r.path);
  return out;
}

int DataServer::Count(std::string_view path) const {
  std::lock_guard lock(mu_);
  std::string_view p = Relative(path);
  // Only the exact path matches, so a page request counts only for the same game and mark.
  return static_cast<int>(
      std::count_if(seen_.begin(), seen_.end(), [&](const SeenRequest& r) { return r.path == p; }));
}

void DataServer::ClearRequests() {
  std::lock_guard lock(mu_);
  seen_.clear();
}

}  // namespace kelto::fake
