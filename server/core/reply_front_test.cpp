#include "core/reply_front.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "core/middleware.h"
#include "core/wrappers.h"

namespace kelto::core {
namespace {

using TimePoint = ReplyFront::TimePoint;
using std::chrono::seconds;

SharedBody Body(size_t size, char c = 'x') { return std::make_shared<const std::string>(size, c); }

TEST(ReplyFront, KeepsTheMostRecentWithinItsBytes) {
  const TimePoint now = std::chrono::system_clock::now();
  const TimePoint later = now + seconds(60);
  ReplyFront front(100);
  front.Put("a", Body(40), later);
  front.Put("b", Body(40), later);
  ASSERT_NE(front.Get("a", now), nullptr);  // "a" is now the more recent
  front.Put("c", Body(40), later);
  EXPECT_NE(front.Get("a", now), nullptr);
  EXPECT_EQ(front.Get("b", now), nullptr);
  EXPECT_NE(front.Get("c", now), nullptr);
  EXPECT_EQ(front.bytes(), 2 * 41u);

  // A replacement counts once; a body beyond the whole bound is not kept and takes the old
  // entry of its key with it.
  front.Put("c", Body(50, 'y'), later);
  EXPECT_EQ(*front.Get("c", now), std::string(50, 'y'));
  EXPECT_EQ(front.bytes(), 41u + 51u);
  front.Put("c", Body(100), later);
  EXPECT_EQ(front.Get("c", now), nullptr);
  EXPECT_EQ(front.bytes(), 41u);

  // A body handed out stays whole after its entry is evicted.
  SharedBody held = front.Get("a", now);
  front.Put("d", Body(99), later);
  EXPECT_EQ(front.Get("a", now), nullptr);
  EXPECT_EQ(*held, std::string(40, 'x'));
}

TEST(ReplyFront, EntriesEndAtTheirExpiry) {
  const TimePoint now = std::chrono::system_clock::now();
  ReplyFront front(1000);
  front.Put("a", Body(10), now + seconds(10));
  front.Put("b", Body(10), now + seconds(20));
  front.Put("c", Body(10), now + seconds(30));
  EXPECT_NE(front.Get("a", now + seconds(10)), nullptr);  // live up to its expiry moment
  EXPECT_EQ(front.Get("a", now + seconds(11)), nullptr);
  front.Prune(now + seconds(25));
  EXPECT_EQ(front.bytes(), 11u);
  EXPECT_NE(front.Get("c", now + seconds(25)), nullptr);
}

// What a reply sends, from its body or its content provider, and where the provider's bytes
// lie (the same place for replies that share one body).
struct Sent {
  std::string bytes;
  const char* data = nullptr;
};

Sent Drain(const Response& res) {
  if (!res.content_provider_) return {res.body, nullptr};
  Sent out;
  httplib::DataSink sink;
  sink.write = [&](const char* d, size_t n) {
    if (!out.data) out.data = d;
    out.bytes.append(d, n);
    return true;
  };
  sink.is_writable = [] { return true; };
  while (out.bytes.size() < res.content_length_) {
    size_t offset = out.bytes.size();
    if (!res.content_provider_(offset, res.content_length_ - offset, sink)) break;
    if (out.bytes.size() == offset) break;
  }
  return out;
}

httplib::Request MakeRaw(const std::string& content_type) {
  httplib::Request raw;
  raw.method = "GET";
  raw.target = "/v1/chart/table?id=4&fn=a,b";
  raw.path = "/v1/chart/table";
  raw.set_header("Host", "127.0.0.1:8886");
  if (!content_type.empty()) raw.set_header("Content-Type", content_type);
  return raw;
}

// The chart table's wrapper over a FrontedReplyStore on a real cache file with a clock of the
// test's own.
class FrontedStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("kelto-front-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    cache_ = OpenCache();
  }
  void TearDown() override {
    SetReplyStore(nullptr);
    store_.reset();
    cache_.reset();
    std::filesystem::remove_all(dir_);
  }

  std::unique_ptr<kv::TtlCache> OpenCache() {
    return kv::TtlCache::NewFromPath((dir_ / "~1").string(), [this] { return now_.load(); });
  }
  // Closes the store and the file and opens the file again (a restart).
  void Reopen() {
    SetReplyStore(nullptr);
    store_.reset();
    cache_.reset();
    cache_ = OpenCache();
  }
  void Install(FrontedReplyStore::Limits limits = FrontedReplyStore::kLimits) {
    SetReplyStore(nullptr);
    store_.reset();
    store_ = std::make_unique<FrontedReplyStore>(*cache_, limits, [this] { return now_.load(); });
    SetReplyStore(store_.get());
  }
  // A table handler whose reply is `size` bytes, one letter per run.
  RequestHandler Table(size_t size) {
    return RawResult(CacheEncoded(
        [this, size](Request&, bool msgpack) {
          ++runs_;
          return std::string(size, static_cast<char>((msgpack ? 'm' : 'a') + runs_ - 1));
        },
        seconds(60)));
  }
  Response Call(const RequestHandler& h, const std::string& content_type = "") {
    httplib::Request raw = MakeRaw(content_type);
    Request req(raw);
    Response res;
    h(req, res);
    return res;
  }

