#include "core/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/memory.h"
#include "core/task_queue.h"
#include "lib/stdlog.h"

namespace kelto::core {

using Clock = std::chrono::steady_clock;

// One open connection between its requests. Owned by the parker while parked and by a worker
// while served; never by both.
struct Connection {
  socket_t fd = -1;
  std::string pending;  // bytes read past the previous request
  Clock::time_point deadline;
  bool begun = false;  // a byte of the next head has arrived
  size_t served = 0;
};

namespace {

thread_local bool t_close_after = false;

constexpr size_t kMaxConnections = 8192;
constexpr int kWriteTimeoutMs = 5000;
constexpr int kTickMs = 50;

void CloseSocket(socket_t fd) {
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
}

// Best effort: the socket is closed right after.
void SendAndClose(socket_t fd, std::string_view reply) {
  if (!reply.empty()) (void)::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  CloseSocket(fd);
}

std::string Status(int code, std::string_view reason, std::string_view text) {
  return "HTTP/1.1 " + std::to_string(code) + " " + std::string(reason) +
         "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
         std::to_string(text.size()) + "\r\nConnection: close\r\n\r\n" + std::string(text);
}

bool HasHead(std::string_view bytes) {
  return bytes.find("\r\n\r\n") != std::string_view::npos ||
         bytes.find("\n\n") != std::string_view::npos;
}

bool Wait(socket_t fd, short events, int timeout_ms) {
  pollfd p{fd, events, 0};
  while (true) {
    int n = ::poll(&p, 1, std::max(timeout_ms, 0));
    if (n < 0 && errno == EINTR) continue;
    return n > 0;
  }
}

void Address(int fd, bool peer, std::string& ip, int& port) {
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  int rc = peer ? ::getpeername(fd, reinterpret_cast<sockaddr*>(&addr), &len)
                : ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  if (rc != 0) return;
  char text[INET6_ADDRSTRLEN] = {};
  if (addr.ss_family == AF_INET) {
    auto* a = reinterpret_cast<sockaddr_in*>(&addr);
    ::inet_ntop(AF_INET, &a->sin_addr, text, sizeof text);
    port = ntohs(a->sin_port);
  } else if (addr.ss_family == AF_INET6) {
    auto* a = reinterpret_cast<sockaddr_in6*>(&addr);
    ::inet_ntop(AF_INET6, &a->sin6_addr, text, sizeof text);
    port = ntohs(a->sin6_port);
  }
  ip = text;
}

// The socket of one request as the HTTP layer reads it: buffered, and every read bounded by the
// request's deadline (the head is already here, so the deadline bounds the body).
class DeadlineStream : public httplib::Stream {
 public:
  DeadlineStream(socket_t fd, const ConnectionLimits& limits) : fd_(fd), limits_(limits) {}

  void Start(std::string&& pending) {
    buf_ = std::move(pending);
    pos_ = 0;
    read_ = 0;
    start_ = Clock::now();
  }
  // Bytes received past the request that has just been served.
  std::string TakeRest() {
    std::string rest = buf_.substr(pos_);
    buf_.clear();
    pos_ = 0;
    return rest;
  }

  bool is_readable() const override { return pos_ < buf_.size() || Wait(fd_, POLLIN, Left()); }
  bool is_writable() const override { return Wait(fd_, POLLOUT, kWriteTimeoutMs); }

