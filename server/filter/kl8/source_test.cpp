/*
 * Tests the keno code source with a fixed answer to the memory query, so the bet cap does not
 * depend on the machine. Read turns success and failure alike into one string, which lets each
 * case check the stored ticket or the exact error text.
 */
#include "filter/kl8/source.h"

#include <gtest/gtest.h>

#include "filter/modules/json_code.h"
#include "lib/error.h"

namespace kelto::filter::kl8 {
namespace {

constexpr uint64_t kGiB = uint64_t{1} << 30;

class FixedMemory : public codes::MemoryInfo {
 public:
  explicit FixedMemory(std::optional<uint64_t> bytes) : bytes_(bytes) {}
  std::optional<uint64_t> Available() const override { return bytes_; }

 private:
  std::optional<uint64_t> bytes_;
};

// Ticket(10, 31) gives "10|01 02 … 31"; a play of 0 leaves the prefix out.
std::string Ticket(int play, int numbers) {
  std::string t = play > 0 ? std::to_string(play) + "|" : "";
  for (int n = 1; n <= numbers; ++n) {
    if (n > 1) t += ' ';
    t += (n < 10 ? "0" : "") + std::to_string(n);
  }
  return t;
}

// "ok <count>" or the error of NewFile under the available memory.
std::string Read(std::optional<uint64_t> memory, const Json& co) {
  Filter f(std::make_shared<FixedMemory>(memory));
  Json params = Json::object();
  // A null "co" leaves the key out, which tests a request without a ticket.
  if (!co.is_null()) params["co"] = co;
  try {
    codes::FCode set = f.NewFile(params);
    return "ok " + std::to_string(set.Count()) + " " + set.Text(0);
  } catch (const Error& e) {
    return e.what();
  }
}

TEST(KenoSourceTest, RefusesTicketsOfTooManyBets) {
  // C(31, 10) = 44,352,165 and C(32, 10) = 64,512,240; the set holds the ticket unexpanded.
  EXPECT_EQ(Read(20 * kGiB, Ticket(10, 31)), "ok 1 " + Ticket(10, 31));
  EXPECT_EQ(Read(20 * kGiB, Ticket(10, 32)), "请减少选号个数，最大支持过滤总注数为50,000,000");
  EXPECT_EQ(Read(6 * kGiB, Ticket(10, 31)), "请减少选号个数，最大支持过滤总注数为10,000,000");
  EXPECT_EQ(Read(std::nullopt, Ticket(10, 31)), "请减少选号个数，最大支持过滤总注数为10,000,000");
  EXPECT_EQ(Read(std::nullopt, Ticket(5, 40)), "ok 1 " + Ticket(5, 40)) << "658,008 bets";
  EXPECT_EQ(Read(0, Ticket(0, 80)), "ok 1 " + Ticket(0, 80)) << "no play size: one bet";
  // C(10, 10) is a single bet, so it passes even with no memory available.
  EXPECT_EQ(Read(0, Ticket(10, 10)), "ok 1 " + Ticket(10, 10));
  // No play of keno picks more than ten.
  EXPECT_EQ(Read(0, Ticket(20, 20)), "无效快乐8号码: " + Ticket(20, 20));
}

TEST(KenoSourceTest, TicketText) {
  // The parts of an array are read as one ticket, not as two codes.
  EXPECT_EQ(Read(0, Json::array({"01 02", "03"})), "ok 1 01 02 03");
  EXPECT_EQ(Read(0, Json()), "无效号码参数");
  EXPECT_EQ(Read(0, Json::object()), "value doesn't contain array; it contains object");
  EXPECT_EQ(Read(0, "01 81"), "无效快乐8号码: 01 81");
  // A play of six needs at least six numbers.
  EXPECT_EQ(Read(0, "6|01 02 03"), "无效快乐8号码: 6|01 02 03");
  EXPECT_EQ(Filter().NewCode().Count(), 0);
}

}  // namespace
}  // namespace kelto::filter::kl8
