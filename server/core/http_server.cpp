#include "core/http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "core/http_body.h"
#include "core/memory.h"
#include "core/peer_uid.h"
#include "core/task_queue.h"
#include "lib/stdlog.h"

namespace kelto::core {

using Clock = std::chrono::steady_clock;

// A part of a reply waiting to be sent: bytes kept alive by `keep`.
struct ReplyPiece {
  std::shared_ptr<const std::string> keep;
  const char* data;
  size_t size;
};

// One open connection. Owned by the parker while parked and by a worker while served; never by
// both.
struct Connection {
  enum class Phase { kHead, kBody, kReply };
  socket_t fd = -1;
  Phase phase = Phase::kHead;
  std::string pending;   // bytes read and not yet served
  size_t scanned = 0;    // of `pending`, searched for the end of the head
  size_t body_from = 0;  // of `pending`, where the body bytes not yet fed to `body` begin
  BodyScanner body;
  Clock::time_point deadline;  // of the head, of the idle time, or of the reply
  Clock::time_point body_start;
  bool begun = false;  // a byte of the next head has arrived
  bool continue_sent = false;
  bool body_over = false;    // the body passed the limit; its bytes were dropped unread
  bool close_after = false;  // once the reply is written
  // Whether the other end belongs to this process's user (PeerIsOwnUser); found as the first
  // request is served.
  std::optional<bool> own_user;
  size_t served = 0;
  size_t held = 0;  // bytes of `pending` counted in the parker's total
  std::deque<ReplyPiece> reply;
  uint32_t events = 0;        // registered with epoll
  std::string_view farewell;  // sent when the parker closes the connection
};

namespace {

thread_local bool t_close_after = false;
thread_local const Connection* t_conn = nullptr;  // the connection the worker serves

constexpr size_t kMaxConnections = 8192;
constexpr int kTickMs = 50;
constexpr size_t kHeadRead = 16u << 10;
constexpr size_t kBodyRead = 256u << 10;
constexpr size_t kChunkedRoomFrom = 1u << 20;
// Writes at least this long are kept by reference where their bytes are shared.
constexpr size_t kShareFrom = 64u << 10;
constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";

void CloseSocket(socket_t fd) {
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
}

// Drops what the socket still holds unsent: a reader past its deadline gets nothing more, and
// its bytes leave the kernel at once.
void Abort(socket_t fd) {
  linger off{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &off, sizeof off);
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

const std::string& TimedOut() {
  static const std::string reply = Status(408, "Request Timeout", "请求超时");
  return reply;
}
const std::string& TooManyConnections() {
  static const std::string reply = Status(503, "Service Unavailable", "连接过多，请稍后再试");
  return reply;
}
const std::string& TooManyBytes() {
  static const std::string reply = Status(503, "Service Unavailable", "服务器繁忙，请稍后再试");
  return reply;
}

// Sends what the socket takes now of `out`, up to about `budget` bytes; false on a socket
// error.
bool SendSome(socket_t fd, std::deque<ReplyPiece>& out, size_t budget) {
  constexpr int kMaxIov = 16;
  while (!out.empty() && budget > 0) {
    iovec iov[kMaxIov];
    int count = 0;
    size_t offered = 0;
    for (auto it = out.begin(); it != out.end() && count < kMaxIov && offered < budget; ++it) {
      iov[count++] = {const_cast<char*>(it->data), it->size};
      offered += it->size;
    }
    msghdr msg{};
    msg.msg_iov = iov;
    msg.msg_iovlen = static_cast<size_t>(count);
    ssize_t n = ::sendmsg(fd, &msg, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno == EAGAIN || errno == EWOULDBLOCK;
    }
    auto sent = static_cast<size_t>(n);
    budget -= std::min(budget, sent);
    for (size_t left = sent; left > 0;) {
      ReplyPiece& p = out.front();
      if (left < p.size) {
        p.data += left;
        p.size -= left;
        break;
      }
      left -= p.size;
      out.pop_front();
    }
    if (sent < offered) break;  // the socket is full
  }
  return true;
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

// One request as the HTTP layer reads and answers it on a worker: read from the bytes the
// parker has gathered (past them the stream ends), answered into pieces that the connection
// sends later. Never touches the socket's data.
class ReplyStream : public httplib::Stream {
 public:
  explicit ReplyStream(socket_t fd) : fd_(fd) {}

  void Start(std::string&& request, bool continue_sent, bool body_over) {
    buf_ = std::move(request);
    pos_ = 0;
    continue_sent_ = continue_sent;
    body_over_ = body_over;
    wrote_ = false;
  }
  // Bytes received past the request that has just been served.
  std::string TakeRest() {
    std::string rest = buf_.substr(pos_);
    buf_.clear();
    buf_.shrink_to_fit();
    pos_ = 0;
    return rest;
  }
  // The reply, and its size in bytes.
  std::deque<ReplyPiece> TakeReply(size_t* size) {
    Flush();
    *size = size_;
    size_ = 0;
    reply_ = nullptr;
    shared_.clear();
    return std::move(pieces_);
  }

  void SetReply(httplib::Response* res) { reply_ = res; }
  void Share(std::shared_ptr<const std::string> bytes) { shared_.push_back(std::move(bytes)); }

  bool TakeBody(size_t length, std::string* body) {
    if (buf_.size() - pos_ < length) return false;
    // The head goes, the bytes after the body are kept apart, and the body stays in place.
    std::string rest = buf_.substr(pos_ + length);
    buf_.erase(0, pos_);
    buf_.resize(length);
    *body = std::move(buf_);
    buf_ = std::move(rest);
    pos_ = 0;
    return true;
  }

  bool body_over() const { return body_over_; }

  bool is_readable() const override { return pos_ < buf_.size(); }
  bool is_writable() const override { return true; }

  ssize_t read(char* ptr, size_t size) override {
    size_t n = std::min(size, buf_.size() - pos_);
    std::memcpy(ptr, buf_.data() + pos_, n);
    pos_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    // The parker has already asked for the body.
    if (!wrote_ && continue_sent_ && std::string_view(ptr, size) == kContinue) {
      wrote_ = true;
      return static_cast<ssize_t>(size);
    }
    wrote_ = true;
    size_ += size;
    if (size >= kShareFrom) {
      if (reply_ && ptr == reply_->body.data() && size == reply_->body.size()) {
        // The layer's body of the reply, written last and unused after: moved, not copied.
        auto body = std::make_shared<const std::string>(std::move(reply_->body));
        Keep(body, body->data(), size);
        return static_cast<ssize_t>(size);
      }
      for (const auto& s : shared_) {
        if (ptr >= s->data() && size <= s->size() &&
            ptr - s->data() <= ptrdiff_t(s->size() - size)) {
          Keep(s, ptr, size);
          return static_cast<ssize_t>(size);
        }
      }
    }
    copy_.append(ptr, size);
    return static_cast<ssize_t>(size);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    Address(fd_, true, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    Address(fd_, false, ip, port);
  }
  socket_t socket() const override { return fd_; }

 private:
  void Flush() {
    if (copy_.empty()) return;
    auto bytes = std::make_shared<const std::string>(std::move(copy_));
    copy_.clear();
    pieces_.push_back({bytes, bytes->data(), bytes->size()});
  }
  void Keep(std::shared_ptr<const std::string> keep, const char* data, size_t size) {
    Flush();
    pieces_.push_back({std::move(keep), data, size});
  }

  socket_t fd_;
  std::string buf_;
  size_t pos_ = 0;
  bool continue_sent_ = false;
  bool body_over_ = false;
  bool wrote_ = false;
  httplib::Response* reply_ = nullptr;
  std::vector<std::shared_ptr<const std::string>> shared_;
  std::string copy_;
  std::deque<ReplyPiece> pieces_;
  size_t size_ = 0;
};

thread_local ReplyStream* t_stream = nullptr;

class InlineQueue : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> fn) override { fn(); }
  void shutdown() override {}
};

}  // namespace

// Holds every connection that is not being served, on one epoll thread: it reads heads and
// bodies, writes replies and keeps the deadlines.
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
    for (auto& [fd, conn] : parked_) Close(conn);
    for (Connection* conn : incoming_) Close(conn);
    ::close(evfd_);
    ::close(epfd_);
  }

