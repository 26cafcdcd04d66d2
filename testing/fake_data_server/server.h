#pragma once

// A stand-in for the remote data server, listening on a loopback port. It serves the protocol
// the sync client speaks (FORMAT.md beside this file):
//   GET /status                     plain text
//   GET /api/v2/s                   version map
//   GET /api/v2/k/<game>/<since>    the next page of draw records changed after since
//   GET /api/v2/c/<game>/<since>    the next page of documents, with the header "Etag"
// plus any path given a fixed answer with SetRaw (pictures, broken pages). Every request is
// recorded for tests.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "db/cache.h"
#include "lot/id.h"
#include "lot/item.h"
#include "testing/fake_data_server/encode.h"

namespace httplib {
class Server;
}

namespace kelto::fake {

// A fixed answer for one path.
struct RawReply {
  int status = 200;
  std::string content_type;
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

// One request as the server saw it.
struct SeenRequest {
  std::string path;  // without the leading "/", as the protocol table writes it
  std::string user_agent;
  std::string accept_encoding;
  std::string cookie;
};

// Thread-safety: every method may be called from any thread while the server runs; changes
// apply to the requests that arrive after them.
class DataServer {
 public:
  DataServer();
  ~DataServer();
  DataServer(const DataServer&) = delete;
  DataServer& operator=(const DataServer&) = delete;

  // Content.
  void SetStatus(std::string body);
  // Draw records and documents of a game; each carries its own version mark (`since`).
  void AddDraws(lot::ID game, const std::vector<lot::Item>& items);
  void AddDocuments(lot::ID game, const std::vector<db::Cache>& docs);
  // The version map holds, for each game with content, its highest mark, unless a mark is set
  // here; a hidden game is left out of the map whatever it holds.
  void SetVersion(lot::ID game, std::int64_t mark);
  void HideVersion(lot::ID game);
  // Largest number of records in one page (default 100).
  void SetPageSize(std::size_t n);
  // Compression of the version map and the pages, and the Content-Encoding label sent with it
  // (DefaultLabel when not given; an empty label sends no header).
  void SetEncoding(Compression c, std::optional<std::string> label = std::nullopt);
  // The "Etag" of document pages: by default the highest mark in the page (for an empty page,
  // the mark asked after). A text here is sent as it is; nullopt restores the default.
  void SetEtagText(std::optional<std::string> text);
  void OmitEtag(bool omit);
  // A fixed answer for the path (with or without the leading "/"), before any other rule.
  void SetRaw(std::string_view path, RawReply reply);

  // Listens on 127.0.0.1 (port 0: a free one) and serves in a thread of its own; returns the
  // port. Throws kelto::Error when the port cannot be bound.
  int Start(int port = 0);
  void Stop();
  int port() const { return port_; }
  // "http://127.0.0.1:<port>/".
  std::string Base() const;

  std::vector<SeenRequest> Requests() const;
  // Paths of the requests in arrival order.
  std::vector<std::string> Paths() const;
  int Count(std::string_view path) const;
  void ClearRequests();

 private:
  void Serve(SeenRequest seen, RawReply* reply);
  std::string VersionMap() const;                        // mu_ held
  void Encode(std::string body, RawReply* reply) const;  // mu_ held

  mutable std::mutex mu_;
  std::string status_ = "ok";
  std::map<lot::ID, std::vector<lot::Item>> draws_;  // sorted by since
  std::map<lot::ID, std::vector<db::Cache>> docs_;   // sorted by since
  std::map<lot::ID, std::int64_t> versions_;
  std::set<lot::ID> hidden_;
  std::size_t page_size_ = 100;
  Compression compression_ = Compression::kIdentity;
  std::string label_;
  std::optional<std::string> etag_text_;
  bool omit_etag_ = false;
  std::map<std::string, RawReply, std::less<>> raw_;
  std::vector<SeenRequest> seen_;

  std::unique_ptr<httplib::Server> http_;
  std::thread loop_;
  int port_ = 0;
};

}  // namespace kelto::fake
