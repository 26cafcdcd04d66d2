#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

namespace kelto::core {

// Deadlines of one connection.
struct ConnectionLimits {
  // From accepting a connection, or from the first byte of a later request on it, to the end
  // of the request's head.
  std::chrono::milliseconds head_timeout{5000};
  // Between two requests on a kept-alive connection.
  std::chrono::milliseconds idle_timeout{5000};
  // A body may take this long, plus one second per `body_min_rate` bytes read.
  std::chrono::milliseconds body_grace{5000};
  size_t body_min_rate = 256u << 10;
  // A reply may take this long to be written, plus one second per `reply_min_rate` bytes of
  // it; then the connection is closed.
  std::chrono::milliseconds reply_grace{10000};
  size_t reply_min_rate = 256u << 10;
  // A request head longer than this goes to a worker as it stands (the HTTP layer refuses it).
  size_t max_head = 64u << 10;
  // The largest body the body reader takes: a larger one goes to a worker unread (to be
  // refused), a chunked one as soon as its data passes this.
  size_t max_body = 128u << 20;
  // All request bytes read and not yet served, over every connection; a body that would read
  // past it is answered 503.
  size_t max_held = size_t{1} << 30;
  size_t max_requests_per_connection = 100;
  // About what the event thread reads or writes for one connection before it turns to others.
  size_t turn_bytes = 4u << 20;
};

struct Connection;

// Whether the connection of the request that the calling worker serves comes from this
// process's user (PeerIsOwnUser): looked up once, as the connection's first request is served,
// and kept for every later request on it. Empty for a request the HttpServer does not serve.
std::optional<bool> ConnectionFromOwnUser();

// Marks the connection of the request that the calling worker serves to be closed after its
// reply, as when the request's body was refused unread: the unread bytes must never be taken
// for a next request.
void CloseAfterReply();

// Whether the chunked body of the request that the calling worker serves passed
// `ConnectionLimits::max_body`; its bytes are gone, and the request is to be refused unread.
bool RequestBodyOverLimit();

// Moves the `length` bytes of body of the request that the calling worker serves into `body`,
// without a copy; false when the request has no such body waiting (read it with the content
// reader then).
bool TakeRequestBody(size_t length, std::string* body);

// The calling worker's reply sends bytes that lie in `bytes` from `bytes` itself rather than
// from a copy. The HTTP layer's own body of a reply is never copied either.
void ShareWithReply(std::shared_ptr<const std::string> bytes);

// Makes `body` the content of `res`, sent from the shared bytes themselves (by a provider of
// known length, which answers any range any number of times).
void SendShared(httplib::Response& res, std::shared_ptr<const std::string> body);

// The HTTP server that never lets a worker wait on a client. One event thread (the parker)
// holds every connection that is sending a request, writing a reply or idling between
// requests. It reads a request's head and then its whole body; only then does a worker run the
// request (the HTTP layer's `process_request`), reading it from memory and handing its reply
// back to the parker, which writes it. Each step has its deadline: a head (408 "请求超时" once
// begun), a body (408 too), the time between requests, and the writing of a reply (then the
// connection is closed). A slow client therefore costs a socket and its bytes, never a worker.
// The server uses the HTTP layer's pre-routing handler itself. Thread-safe; construct, register
// handlers, then listen.
class HttpServer : public httplib::Server {
 public:
  HttpServer(size_t workers, size_t max_queued, ConnectionLimits limits = {});
  ~HttpServer() override;

  // Request bytes read and not yet served, over every connection.
  size_t held_bytes() const;

  struct Parker;

 private:
  bool process_and_close_socket(socket_t sock) override;
  // Runs requests of a connection whose head is complete, on a worker; parks it again or
  // closes it.
  void Serve(Connection* conn);

  ConnectionLimits limits_;
  std::unique_ptr<httplib::TaskQueue> workers_;
  std::unique_ptr<Parker> parker_;
};

}  // namespace kelto::core
