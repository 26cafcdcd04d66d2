#pragma once

#include <QString>
#include <optional>

#include "lib/error.h"
#include "services/outcome.h"
#include "wire/rpc.h"

namespace kelto::app {

// Why a tool reply gave no rows: the reply's own error message, or none for a failed request
// or an unreadable result (the model then shows its failed-request text).
struct ReplyFailure {
  std::optional<QString> message;
};

// Reads the result of a tool reply with `read`, which throws kelto::Error on a result it cannot
// read. Nothing when read; otherwise why not, and `read` has not run or has thrown.
template <typename Read>
std::optional<ReplyFailure> ReadToolReply(const Outcome<RpcResult>& reply, Read&& read) {
  if (!reply.ok()) return ReplyFailure{};
  if (reply.value().error) return ReplyFailure{reply.value().error->message};
  try {
    read(reply.value().result);
  } catch (const Error&) {
    return ReplyFailure{};
  }
  return std::nullopt;
}

}  // namespace kelto::app