  ssize_t read(char* ptr, size_t size) override {
    if (pos_ < buf_.size()) {
      size_t n = std::min(size, buf_.size() - pos_);
      std::memcpy(ptr, buf_.data() + pos_, n);
      pos_ += n;
      return static_cast<ssize_t>(n);
    }
    if (!Wait(fd_, POLLIN, Left())) return -1;
    ssize_t n;
    if (size >= kChunk) {
      n = Recv(ptr, size);
    } else {
      buf_.resize(kChunk);
      pos_ = 0;
      n = Recv(buf_.data(), kChunk);
      buf_.resize(n > 0 ? static_cast<size_t>(n) : 0);
      if (n > 0) {
        n = static_cast<ssize_t>(std::min(size, buf_.size()));
        std::memcpy(ptr, buf_.data(), static_cast<size_t>(n));
        pos_ = static_cast<size_t>(n);
      }
    }
    if (n > 0) read_ += static_cast<size_t>(n);
    return n;
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!Wait(fd_, POLLOUT, kWriteTimeoutMs)) return -1;
    while (true) {
      ssize_t n = ::send(fd_, ptr, size, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      return n;
    }
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    Address(fd_, true, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    Address(fd_, false, ip, port);
  }
  socket_t socket() const override { return fd_; }

 private:
  static constexpr size_t kChunk = 16u << 10;

  ssize_t Recv(char* ptr, size_t size) {
    while (true) {
      ssize_t n = ::recv(fd_, ptr, size, 0);
      if (n < 0 && errno == EINTR) continue;
      return n;
    }
  }

  // Milliseconds left to read: the grace plus what the bytes read so far have earned.
  int Left() const {
    auto allowed =
        limits_.body_grace + std::chrono::milliseconds(read_ * 1000 / limits_.body_min_rate);
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(start_ + allowed - Clock::now());
    return static_cast<int>(std::max<int64_t>(left.count(), 0));
  }

  socket_t fd_;
  const ConnectionLimits& limits_;
  std::string buf_;
  size_t pos_ = 0;
  size_t read_ = 0;
  Clock::time_point start_;
};

class InlineQueue : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> fn) override { fn(); }
  void shutdown() override {}
};

}  // namespace

// Holds the connections that wait for a whole head, on one epoll thread.
struct HttpServer::Parker {
  Parker(const ConnectionLimits& limits, std::function<void(Connection*)> ready)
      : limits_(limits), ready_(std::move(ready)) {
    epfd_ = ::epoll_create1(EPOLL_CLOEXEC);
    evfd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.ptr = nullptr;
    ::epoll_ctl(epfd_, EPOLL_CTL_ADD, evfd_, &ev);
    thread_ = std::thread([this] { Run(); });
  }

  ~Parker() {
    stop_ = true;
    Wake();
    thread_.join();
    for (auto& [fd, conn] : parked_) {
      CloseSocket(fd);
      delete conn;
    }
    for (Connection* conn : incoming_) {
      CloseSocket(conn->fd);
      delete conn;
    }
    ::close(evfd_);
    ::close(epfd_);
  }

  void Park(Connection* conn) {
    {
      std::lock_guard lock(mu_);
      incoming_.push_back(conn);
    }
    Wake();
  }

 private:
  enum class State { kWaiting, kReady, kClosed };

  void Wake() {
    uint64_t one = 1;
    (void)!::write(evfd_, &one, sizeof one);
  }

  State Peek(Connection* conn) {
    if (HasHead(conn->pending)) return State::kReady;
    peek_.resize(limits_.max_head);
    ssize_t n = ::recv(conn->fd, peek_.data(), peek_.size(), MSG_PEEK | MSG_DONTWAIT);
    if (n == 0) return State::kClosed;
    if (n < 0)
      return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? State::kWaiting
                                                                       : State::kClosed;
    std::string_view got(peek_.data(), static_cast<size_t>(n));
    if (!conn->begun) {
      conn->begun = true;
      if (conn->served > 0) conn->deadline = Clock::now() + limits_.head_timeout;
    }
    if (conn->pending.size() + got.size() >= limits_.max_head) return State::kReady;
    if (conn->pending.empty()) return HasHead(got) ? State::kReady : State::kWaiting;
    std::string all = conn->pending;
    all.append(got);
    return HasHead(all) ? State::kReady : State::kWaiting;
  }

  void Drop(Connection* conn, bool remove) {
    if (remove) {
      ::epoll_ctl(epfd_, EPOLL_CTL_DEL, conn->fd, nullptr);
      parked_.erase(conn->fd);
    }
    // A head begun and not finished hears why; an idle connection is simply closed.
    SendAndClose(conn->fd, conn->begun ? Status(408, "Request Timeout", "请求超时") : "");
    delete conn;
  }

  void Admit(Connection* conn) {
    if (parked_.size() >= kMaxConnections) {
      SendAndClose(conn->fd, Status(503, "Service Unavailable", "连接过多，请稍后再试"));
      delete conn;
      return;
    }
    switch (Peek(conn)) {
      case State::kReady:
        ready_(conn);
        return;
      case State::kClosed:
        CloseSocket(conn->fd);
        delete conn;
        return;
      case State::kWaiting:
        break;
    }
    epoll_event ev{};
    ev.events = EPOLLIN | EPOLLRDHUP;
    ev.data.ptr = conn;
    if (::epoll_ctl(epfd_, EPOLL_CTL_ADD, conn->fd, &ev) != 0) {
      CloseSocket(conn->fd);
      delete conn;
      return;
    }
    parked_[conn->fd] = conn;
  }