  std::filesystem::path dir_;
  std::atomic<TimePoint> now_{std::chrono::system_clock::now()};  // read by the writer too
  std::unique_ptr<kv::TtlCache> cache_;
  std::unique_ptr<FrontedReplyStore> store_;
  int runs_ = 0;
};

// A repeated request is answered from the front with the bytes and headers of the first reply,
// and a store opened afresh over the file (a restart) answers the same.
TEST_F(FrontedStoreTest, FrontAndFileAnswerTheFirstReply) {
  for (size_t size : {size_t{10}, kShareBodyFrom, size_t{3} << 20}) {
    SCOPED_TRACE(size);
    runs_ = 0;
    Install();
    RequestHandler table = Table(size);
    for (const std::string type : {"", "application/msgpack"}) {
      SCOPED_TRACE(type);
      Response first = Call(table, type);
      Response again = Call(table, type);
      EXPECT_EQ(first.headers, again.headers);
      EXPECT_EQ(Drain(first).bytes, Drain(again).bytes);
      EXPECT_EQ(Drain(first).bytes.size(), size);
      // Big bodies go out from the stored body itself.
      EXPECT_EQ(again.content_provider_ != nullptr, size >= kShareBodyFrom);
      Reopen();
      Install();
      Response stored = Call(table, type);
      EXPECT_EQ(first.headers, stored.headers);
      EXPECT_EQ(Drain(first).bytes, Drain(stored).bytes);
      // Served once from the file, the entry is in the front again.
      EXPECT_GT(store_->front().bytes(), size);
    }
    EXPECT_EQ(runs_, 2);
    cache_->ClearAll();
  }
}

// The front answers without the file, until the entry's lifetime ends; the file entry ends at
// the same moment although it was written later.
TEST_F(FrontedStoreTest, FrontAnswersWithinTheLifetimeOnly) {
  Install();
  RequestHandler table = Table(kShareBodyFrom);
  Call(table);
  store_->Flush();
  const httplib::Request raw = MakeRaw("");
  std::optional<kv::TtlCache::Entry> entry = cache_->GetEntry(Key(Request(raw)));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->expires, now_.load() + seconds(60));
  cache_->ClearAll();
  now_ = now_.load() + seconds(60);
  EXPECT_EQ(Drain(Call(table)).bytes, std::string(kShareBodyFrom, 'a'));
  now_ = now_.load() + seconds(1);
  EXPECT_EQ(Drain(Call(table)).bytes, std::string(kShareBodyFrom, 'b'));
  EXPECT_EQ(runs_, 2);
}

// A write that fails or does not fit the writer's queue leaves the reply right and the file
// without the entry.
TEST_F(FrontedStoreTest, RepliesWhenTheWriteIsDropped) {
  struct Case {
    const char* name;
    bool close;
    size_t pending_bytes;
  } const cases[] = {
      {"closed file", true, FrontedReplyStore::kLimits.pending_bytes},
      {"queue too small", false, kShareBodyFrom - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    runs_ = 0;
    Reopen();
    cache_->ClearAll();
    Install({FrontedReplyStore::kLimits.front_bytes, c.pending_bytes});
    if (c.close) cache_->Close();
    RequestHandler table = Table(kShareBodyFrom);
    Response res = Call(table);
    EXPECT_EQ(Drain(res).bytes, std::string(kShareBodyFrom, 'a'));
    EXPECT_EQ(Drain(Call(table)).bytes, std::string(kShareBodyFrom, 'a'));  // the front holds it
    store_->Flush();
    Reopen();
    Install();
    EXPECT_EQ(Drain(Call(table)).bytes, std::string(kShareBodyFrom, 'b'));
  }
}

// Overlapping identical requests share one run and one body: the follower's reply sends the
// leader's buffer, and a request alone keeps its shared body too.
TEST_F(FrontedStoreTest, SharedExecutionSharesTheBody) {
  Install();
  std::atomic<bool> release{false};
  std::atomic<int> entered{0};
  RequestHandler table = RawResult(CacheEncoded(
      [&](Request&, bool) {
        ++entered;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::string(kShareBodyFrom, 'a' + runs_++);
      },
      seconds(60)));
  Singleflight flight;
  RawHandler h = flight.Process()([&](const httplib::Request& raw, Response& res) {
    Request req(raw);
    table(req, res);
  });
  const httplib::Request raw = MakeRaw("");
  Response leader, follower;
  std::thread a([&] { h(raw, leader); });
  while (entered == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::thread b([&] { h(raw, follower); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  release = true;
  a.join();
  b.join();
  EXPECT_EQ(runs_, 1);
  EXPECT_EQ(follower.headers, leader.headers);
  EXPECT_TRUE(follower.body.empty());
  Sent led = Drain(leader), followed = Drain(follower);
  EXPECT_EQ(followed.bytes, std::string(kShareBodyFrom, 'a'));
  EXPECT_EQ(followed.data, led.data);

  Response alone;
  h(raw, alone);  // from the front now
  Sent sent = Drain(alone);
  EXPECT_EQ(sent.bytes, led.bytes);
  EXPECT_EQ(sent.data, led.data);
  EXPECT_EQ(runs_, 1);
}

}  // namespace
}  // namespace kelto::core
