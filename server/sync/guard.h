#pragma once

// The address guard of fetches made for a web page's request (/v1/pic): such a fetch may reach
// only public addresses, never this machine, its networks or link-local services.
//
// Thread-safety: every function may be called from any thread at once.

#include <sys/socket.h>

#include <functional>
#include <string>
#include <vector>

namespace kelto::sync {

// Loopback (127/8, ::1), unspecified (0/8, ::), link-local (169.254/16, fe80::/10), private (10/8,
// 172.16/12, 192.168/16, fc00::/7), shared (100.64/10), multicast, broadcast and reserved
// (224/3, ff00::/8), and the IPv4-mapped and IPv4-compatible IPv6 forms of these. Families other
// than IPv4 and IPv6 count as internal.
bool IsInternalAddress(const sockaddr* address);

// Whether a fetch may connect to the address; IsInternalAddress refuses by default. Tests stand
// a loopback listener in for a public host by replacing it; an empty function restores it.
using AddressPolicy = std::function<bool(const sockaddr*)>;
void SetAddressPolicy(AddressPolicy policy);
bool MayConnect(const sockaddr* address);

// The checked addresses of a URL's host, for libcurl's CURLOPT_RESOLVE ("host:port:a,b"); empty
// for an IPv6 literal, which libcurl does not resolve.
struct PinnedHost {
  std::string resolve;
  std::string host;
};

// Reads the URL's host and port, refuses "localhost" and "*.localhost" before resolving,
// resolves the host once and refuses it when any of its addresses may not be connected to.
// Throws kelto::Error "拒绝内网地址 <host>" for a refusal, "Get \"<url>\": ..." when the URL or
// the name cannot be read or resolved.
PinnedHost PinPublicHost(const std::string& url);

}  // namespace kelto::sync
