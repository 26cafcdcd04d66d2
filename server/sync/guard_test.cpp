/*
 * Checks the address guard with literal addresses and localhost names, so that no test depends on
 * a name server. The ranges are tested first, then the refusal and pinning of whole URLs, and last
 * the replaceable policy. That policy is shared by the process, so the test that sets it must also
 * clear it.
 */
#include "sync/guard.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>

#include <string>

#include "lib/test_util.h"

namespace kelto::sync {
namespace {

// Tries IPv4 first and falls back to IPv6, since inet_pton accepts only the notation of the family
// it is given. Text that is neither fails the test.
bool Internal(const std::string& text) {
  sockaddr_in6 v6{};
  sockaddr_in v4{};
  if (::inet_pton(AF_INET, text.c_str(), &v4.sin_addr) == 1) {
    v4.sin_family = AF_INET;
    return IsInternalAddress(reinterpret_cast<const sockaddr*>(&v4));
  }
  EXPECT_EQ(::inet_pton(AF_INET6, text.c_str(), &v6.sin6_addr), 1) << text;
  v6.sin6_family = AF_INET6;
  return IsInternalAddress(reinterpret_cast<const sockaddr*>(&v6));
}

TEST(IsInternalAddress, RangesAndTheirEdges) {
  const struct {
    const char* address;
    bool internal;
  } cases[] = {
      {"127.0.0.1", true},
      {"127.255.255.254", true},
      {"0.0.0.0", true},
      {"10.0.0.1", true},
      {"172.16.0.1", true},
      {"172.31.255.255", true},
      {"172.32.0.1", false},
      {"172.15.255.255", false},
      {"192.168.1.1", true},
      {"192.169.0.1", false},
      {"169.254.169.254", true},
      {"100.64.0.1", true},
      {"100.127.255.255", true},
      {"100.128.0.1", false},
      {"224.0.0.1", true},
      {"255.255.255.255", true},
      {"8.8.8.8", false},
      {"93.184.216.34", false},
      {"::", true},
      {"::1", true},
      {"fe80::1", true},
      {"fc00::1", true},
      {"fd12:3456::1", true},
      {"ff02::1", true},
      {"::ffff:127.0.0.1", true},
      {"::ffff:10.1.2.3", true},
      {"::ffff:8.8.8.8", false},
      {"::127.0.0.1", true},
      {"2001:db8::1", false},
      {"2606:4700::1111", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Internal(c.address), c.internal) << c.address;
}

TEST(PinPublicHost, RefusesInternalHostsInEveryForm) {
  for (const char* url :
       {"http://localhost/a.png", "http://LOCALHOST./a.png", "http://img.localhost:81/a.png",
        "http://127.0.0.1/a.png", "http://127.1/a.png", "http://2130706433/a.png",
        "http://0x7f000001/a.png", "http://[::1]/a.png", "http://[::ffff:127.0.0.1]/a.png",
        "http://10.0.0.1/a.png", "https://169.254.169.254/latest", "http://0/a.png"}) {
    const std::string error = testing::ErrorOf([&] { PinPublicHost(url); });
    EXPECT_TRUE(error.starts_with("拒绝内网地址 ")) << url << ": " << error;
  }
}

// Address literals resolve without the network.
TEST(PinPublicHost, PinsTheCheckedAddresses) {
  // The URL has no port, so the 80 comes from the scheme.
  EXPECT_EQ(PinPublicHost("http://93.184.216.34/a.png").resolve, "93.184.216.34:80:93.184.216.34");
  EXPECT_EQ(PinPublicHost("https://[2001:db8::1]:8443/a").resolve, "");
  // The host keeps its brackets as written in the URL, even though the resolver takes the address
  // without them.
  EXPECT_EQ(PinPublicHost("https://[2001:db8::1]:8443/a").host, "[2001:db8::1]");
}

TEST(MayConnect, APolicyReplacesTheCheckUntilCleared) {
  sockaddr_in v4{};
  v4.sin_family = AF_INET;
  ::inet_pton(AF_INET, "127.0.0.1", &v4.sin_addr);
  const auto* a = reinterpret_cast<const sockaddr*>(&v4);
  EXPECT_FALSE(MayConnect(a));
  SetAddressPolicy([](const sockaddr*) { return true; });
  EXPECT_TRUE(MayConnect(a));
  // An empty function brings back the built-in check, also for tests that run later.
  SetAddressPolicy({});
  EXPECT_FALSE(MayConnect(a));
}

}  // namespace
}  // namespace kelto::sync
