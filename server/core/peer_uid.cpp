/*
 * Decides whether the process at the other end of a loopback connection runs as this process's
 * effective user. PeerIsOwnUser accepts a peer beyond loopback at once; otherwise LoopbackPeerUid
 * scans both socket tables for the peer's port pair, and a missing or ambiguous owner counts as a
 * refusal.
 */
#include "core/peer_uid.h"

#include <unistd.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace kelto::core {
namespace {

// The port of an address column "<hex address>:<hex port>"; -1 when unreadable.
int PortOf(std::string_view column) {
  size_t colon = column.rfind(':');
  if (colon == std::string_view::npos) return -1;
  unsigned port = 0;
  auto [end, ec] = std::from_chars(column.data() + colon + 1, column.data() + column.size(), port, 16);
  // The digits must reach the end of the column: "0100007F:1F90" gives 8080, and trailing text
  // gives -1, which matches no real port.
  return ec == std::errc() && end == column.data() + column.size() ? static_cast<int>(port) : -1;
}

}  // namespace

std::optional<uid_t> LoopbackPeerUid(int peer_port, int own_port, const std::string& tcp,
                                     const std::string& tcp6) {
  std::optional<uid_t> found;
  for (const std::string& table : {tcp, tcp6}) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);  // the heading
    while (std::getline(in, line)) {
      // sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid ...
      std::istringstream fields(line);
      std::string sl, local, remote, state, queues, timer, retransmits;
      long long uid = -1;
      if (!(fields >> sl >> local >> remote >> state >> queues >> timer >> retransmits >> uid)) {
        continue;
      }
      if (PortOf(local) != peer_port || PortOf(remote) != own_port || uid < 0) continue;
      // Several matching rows are fine while they agree on the owner; the first disagreement ends
      // the search without an answer.
      if (found && *found != static_cast<uid_t>(uid)) return std::nullopt;
      found = static_cast<uid_t>(uid);
    }
  }
  return found;
}

bool IsLoopbackAddress(std::string_view ip) {
  if (ip.starts_with("::ffff:")) ip.remove_prefix(7);
  return ip.starts_with("127.") || ip == "::1";
}

bool PeerIsOwnUser(std::string_view peer_ip, int peer_port, int own_port) {
  if (!IsLoopbackAddress(peer_ip)) return true;
  std::optional<uid_t> uid = LoopbackPeerUid(peer_port, own_port);
  return uid && *uid == ::geteuid();
}

}  // namespace kelto::core
