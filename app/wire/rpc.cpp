/*
 * Reads and writes the error of a reply envelope and reads envelopes whose result stays JSON,
 * leaving the member checks to the wire helpers.
 */
#include "wire/rpc.h"

#include "lib/error.h"
#include "wire/wire.h"

namespace kelto::app {

RpcError RpcError::fromMap(const Json& map) {
  wire::RequireObject(map, "\"error\"");
  return RpcError{wire::RequireInt(map, "code"), wire::RequireText(map, "message")};
}

Json RpcError::toMap() const {
  Json out = Json::object();
  out["code"] = code;
  out["message"] = wire::ToStd(message);
  return out;
}

void RequireEnvelopeObject(const Json& map) { wire::RequireObject(map, "the reply envelope"); }

RpcResult RpcResult::fromMap(const Json& map) {
  RpcResult out;
  // Fills the base part as a whole; the reader passes the result through unchanged.
  static_cast<Rpc<Json>&>(out) = Rpc<Json>::fromMap(map, [](const Json& r) { return r; });
  return out;
}

RpcResult RpcResult::fromJson(std::string_view text) { return fromMap(wire::ParseAny(text)); }

}  // namespace kelto::app
