#pragma once

#include <chrono>
#include <string>

#include "core/http.h"

namespace kelto::core {

inline constexpr char kJsonType[] = "application/json; charset=UTF-8";
inline constexpr char kMsgpackType[] = "application/msgpack; charset=UTF-8";
inline constexpr char kTextType[] = "text/plain; charset=utf-8";

// The reply envelope: {"result": value} or {"error": {"code": n, "message": text}}.
Json SuccessEnvelope(Json value);
Json ErrorEnvelope(int code, const std::string& message);

// Runs `fn`, turning any exception into (code, message): kelto::Error keeps its own code, any
// other exception becomes code 0 with its text. Returns true when `fn` succeeded.
bool Capture(const std::function<void()>& fn, int* code, std::string* message);

// Plain JSON of the handler's value; a failure answers 400 with the error text.
RequestHandler JsonResult(ValueHandler handler);
// The handler's value inside the envelope; never fails itself.
ValueHandler Rpc(ValueHandler handler);
// The envelope as JSON, status 200 also for an error envelope.
RequestHandler RpcResult(ValueHandler handler);
// RpcResult for a handler that writes its value's JSON text: the same bytes, with the text
// written straight into the reply body.
RequestHandler RpcTextResult(TextHandler handler);
// The handler's bytes unchanged; a failure answers 400 with an empty body.
RequestHandler RawResult(BytesHandler handler);
// The JSON-RPC 2.0 responder: status 200, {"jsonrpc":"2.0","result"|"error":...,"id":null}.
RequestHandler JsonRpc(RpcHandler handler);
// The tools envelope: parses the body as JSON, passes the game id of the path; status 200 in
// every case, -32700 for an unreadable body (not JSON, or nested deeper than kMaxJsonDepth),
// code 0 for the handler's error.
RequestHandler FastJsonRpc(ToolsHandler handler);

// Encodes a value for the request: MessagePack when the request's Content-Type is exactly
// "application/msgpack", else JSON; sets the reply's content type.
// With `envelope` the value is a reply envelope, whose MessagePack form is the map
// {"Error", "Result" (the JSON text of the result as bytes), "Id"} with nil for absent members.
std::string Marshal(const Request& req, Response& res, const Json& value, bool envelope = false);
// Marshal of the reply envelope around the value whose JSON text the handler appends (the
// same bytes for the same value), or around the handler's error.
std::string MarshalText(Request& req, Response& res, const TextHandler& handler);

// Writes JSON with the system's content type.
void WriteJson(Response& res, const Json& value);

// Answers `status` with a plain-text body, replacing anything set before.
void ReplaceWithText(Response& res, int status, const std::string& body);

}  // namespace kelto::core
