#pragma once

#include <QString>
#include <optional>
#include <string_view>
#include <utility>

#include "lib/json.h"

namespace kelto::app {

// The error of a reply envelope: {"code": n, "message": text}. Code -32700 marks an unreadable
// request body, 0 an operation's own failure; the message is shown to the user unchanged.
struct RpcError {
  qint64 code = 0;
  QString message;

  // Throws kelto::Error unless "code" is an integer and "message" a text.
  static RpcError fromMap(const Json& map);
  Json toMap() const;
};

// A reply envelope whose result has been read into T: {"result": value} or {"error": {...}}.
// A null "error" counts as none; a null or absent "result" leaves `result` empty.
template <typename T>
struct Rpc {
  std::optional<RpcError> error;
  std::optional<T> result;

  // Reads an envelope object; `read` turns the non-null "result" into T and may throw.
  template <typename Read>
  static Rpc fromMap(const Json& map, Read&& read);
};

// The envelope with its result kept as JSON.
struct RpcResult : Rpc<Json> {
  static RpcResult fromMap(const Json& map);
  // Decodes a text that must be a JSON object, then fromMap.
  static RpcResult fromJson(std::string_view text);
};

// Throws kelto::Error unless `map` is an object.
void RequireEnvelopeObject(const Json& map);

template <typename T>
template <typename Read>
Rpc<T> Rpc<T>::fromMap(const Json& map, Read&& read) {
  RequireEnvelopeObject(map);
  Rpc<T> out;
  if (auto e = map.find("error"); e != map.end() && !e->is_null()) {
    out.error = RpcError::fromMap(*e);
    return out;
  }
  if (auto r = map.find("result"); r != map.end() && !r->is_null()) {
    out.result = std::forward<Read>(read)(*r);
  }
  return out;
}

}  // namespace kelto::app
