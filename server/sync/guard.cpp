/*
 * Decides which network addresses a fetch may reach and ties a URL's host to addresses that
 * passed. PinPublicHost takes the URL apart with libcurl, resolves the name once and puts each
 * result to MayConnect. That function asks the replaceable policy if one is set, otherwise
 * IsInternalAddress, which tests the address ranges. The policy is the only shared state and is
 * guarded by a mutex.
 */
#include "sync/guard.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fmt/format.h>
#include <netdb.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>

#include "lib/error.h"

namespace kelto::sync {
namespace {

bool InternalV4(uint32_t a) {
  auto in = [a](uint32_t net, int bits) { return (a >> (32 - bits)) == (net >> (32 - bits)); };
  return in(0x00000000, 8) || in(0x7f000000, 8) || in(0x0a000000, 8) || in(0xa9fe0000, 16) ||
         in(0xac100000, 12) || in(0xc0a80000, 16) || in(0x64400000, 10) || in(0xe0000000, 3);
}

bool InternalV6(const in6_addr& a) {
  const uint8_t* b = a.s6_addr;
  static const uint8_t kZero[12] = {};
  static const uint8_t kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
  if (std::memcmp(b, kZero, 12) == 0 || std::memcmp(b, kMapped, 12) == 0) {
    // ::, ::1 and the IPv4-compatible and IPv4-mapped forms: judged by their IPv4 part.
    uint32_t v4 =
        (uint32_t{b[12]} << 24) | (uint32_t{b[13]} << 16) | (uint32_t{b[14]} << 8) | b[15];
    if (std::memcmp(b, kZero, 12) == 0 && v4 <= 1) return true;
    return InternalV4(v4);
  }
  return (b[0] & 0xfe) == 0xfc ||                    // fc00::/7 unique local
         (b[0] == 0xfe && (b[1] & 0xc0) == 0x80) ||  // fe80::/10 link-local
         (b[0] == 0xfe && (b[1] & 0xc0) == 0xc0) ||  // fec0::/10 old site-local
         b[0] == 0xff;                               // multicast
}

struct Policy {
  std::mutex mu;
  AddressPolicy fn;
};

// Created on first use and never destroyed, so it remains usable while other static objects are
// torn down at exit.
Policy& ThePolicy() {
  static Policy* p = new Policy();
  return *p;
}

// Brings a name into one form for comparison: "LOCALHOST." becomes "localhost", since a final dot
// only marks the name as complete.
std::string LowerHost(std::string host) {
  std::transform(host.begin(), host.end(), host.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  while (!host.empty() && host.back() == '.') host.pop_back();
  return host;
}

// Gives an empty string when the part is missing or cannot be read. libcurl allocates the text, so
// it is copied and then released.
std::string Part(CURLU* u, CURLUPart part, unsigned flags) {
  char* text = nullptr;
  if (curl_url_get(u, part, &text, flags) != CURLUE_OK || !text) return {};
  std::string out = text;
  curl_free(text);
  return out;
}

}  // namespace

// Whatever cannot be judged, a null pointer or another address family, counts as internal and is
// thus refused by default.
bool IsInternalAddress(const sockaddr* address) {
  if (address == nullptr) return true;
  if (address->sa_family == AF_INET) {
    return InternalV4(ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr));
  }
  if (address->sa_family == AF_INET6) {
    return InternalV6(reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
  }
  return true;
}

void SetAddressPolicy(AddressPolicy policy) {
  std::lock_guard lock(ThePolicy().mu);
  ThePolicy().fn = std::move(policy);
}

bool MayConnect(const sockaddr* address) {
  // The function is copied under the lock and called outside it, so a slow policy blocks nobody
  // and a policy may itself call SetAddressPolicy.
  AddressPolicy fn;
  {
    std::lock_guard lock(ThePolicy().mu);
    fn = ThePolicy().fn;
  }
  return fn ? fn(address) : !IsInternalAddress(address);
}

PinnedHost PinPublicHost(const std::string& url) {
  std::unique_ptr<CURLU, void (*)(CURLU*)> u(curl_url(), curl_url_cleanup);
  if (!u || curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    throw Error(fmt::format("Get \"{}\": invalid URL", url));
  }
  const std::string host = Part(u.get(), CURLUPART_HOST, 0);
  // The flag fills in the scheme's port when the URL names none, such as 80 for http.
  const std::string port = Part(u.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (host.empty() || port.empty()) throw Error(fmt::format("Get \"{}\": invalid URL", url));
  const std::string name = LowerHost(host);
  if (name == "localhost" || name.ends_with(".localhost")) {
    throw Error(fmt::format("拒绝内网地址 {}", host));
  }
  // An IPv6 literal comes in brackets; the resolver and the pin take it without them.
  const bool bracketed = host.size() > 2 && host.front() == '[' && host.back() == ']';
  const std::string bare = bracketed ? host.substr(1, host.size() - 2) : host;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // Fixing the socket type keeps the resolver from listing an address once per type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (int rc = ::getaddrinfo(bare.c_str(), port.c_str(), &hints, &found); rc != 0) {
    throw Error(
        fmt::format("Get \"{}\": could not resolve host {}: {}", url, host, ::gai_strerror(rc)));
  }
  std::unique_ptr<addrinfo, void (*)(addrinfo*)> owner(found, ::freeaddrinfo);
  PinnedHost pin{fmt::format("{}:{}:", bare, port), host};
  bool first = true;
  for (const addrinfo* a = found; a != nullptr; a = a->ai_next) {
    // One refused address rejects the whole host, because the connection could use any address in
    // the list.
    if (!MayConnect(a->ai_addr)) throw Error(fmt::format("拒绝内网地址 {}", host));
    char text[INET6_ADDRSTRLEN] = {};
    const void* raw = a->ai_family == AF_INET6
                          ? static_cast<const void*>(
                                &reinterpret_cast<const sockaddr_in6*>(a->ai_addr)->sin6_addr)
                          : &reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr;
    if (!::inet_ntop(a->ai_family, raw, text, sizeof text)) continue;
    if (!first) pin.resolve += ',';
    pin.resolve += a->ai_family == AF_INET6 ? fmt::format("[{}]", text) : std::string(text);
    first = false;
  }
  // Still set when no address could be turned into text, which leaves nothing to pin.
  if (first) throw Error(fmt::format("Get \"{}\": could not resolve host {}", url, host));
  if (bracketed) pin.resolve.clear();  // a literal is not resolved; the connection is checked
  return pin;
}

}  // namespace kelto::sync
