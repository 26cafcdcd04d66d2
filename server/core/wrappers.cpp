/*
 * Turns handlers that return a value, write text or fill a context into closures that take a
 * request and a response, and encodes results as JSON or MessagePack. Each closure holds its
 * handler and runs it through Capture, so a thrown exception becomes a code and a message before
 * the shape of the reply is settled. From there a failure goes out either as plain text with
 * status 400 or inside an envelope. The JSON replies are appended to the response body, while the
 * 400 path wipes headers and body first.
 */
#include "core/wrappers.h"

#include <msgpack.hpp>

#include "lib/error.h"
#include "lib/json_taking.h"

namespace kelto::core {
namespace {

// The header announces the length and the body call adds exactly that many bytes, so both must use
// the same size. The 32-bit cast bounds the text below 4 GiB.
void PackBin(msgpack::packer<msgpack::sbuffer>& pk, std::string_view text) {
  pk.pack_bin(static_cast<uint32_t>(text.size()));
  pk.pack_bin_body(text.data(), static_cast<uint32_t>(text.size()));
}

// Each map header fixes how many pairs must follow, so every branch packs exactly one value per
// key, nil included; a skipped value would shift everything after it. The contains checks also
// guard the const lookups, which must not be given a missing key.
void PackEnvelope(msgpack::packer<msgpack::sbuffer>& pk, const Json& env) {
  pk.pack_map(3);
  pk.pack(std::string("Error"));
  if (env.contains("error")) {
    const Json& e = env["error"];
    pk.pack_map(3);
    pk.pack(std::string("Code"));
    pk.pack(e.value("code", 0));
    pk.pack(std::string("Message"));
    pk.pack(e.value("message", std::string()));
    pk.pack(std::string("Data"));
    pk.pack_nil();
  } else {
    pk.pack_nil();
  }
  pk.pack(std::string("Result"));
  if (env.contains("result")) {
    // The result travels as its JSON text, not as nested MessagePack: a result of null becomes the
    // four bytes "null", while an absent result becomes nil.
    PackBin(pk, DumpJson(env["result"]));
  } else {
    pk.pack_nil();
  }
  pk.pack(std::string("Id"));
  pk.pack_nil();
}

// The text is spliced in unescaped, so it must already be one complete JSON value.
std::string RpcReplyText(const std::string& result_text) {
  return R"({"jsonrpc":"2.0","result":)" + result_text + R"(,"id":null})";
}

std::string RpcErrorText(int code, const std::string& message) {
  // The message goes through the JSON encoder so that it is escaped as a JSON string.
  return R"({"jsonrpc":"2.0","error":{"code":)" + std::to_string(code) + R"(,"message":)" +
         DumpJson(Json(message)) + R"(},"id":null})";
}

}  // namespace

Json SuccessEnvelope(Json value) {
  Json env = Json::object();
  env["result"] = std::move(value);
  return env;
}

Json ErrorEnvelope(int code, const std::string& message) {
  Json env = Json::object();
  env["error"] = Json::object();
  env["error"]["code"] = code;
  env["error"]["message"] = message;
  return env;
}

// The order of the catch clauses matters: Json::exception derives from std::exception, so after
// the general clause it would never be reached. On success code and message keep the values the
// caller gave them.
bool Capture(const std::function<void()>& fn, int* code, std::string* message) {
  try {
    fn();
    return true;
  } catch (const Error& e) {
    *code = e.code();
    *message = e.what();
  } catch (const Json::exception& e) {  // the reader's own words never reach the user
    *code = 0;
    *message = JsonErrorText(e);
  } catch (const std::exception& e) {
    *code = 0;
    *message = e.what();
  } catch (...) {
    *code = 0;
    *message = "未知错误";
  }
  return false;
}

// Headers are cleared first, so a content type or other header set by a handler that then failed
// does not go out with the error text.
void ReplaceWithText(Response& res, int status, const std::string& body) {
  res.headers.clear();
  res.status = status;
  res.set_content(body, kTextType);
}

void WriteJson(Response& res, const Json& value) {
  res.set_header("Content-Type", kJsonType);
  res.body += DumpJson(value);
}

RequestHandler JsonResult(ValueHandler handler) {
  return [handler = std::move(handler)](Request& req, Response& res) {
    Json value;
    int code = 0;
    std::string message;
    if (!Capture([&] { value = handler(req); }, &code, &message)) {
      ReplaceWithText(res, 400, message);
      return;
    }
    WriteJson(res, value);
  };
}

ValueHandler Rpc(ValueHandler handler) {
  return [handler = std::move(handler)](Request& req) -> Json {
    Json value;
    int code = 0;
    std::string message;
    if (!Capture([&] { value = handler(req); }, &code, &message)) {
      return ErrorEnvelope(code, message);
    }
    return SuccessEnvelope(std::move(value));
  };
}

RequestHandler RpcResult(ValueHandler handler) {
  return [inner = Rpc(std::move(handler))](Request& req, Response& res) {
    WriteJson(res, inner(req));
  };
}

RequestHandler RpcTextResult(TextHandler handler) {
  return [handler = std::move(handler)](Request& req, Response& res) {
    res.set_header("Content-Type", kJsonType);
    // A handler may append part of its value and then throw. With an empty body at first and
    // "[1,2" written before the throw, the body holds {"result":[1,2 and is cut back to length 0
    // before the error envelope is added. Anything that was in the body earlier stays.
    const size_t start = res.body.size();
    res.body += R"({"result":)";
    int code = 0;
    std::string message;
    if (Capture([&] { handler(req, res.body); }, &code, &message)) {
      res.body += '}';
    } else {
      res.body.resize(start);
      res.body += DumpJson(ErrorEnvelope(code, message));
    }
  };
}

RequestHandler RawResult(BytesHandler handler) {
  return [handler = std::move(handler)](Request& req, Response& res) {
    std::string bytes;
    int code = 0;
    std::string message;
    if (!Capture([&] { bytes = handler(req, res); }, &code, &message)) {
      ReplaceWithText(res, 400, "");
      return;
    }
    // Only a default: a content type chosen by the handler is kept.
    if (!res.has_header("Content-Type")) res.set_header("Content-Type", kTextType);
    // A big reply is handed over, not copied.
    if (res.body.empty()) {
      res.body = std::move(bytes);
    } else {
      res.body += bytes;
    }
  };
}

RequestHandler JsonRpc(RpcHandler handler) {
  return [handler = std::move(handler)](Request& req, Response& res) {
    RpcCtx ctx{req, res, std::nullopt, std::nullopt};
    int code = 0;
    std::string message;
    std::string out;
    if (!Capture([&] { handler(ctx); }, &code, &message)) {
      // The captured code is dropped; every handler failure answers with -32000 and its message.
      out = RpcErrorText(-32000, message);
    } else if (ctx.raw_result) {
      out = RpcReplyText(*ctx.raw_result);
    } else {
      // A value is written as the JSON encoder writes it: compact, then a line feed.
      out = RpcReplyText(DumpJson(ctx.result.value_or(Json())) + "\n");
    }
    // Set after the handler has run, so it replaces any status left in the response by then.
    res.status = 200;
    res.set_header("Content-Type", kJsonType);
    res.body += out;
  };
}

RequestHandler FastJsonRpc(ToolsHandler handler) {
  return [handler = std::move(handler)](Request& req, Response& res) {
    res.set_header("Content-Type", kJsonType);
    res.status = 200;
    Json body;
    // The source's code lines ("fi" of the parameters) are read into a list of their own, and
    // so is a body that is an array of texts: every handler reads an object's members.
    static constexpr std::string_view kListsAt[] = {"", "p/fi/c"};
    JsonLists lists;
    // Parsing has its own try block, apart from Capture below, so that an unreadable body answers
    // -32700 and a handler failure answers 0.
    try {
      // A long pasted text moves from the request into the value instead of being copied. The
      // HTTP layer's request is the worker's own, never a const object nor shared, so taking
      // its bytes is sound; the raw log after the handler sees what is left.
      std::string& text = const_cast<std::string&>(req.body());
      body = ParseJsonTaking(text, kListsAt, lists, kTakenTextSize, kMaxJsonDepth,
                             BodyBudget(text.size()));
    } catch (const Json::exception& e) {
      res.body += DumpJson(ErrorEnvelope(-32700, JsonErrorText(e)));
      return;
    } catch (const Error& e) {  // nested past the bound, or past the memory budget
      res.body += DumpJson(ErrorEnvelope(-32700, e.what()));
      return;
    }
    std::string id_text = req.Param("id");
    int id = 0;
    Json value;
    int code = 0;
    std::string message;
    bool ok = Capture(
        [&] {
          // An absent id leaves 0 for the handler.
          if (!id_text.empty()) {
            size_t used = 0;
            long v = 0;
            try {
              v = std::stol(id_text, &used);
            } catch (const std::exception&) {
              used = 0;
            }
            // stol stops at the first character it cannot use: "12ab" gives used = 2 against a
            // size of 4 and is refused. A failed conversion sets used to 0, which cannot equal the
            // size of a non-empty text. The range check also makes the narrowing to int lossless.
            if (used != id_text.size() || v < 0 || v > 1000) throw Error("暂不支持的彩种");
            id = static_cast<int>(v);
          }
          // Lives for the handler call only and ends even when the handler throws; the lists
          // themselves are declared outside and outlast it.
          JsonLists::Scope scope(lists);
          value = handler(id, body);
        },
        &code, &message);
    res.body += DumpJson(ok ? SuccessEnvelope(std::move(value)) : ErrorEnvelope(0, message));
  };
}

std::string Marshal(const Request& req, Response& res, const Json& value, bool envelope) {
  // The comparison is exact, so "application/msgpack; charset=UTF-8" in the request gets JSON.
  if (req.Header("Content-Type") == "application/msgpack") {
    res.set_header("Content-Type", kMsgpackType);
    if (!envelope) {
      std::vector<std::uint8_t> bytes = Json::to_msgpack(value);
      return std::string(bytes.begin(), bytes.end());
    }
    msgpack::sbuffer buf;
    msgpack::packer<msgpack::sbuffer> pk(buf);
    PackEnvelope(pk, value);
    return std::string(buf.data(), buf.size());
  }
  res.set_header("Content-Type", kJsonType);
  return DumpJson(value);
}

// The handler must only append, since in JSON mode the text already starts with the opening of the
// envelope. On failure the partial text is abandoned and Marshal encodes the error in the same
// format.
std::string MarshalText(Request& req, Response& res, const TextHandler& handler) {
  const bool msgpack = req.Header("Content-Type") == "application/msgpack";
  // The JSON envelope is written around the text in place.
  std::string text = msgpack ? std::string() : std::string(R"({"result":)");
  int code = 0;
  std::string message;
  if (!Capture([&] { handler(req, text); }, &code, &message)) {
    return Marshal(req, res, ErrorEnvelope(code, message), true);
  }
  if (!msgpack) {
    res.set_header("Content-Type", kJsonType);
    text += '}';
    return text;
  }
  res.set_header("Content-Type", kMsgpackType);
  // Room for everything but the text: 1 byte for the map, 6, 7 and 3 for the keys, 2 for the nils
  // and at most 5 for the binary header make 24, so 32 avoids regrowing the buffer.
  msgpack::sbuffer buf(text.size() + 32);
  msgpack::packer<msgpack::sbuffer> pk(buf);
  // Key order and nils must match PackEnvelope, or the two functions would give different bytes
  // for the same value.
  pk.pack_map(3);
  pk.pack(std::string("Error"));
  pk.pack_nil();
  pk.pack(std::string("Result"));
  PackBin(pk, text);
  pk.pack(std::string("Id"));
  pk.pack_nil();
  return std::string(buf.data(), buf.size());
}

}  // namespace kelto::core
