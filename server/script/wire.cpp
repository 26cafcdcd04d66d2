/*
 * Moves framed messages over a descriptor. Send writes out a finished frame, Reader gathers bytes
 * in a buffer and cuts whole frames from it, and In hands out a payload piece by piece. Next
 * alternates Pop and Fill, so frames already buffered are returned before the descriptor is read
 * again.
 */
#include "script/wire.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "lib/error.h"

namespace kelto::script::wire {

const char* In::Take(std::size_t n) {
  // Subtracts rather than adds: at_ never passes the size, while at_ + n could wrap round for a
  // huge n.
  if (n > bytes_.size() - at_) throw Error("公式进程的消息有误");
  const char* p = bytes_.data() + at_;
  at_ += n;
  return p;
}

bool Send(int fd, Out& out) {
  const std::string& frame = out.Frame();
  std::size_t done = 0;
  while (done < frame.size()) {
    const ssize_t n = send(fd, frame.data() + done, frame.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

std::optional<std::uint32_t> Reader::Length() const {
  if (buf_.size() - at_ < 5) return std::nullopt;
  std::uint32_t n;
  std::memcpy(&n, buf_.data() + at_, sizeof n);
  return n;
}

std::optional<In> Reader::Pop() {
  const std::optional<std::uint32_t> length = Length();
  // The head takes 5 bytes. With 12 bytes from at_ and a length of 7, 12 - 5 < 7 is false, so the
  // frame is whole.
  if (!length || buf_.size() - at_ - 5 < *length) return std::nullopt;
  const std::uint32_t n = *length;
  In in(static_cast<Kind>(buf_[at_ + 4]), buf_.substr(at_ + 5, n));
  at_ += 5 + n;
  if (at_ == buf_.size()) {
    buf_.clear();
    at_ = 0;
  }
  return in;
}

bool Reader::Fill(int timeout_ms) {
  // The announced size is known after 5 bytes, so an oversized frame ends here before more of it
  // is gathered.
  if (std::optional<std::uint32_t> n = Length(); n && *n > kMaxFrame) return false;
  pollfd p{fd_, POLLIN, 0};
  int ready;
  do {
    ready = poll(&p, 1, timeout_ms);
  } while (ready < 0 && errno == EINTR);
  if (ready < 0) return false;
  if (ready == 0) return true;
  // The frames already taken go before more bytes come (Pop empties a buffer it has read whole).
  if (at_ > 0) {
    buf_.erase(0, at_);
    at_ = 0;
  }
  char chunk[65536];
  ssize_t n;
  do {
    n = read(fd_, chunk, sizeof chunk);
  } while (n < 0 && errno == EINTR);
  if (n <= 0) return false;
  buf_.append(chunk, static_cast<std::size_t>(n));
  return true;
}

std::optional<In> Reader::Next() {
  while (true) {
    if (std::optional<In> in = Pop()) return in;
    if (!Fill(-1)) return std::nullopt;
  }
}

}  // namespace kelto::script::wire
