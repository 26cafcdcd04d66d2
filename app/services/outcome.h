#pragma once

#include <QString>
#include <functional>
#include <utility>
#include <variant>

#include "lib/error.h"

namespace kelto::app {

// Why an asynchronous call failed: the transport's or the decoder's message.
struct Failure {
  QString message;
};

// The value of a finished call that carries no value.
struct Unit {};

// The result of an asynchronous call: a value or a failure. Not thread-safe; used on the GUI
// thread only, like everything that travels through the client.
template <typename T>
class Outcome {
 public:
  Outcome(T value) : state_(std::move(value)) {}            // NOLINT: implicit by design
  Outcome(Failure failure) : state_(std::move(failure)) {}  // NOLINT

  bool ok() const { return state_.index() == 0; }
  const T& value() const& {
    KELTO_ASSERT(ok());
    return std::get<0>(state_);
  }
  T&& value() && {
    KELTO_ASSERT(ok());
    return std::get<0>(std::move(state_));
  }
  // The failure's message; empty on success.
  QString error() const { return ok() ? QString() : std::get<1>(state_).message; }

 private:
  std::variant<T, Failure> state_;
};

// Receives the outcome of one call. Never called once the call's context object is destroyed.
template <typename T>
using Callback = std::function<void(Outcome<T>)>;

}  // namespace kelto::app