  void Expire() {
    const auto now = Clock::now();
    std::vector<Connection*> late;
    for (auto& [fd, conn] : parked_) {
      if (conn->deadline <= now) late.push_back(conn);
    }
    for (Connection* conn : late) Drop(conn, true);
  }

  void Run() {
    std::vector<epoll_event> events(256);
    auto last_scan = Clock::now();
    while (!stop_) {
      int n = ::epoll_wait(epfd_, events.data(), static_cast<int>(events.size()), kTickMs);
      for (int i = 0; i < n; ++i) {
        auto* conn = static_cast<Connection*>(events[i].data.ptr);
        if (conn == nullptr) {
          uint64_t count;
          (void)!::read(evfd_, &count, sizeof count);
          std::vector<Connection*> fresh;
          {
            std::lock_guard lock(mu_);
            fresh.swap(incoming_);
          }
          for (Connection* c : fresh) Admit(c);
          continue;
        }
        State state = Peek(conn);
        // A peer that has closed its side can never finish the head.
        if (state == State::kWaiting && (events[i].events & (EPOLLRDHUP | EPOLLHUP | EPOLLERR))) {
          state = State::kClosed;
        }
        switch (state) {
          case State::kWaiting:
            break;
          case State::kReady:
            ::epoll_ctl(epfd_, EPOLL_CTL_DEL, conn->fd, nullptr);
            parked_.erase(conn->fd);
            ready_(conn);
            break;
          case State::kClosed:
            ::epoll_ctl(epfd_, EPOLL_CTL_DEL, conn->fd, nullptr);
            parked_.erase(conn->fd);
            CloseSocket(conn->fd);
            delete conn;
            break;
        }
      }
      if (Clock::now() - last_scan >= std::chrono::milliseconds(kTickMs)) {
        Expire();
        last_scan = Clock::now();
      }
    }
  }

  const ConnectionLimits& limits_;
  std::function<void(Connection*)> ready_;
  int epfd_ = -1;
  int evfd_ = -1;
  std::atomic<bool> stop_{false};
  std::mutex mu_;
  std::vector<Connection*> incoming_;            // guarded by mu_
  std::unordered_map<int, Connection*> parked_;  // the thread's own
  std::vector<char> peek_;                       // the thread's own
  std::thread thread_;
};

HttpServer::HttpServer(size_t workers, size_t max_queued, ConnectionLimits limits)
    : limits_(limits), workers_(std::make_unique<BoundedPool>(workers, max_queued)) {
  new_task_queue = [] { return new InlineQueue; };
  // A reply goes out as two writes, the head and then the body: with Nagle's algorithm the body
  // waits for the client's delayed acknowledgement of the head (40 ms on Linux).
  set_tcp_nodelay(true);
  parker_ = std::make_unique<Parker>(
      limits_, [this](Connection* conn) { workers_->enqueue([this, conn] { Serve(conn); }); });
}

HttpServer::~HttpServer() {
  parker_.reset();
  workers_->shutdown();
}

void CloseAfterReply() { t_close_after = true; }

// Called on the accepting thread: the connection waits for its first head off the workers.
bool HttpServer::process_and_close_socket(socket_t sock) {
  auto* conn = new Connection;
  conn->fd = sock;
  conn->deadline = Clock::now() + limits_.head_timeout;
  parker_->Park(conn);
  return true;
}

void HttpServer::Serve(Connection* conn) {
  DeadlineStream strm(conn->fd, limits_);
  while (true) {
    strm.Start(std::move(conn->pending));
    const bool last = conn->served + 1 >= limits_.max_requests_per_connection || !is_running();
    bool closed = false;
    t_close_after = false;
    bool ok = process_request(strm, last, closed, nullptr);
    closed = closed || t_close_after;
    ++conn->served;
    GiveBackMemory();
    conn->pending = strm.TakeRest();
    if (!ok || closed || last) break;
    conn->begun = false;
    if (HasHead(conn->pending)) continue;  // a pipelined request is already here
    conn->deadline = Clock::now() + limits_.idle_timeout;
    parker_->Park(conn);
    return;
  }
  CloseSocket(conn->fd);
  delete conn;
}

}  // namespace kelto::core
