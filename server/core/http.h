#pragma once

#include <httplib.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "lib/json.h"

namespace kelto::core {

using Response = httplib::Response;

// One request as the handlers see it: the HTTP layer's request plus the path parameters that
// the router matched. Safe to read from the worker that owns the request only.
class Request {
 public:
  explicit Request(const httplib::Request& raw) : raw_(&raw) {}

  const httplib::Request& raw() const { return *raw_; }
  const std::string& method() const { return raw_->method; }
  const std::string& path() const { return raw_->path; }
  const std::string& body() const { return raw_->body; }
  // The body moved out, for a handler that lets it go once read: the HTTP layer's request is
  // the worker's own, never a const object nor shared, and nothing after the handler needs
  // more than what is left.
  std::string TakeBody() const { return std::move(const_cast<std::string&>(raw_->body)); }

  // Path parameter ({id}, {key}, {filepath}); empty when absent.
  std::string Param(std::string_view name) const;
  // First occurrence of a query argument; empty when absent.
  std::string Query(std::string_view name) const;
  bool HasQuery(std::string_view name) const;
  std::string Header(std::string_view name) const;
  // Form argument, else query argument, else header, else cookie; empty when none.
  std::string GetArgs(std::string_view name) const;
  // "http://" + host + path + "?" + query, as the client sent them.
  std::string Uri() const;
  // The raw query string without "?".
  std::string QueryString() const;

  std::map<std::string, std::string, std::less<>> params;

 private:
  const httplib::Request* raw_;
};

// Handler shapes. A failure is a thrown kelto::Error (or any std::exception).
using RequestHandler = std::function<void(Request&, Response&)>;
using ValueHandler = std::function<Json(Request&)>;
using BytesHandler = std::function<std::string(Request&, Response&)>;
// Appends the JSON text of its value to `out` (for values too long to build as a Json first).
using TextHandler = std::function<void(Request&, std::string& out)>;

// Context of one JSON-RPC call: the handler sets `result` (a JSON value) or `raw_result`
// (bytes that already are JSON), or throws.
struct RpcCtx {
  Request& req;
  Response& res;
  std::optional<Json> result;
  std::optional<std::string> raw_result;
};
using RpcHandler = std::function<void(RpcCtx&)>;

// Tools handler: the integer game id of the path and the parsed JSON body.
using ToolsHandler = std::function<Json(int id, const Json& body)>;

}  // namespace kelto::core
