#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/http.h"

namespace kelto::core {

// Path router with named parameters: "{id}" matches one non-empty segment and "{name:*}" the
// rest of the path. Static segments win over parameters. Besides plain dispatch it redirects a
// path that matches only after toggling its trailing slash or after cleaning (dot segments,
// doubled slashes, letter case), answers 405 with an `Allow` header for a path registered
// under other methods only, answers OPTIONS itself, and 404 "Not Found" otherwise.
//
// Routes are added before serving starts; afterwards the router is only read, from any number
// of workers at once.
class Router {
 public:
  Router();
  ~Router();

  void Handle(const std::string& method, const std::string& pattern, RequestHandler handler);
  void Get(const std::string& pattern, RequestHandler h) { Handle("GET", pattern, std::move(h)); }
  void Post(const std::string& pattern, RequestHandler h) { Handle("POST", pattern, std::move(h)); }

  // Route group: every pattern registered through it is prefixed with `prefix`.
  class Group {
   public:
    Group(Router& router, std::string prefix) : router_(router), prefix_(std::move(prefix)) {}
    void Handle(const std::string& method, const std::string& pattern, RequestHandler h) {
      router_.Handle(method, prefix_ + pattern, std::move(h));
    }
    void Get(const std::string& pattern, RequestHandler h) { Handle("GET", pattern, std::move(h)); }
    void Post(const std::string& pattern, RequestHandler h) {
      Handle("POST", pattern, std::move(h));
    }
    Group Sub(const std::string& prefix) { return Group(router_, prefix_ + prefix); }

   private:
    Router& router_;
    std::string prefix_;
  };
  Group Prefix(const std::string& prefix) { return Group(*this, prefix); }

  // Dispatches one request; always writes a reply.
  void Dispatch(const httplib::Request& raw, Response& res) const;

  // The methods registered for a path, sorted, OPTIONS included; empty when none.
  std::vector<std::string> Allowed(std::string_view path) const;

 private:
  struct Node;
  struct Match {
    const RequestHandler* handler = nullptr;
    std::map<std::string, std::string, std::less<>> params;
  };
  bool Lookup(const std::string& method, std::string_view path, Match* match) const;
  bool LookupCaseless(const std::string& method, std::string_view path, std::string* fixed) const;

  std::map<std::string, std::unique_ptr<Node>> trees_;
};

// Cleans a path as a file system would: removes "." and ".." elements and doubled slashes,
// keeps a trailing slash. Always begins with "/".
std::string CleanPath(std::string_view path);

}  // namespace kelto::core
