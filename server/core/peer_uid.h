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

}  // namespace kelto::core
