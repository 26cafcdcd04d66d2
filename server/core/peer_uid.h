#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

namespace kelto::core {

// The owner of the other end of a loopback TCP connection: the socket of the kernel's tables
// (/proc/net/tcp and /proc/net/tcp6, or the files given) whose local port is the peer's port and
// whose remote port is ours. Empty when no such socket is found, or when two are found with
// different owners. Linux only.
std::optional<uid_t> LoopbackPeerUid(int peer_port, int own_port,
                                     const std::string& tcp = "/proc/net/tcp",
                                     const std::string& tcp6 = "/proc/net/tcp6");

// Whether an address as the HTTP layer writes it (dotted quad or IPv6 text) is a loopback one:
// 127.0.0.0/8, ::1 or ::ffff:127.x.x.x.
bool IsLoopbackAddress(std::string_view ip);

// Whether the other end of a connection, from `peer_ip`:`peer_port` to our `own_port`, belongs
// to this process's user. A peer beyond loopback (the service listens there only when told to)
// has no socket in this machine's tables and counts as the user's: the Host and Origin checks
// still apply to it.
bool PeerIsOwnUser(std::string_view peer_ip, int peer_port, int own_port);

}  // namespace kelto::core
