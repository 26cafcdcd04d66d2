#pragma once

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <memory>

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
  // A request head longer than this goes to a worker as it stands (the HTTP layer refuses it).
  size_t max_head = 64u << 10;
  size_t max_requests_per_connection = 100;
};

struct Connection;

// Marks the connection of the request that the calling worker serves to be closed after its
// reply, as when the request's body was refused unread: the unread bytes must never be taken
// for a next request.
void CloseAfterReply();

// The HTTP server with bounded reading. A connection reaches a worker only once the head of its
// next request has arrived whole: one event thread holds every connection that is still sending
// a head or idles between requests, and closes those past their deadline (408 "请求超时" for a
// head begun but not finished). A slow client therefore costs a socket, never a worker, and a
// body that trickles is cut off by its own deadline. The request's parsing and handling stay
// the HTTP layer's (`process_request`). Thread-safe; construct, register handlers, then listen.
class HttpServer : public httplib::Server {
 public:
  HttpServer(size_t workers, size_t max_queued, ConnectionLimits limits = {});
  ~HttpServer() override;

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