  // Takes `conn` over from any thread: a new connection, or one whose request has been served
  // and whose reply waits to be written.
  void Park(Connection* conn) {
    {
      std::lock_guard lock(mu_);
      incoming_.push_back(conn);
    }
    Wake();
  }

  size_t held() const { return held_; }

  // Brings the count of held bytes up to date with `conn->pending`. Any thread.
  void Count(Connection* conn) {
    size_t now = conn->pending.size();
    if (now >= conn->held) {
      held_ += now - conn->held;
    } else {
      held_ -= conn->held - now;
    }
    conn->held = now;
  }

 private:
  enum class Outcome { kWait, kReady, kClose };

  void Wake() {
    uint64_t one = 1;
    (void)!::write(evfd_, &one, sizeof one);
  }

  void Close(Connection* conn) {
    conn->pending.clear();
    Count(conn);
    SendAndClose(conn->fd, conn->farewell);
    delete conn;
  }

  void Unpark(Connection* conn) {
    if (conn->events != 0) ::epoll_ctl(epfd_, EPOLL_CTL_DEL, conn->fd, nullptr);
    conn->events = 0;
    parked_.erase(conn->fd);
  }

  enum class Got { kBytes, kAgain, kEnd };

  // Reads at most `max` bytes onto `conn->pending`, through the thread's own buffer: the string
  // grows by what arrived, so a trickling peer costs neither a fill of `max` bytes per byte it
  // sends nor `max` bytes of room held while it trickles.
  Got Read(Connection* conn, size_t max) {
    max = std::min(max, sizeof scratch_);
    ssize_t n;
    do {
      n = ::recv(conn->fd, scratch_, max, MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    if (n > 0) {
      conn->pending.append(scratch_, static_cast<size_t>(n));
      Count(conn);
      return Got::kBytes;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Got::kAgain;
    return Got::kEnd;  // closed by the peer, or a socket error
  }

  // The head is whole: true when a body is to be read before the request goes to a worker.
  bool StartBody(Connection* conn, size_t head_end) {
    Framing framing =
        ParseFraming(std::string_view(conn->pending).substr(0, head_end), limits_.max_body);
    if (framing.kind != Framing::kLength && framing.kind != Framing::kChunked) return false;
    conn->phase = Connection::Phase::kBody;
    conn->body = BodyScanner(framing, limits_.max_body);
    conn->body_from = head_end;
    conn->body_start = Clock::now();
    if (framing.kind == Framing::kLength) conn->pending.reserve(head_end + framing.length);
    FeedBody(conn);
    if (framing.expect_continue && conn->body.state() == BodyScanner::State::kMore) {
      (void)::send(conn->fd, kContinue.data(), kContinue.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      conn->continue_sent = true;
    }
    return true;
  }

  void FeedBody(Connection* conn) {
    std::string_view fresh = std::string_view(conn->pending).substr(conn->body_from);
    conn->body_from += conn->body.Feed(fresh);
    if (conn->body.state() == BodyScanner::State::kDone && conn->body.trailer_size() > 0) {
      // The HTTP layer takes only an empty trailer section.
      size_t begin = conn->body_from - static_cast<size_t>(conn->body.consumed()) +
                     static_cast<size_t>(conn->body.trailer_begin());
      conn->pending.erase(begin, static_cast<size_t>(conn->body.trailer_size()));
      conn->body_from -= static_cast<size_t>(conn->body.trailer_size());
      Count(conn);
    }
  }

  // Moves `conn` on as far as its socket allows now. A turn reads or writes about
  // `turn_bytes` at most; every step that needs no socket is taken before the turn ends, since
  // nothing but the socket brings the connection back.
  Outcome Step(Connection* conn) {
    size_t budget = limits_.turn_bytes;
    while (true) {
      switch (conn->phase) {
        case Connection::Phase::kReply: {
          if (!conn->reply.empty()) {
            if (budget == 0) return Outcome::kWait;
            if (!SendSome(conn->fd, conn->reply, budget)) return Outcome::kClose;
            if (!conn->reply.empty()) return Outcome::kWait;
          }
          if (conn->close_after) return Outcome::kClose;
          conn->phase = Connection::Phase::kHead;
          conn->deadline = Clock::now() + limits_.idle_timeout;
          break;
        }
        case Connection::Phase::kHead: {
          size_t end = HeadEnd(conn->pending, conn->scanned);
          if (end != std::string_view::npos) {
            if (!StartBody(conn, end)) return Outcome::kReady;
            break;
          }
          conn->scanned = conn->pending.size();
          if (conn->pending.size() >= limits_.max_head) return Outcome::kReady;
          if (!conn->pending.empty() && !conn->begun) {
            conn->begun = true;
            if (conn->served > 0) conn->deadline = Clock::now() + limits_.head_timeout;
          }
          if (budget == 0) return Outcome::kWait;
          Got got = Read(conn, kHeadRead);
          if (got == Got::kAgain) return Outcome::kWait;
          // A peer that has closed its side can never finish the head.
          if (got == Got::kEnd) return Outcome::kClose;
          budget -= std::min(budget, kHeadRead);
          break;
        }
        case Connection::Phase::kBody: {
          if (conn->body.state() == BodyScanner::State::kOver) {
            // Refused whatever follows: only the head goes on.
            conn->pending.resize(conn->body_from - static_cast<size_t>(conn->body.consumed()));
            conn->pending.shrink_to_fit();
            Count(conn);
            conn->body_over = true;
            return Outcome::kReady;
          }
          if (conn->body.state() != BodyScanner::State::kMore) return Outcome::kReady;
          if (held_ >= limits_.max_held) {
            conn->farewell = TooManyBytes();
            return Outcome::kClose;
          }
          if (budget == 0) return Outcome::kWait;
          // A body of known length is read into the room reserved for it, never past it. A
          // chunked one past its first MiB gets room for the largest body once, rather than
          // regrowing (a copy of all it holds each time).
          size_t want = kBodyRead;
          if (conn->body.length_left() > 0) {
            want = static_cast<size_t>(std::min<uint64_t>(want, conn->body.length_left()));
          } else if (conn->pending.size() > kChunkedRoomFrom &&
                     conn->pending.capacity() < limits_.max_body) {
            conn->pending.reserve(conn->pending.size() + limits_.max_body);
          }
          Got got = Read(conn, want);
          if (got == Got::kAgain) return Outcome::kWait;
          if (got == Got::kEnd) return Outcome::kClose;  // the body can never be whole
          budget -= std::min(budget, want);
          FeedBody(conn);
          break;
        }
      }
    }
  }

  // Acts on the outcome of a step of a connection that may be registered already.
  void Settle(Connection* conn, Outcome outcome) {
    switch (outcome) {
      case Outcome::kReady:
        Unpark(conn);
        conn->farewell = {};
        ready_(conn);
        return;
      case Outcome::kClose:
        Unpark(conn);
        Close(conn);
        return;
      case Outcome::kWait:
        break;
    }
    uint32_t want = conn->phase == Connection::Phase::kReply ? EPOLLOUT : (EPOLLIN | EPOLLRDHUP);
    if (want == conn->events) return;
    epoll_event ev{};
    ev.events = want;
    ev.data.ptr = conn;
    if (::epoll_ctl(epfd_, conn->events == 0 ? EPOLL_CTL_ADD : EPOLL_CTL_MOD, conn->fd, &ev) != 0) {
      Unpark(conn);
      Close(conn);
      return;
    }
    conn->events = want;
    parked_[conn->fd] = conn;
  }

  void Admit(Connection* conn) {
    if (conn->served == 0 && conn->phase == Connection::Phase::kHead &&
        parked_.size() >= kMaxConnections) {
      conn->farewell = TooManyConnections();
      Close(conn);
      return;
    }
    Count(conn);
    Settle(conn, Step(conn));
  }

  // The moment the step `conn` is in ends.
  Clock::time_point DeadlineOf(const Connection* conn) const {
    if (conn->phase != Connection::Phase::kBody) return conn->deadline;
    return conn->body_start + limits_.body_grace +
           std::chrono::milliseconds(conn->body.consumed() * 1000 / limits_.body_min_rate);
  }

  void Expire() {
    const auto now = Clock::now();
    std::vector<Connection*> late;
    for (auto& [fd, conn] : parked_) {
      if (DeadlineOf(conn) <= now) late.push_back(conn);
    }
    for (Connection* conn : late) {
      // A request begun and not finished hears why; an idle connection or an unread reply is
      // simply closed.
      if (conn->phase == Connection::Phase::kBody ||
          (conn->phase == Connection::Phase::kHead && conn->begun)) {
        conn->farewell = TimedOut();
      }
      Unpark(conn);
      if (conn->phase == Connection::Phase::kReply) {
        conn->pending.clear();
        Count(conn);
        Abort(conn->fd);
        delete conn;
      } else {
        Close(conn);
      }
    }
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
        Settle(conn, Step(conn));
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
  std::atomic<size_t> held_{0};
  std::mutex mu_;
  std::vector<Connection*> incoming_;            // guarded by mu_
  std::unordered_map<int, Connection*> parked_;  // the thread's own
  char scratch_[std::max(kHeadRead, kBodyRead)];  // the thread's own
  std::thread thread_;
};

HttpServer::HttpServer(size_t workers, size_t max_queued, ConnectionLimits limits)
    : limits_(limits), workers_(std::make_unique<BoundedPool>(workers, max_queued)) {
  new_task_queue = [] { return new InlineQueue; };
  // A reply goes out as two writes, the head and then the body: with Nagle's algorithm the body
  // waits for the client's delayed acknowledgement of the head (40 ms on Linux).
  set_tcp_nodelay(true);
  set_pre_routing_handler([](const httplib::Request&, httplib::Response& res) {
    if (t_stream) t_stream->SetReply(&res);
    return HandlerResponse::Unhandled;
  });
  parker_ = std::make_unique<Parker>(
      limits_, [this](Connection* conn) { workers_->enqueue([this, conn] { Serve(conn); }); });
}

HttpServer::~HttpServer() {
  // Workers finish first: each hands its connection back to the parker, which closes them all.
  workers_->shutdown();
  parker_.reset();
}

size_t HttpServer::held_bytes() const { return parker_->held(); }

void CloseAfterReply() { t_close_after = true; }

std::optional<bool> ConnectionFromOwnUser() { return t_conn ? t_conn->own_user : std::nullopt; }

bool RequestBodyOverLimit() { return t_stream && t_stream->body_over(); }

bool TakeRequestBody(size_t length, std::string* body) {
  return t_stream && t_stream->TakeBody(length, body);
}

void ShareWithReply(std::shared_ptr<const std::string> bytes) {
  if (t_stream) t_stream->Share(std::move(bytes));
}

void SendShared(httplib::Response& res, std::shared_ptr<const std::string> body) {
  res.body.clear();
  res.content_length_ = body->size();
  res.content_provider_ = [body](size_t offset, size_t length, httplib::DataSink& sink) {
    return sink.write(body->data() + offset, length);
  };
  res.is_chunked_content_provider_ = false;
  ShareWithReply(std::move(body));
}

// Called on the accepting thread: the connection waits for its first head off the workers.
bool HttpServer::process_and_close_socket(socket_t sock) {
  auto* conn = new Connection;
  conn->fd = sock;
  conn->deadline = Clock::now() + limits_.head_timeout;
  parker_->Park(conn);
  return true;
}

namespace {

// The kernel's socket tables are read once per connection, on the worker of its first request:
// on the accepting thread the reading would hold up every connection behind it, and a burst of
// connections would overflow the listening queue.
bool SocketOfOwnUser(socket_t fd) {
  std::string peer_ip, own_ip;
  int peer_port = -1, own_port = -1;
  Address(fd, true, peer_ip, peer_port);
  Address(fd, false, own_ip, own_port);
  // A peer the socket cannot name is gone, or is no one's to serve.
  return peer_port >= 0 && PeerIsOwnUser(peer_ip, peer_port, own_port);
}

}  // namespace

void HttpServer::Serve(Connection* conn) {
  if (!conn->own_user) conn->own_user = SocketOfOwnUser(conn->fd);
  ReplyStream strm(conn->fd);
  strm.Start(std::move(conn->pending), conn->continue_sent, conn->body_over);
  const bool last = conn->served + 1 >= limits_.max_requests_per_connection || !is_running();
  bool closed = false;
  t_close_after = false;
  t_stream = &strm;
  t_conn = conn;
  bool ok = process_request(strm, last, closed, nullptr);
  t_conn = nullptr;
  t_stream = nullptr;
  ++conn->served;
  conn->pending = strm.TakeRest();
  parker_->Count(conn);
  size_t size = 0;
  conn->reply = strm.TakeReply(&size);
  GiveBackMemory();
  conn->close_after = !ok || closed || t_close_after || last;
  conn->phase = Connection::Phase::kReply;
  conn->deadline = Clock::now() + limits_.reply_grace +
                   std::chrono::milliseconds(size * 1000 / limits_.reply_min_rate);
  conn->scanned = 0;
  conn->begun = false;
  conn->continue_sent = false;
  conn->body_over = false;
  // What the socket takes at once goes now; the parker writes the rest and waits for the next
  // request.
  if (SendSome(conn->fd, conn->reply, SIZE_MAX) && !(conn->reply.empty() && conn->close_after)) {
    parker_->Park(conn);
    return;
  }
  conn->pending.clear();
  parker_->Count(conn);
  CloseSocket(conn->fd);
  delete conn;
}

}  // namespace kelto::core
