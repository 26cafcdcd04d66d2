#include <gtest/gtest.h>

#include <sstream>

#include "codes/fcode.h"
#include "lib/error.h"
#include "testing/testcodec/digit3.h"
#include "testing/testcodec/fake.h"

namespace kelto::codes {
namespace {

class FormatBinTest : public ::testing::Test {
 protected:
  void SetUp() override { testcodec::RegisterDigit3(); }
};

TEST_F(FormatBinTest, OneCodeWritesTheHeaderAndOneRecord) {
  FCode set = NewFCode(4);
  uint8_t code[] = {1, 2, 3};
  set.Add(CodeView(code, 3, {}));
  std::string want("\x1B\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x01\x02\x03", 16);
  EXPECT_EQ(set.Bytes(), want);
  std::ostringstream out;
  set.WriteTo(out);
  EXPECT_EQ(out.str(), want);

  FCode back = NewFCode(4);
  back.ReadFrom(want);
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(back[0].String(), "01 02 03");
  EXPECT_EQ(back[0].flags(), CodeFlags{});

  FCode headerless = NewFCode(4);
  headerless.ReadFrom(want.substr(7));
  EXPECT_EQ(headerless.Bytes(), want);
}

TEST_F(FormatBinTest, RoundTripKeepsCodesFlagsOrderAndRemark) {
  auto codec = std::make_shared<testcodec::Fake>(3);
  codec->SetRemark("matches");
  FCode set(codec);
  set.AddStr("9 8 7");
  set.AddStr("1 2 3");
  ByteBuffer odd(std::vector<uint8_t>{4, 5, 6, 7, 8});  // a longer record in between
  odd.SetFs();
  odd.SetMul(3);
  odd.SetStyle(8);
  set.Add(odd.View());
  set.AddStr("0 0 1");
  set.Delete(3);  // marked codes are not written
  std::string bytes = set.Bytes();
  EXPECT_EQ(bytes.substr(0, 14), std::string("\x1B\x00\x00\x07\x00\x00\x00matches", 14));

  auto codec2 = std::make_shared<testcodec::Fake>(3);
  FCode back(codec2);
  std::istringstream in(bytes);
  back.ReadFrom(in);
  EXPECT_EQ(codec2->GetRemark(), "matches");
  ASSERT_EQ(back.Count(), 3);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(ByteBuffer(back[i]), ByteBuffer(set[i])) << i;
  }
}

TEST_F(FormatBinTest, LengthTwentySevenIsReadAsAHeader) {
  // A headerless record of 27 bytes whose bytes, read after a header with R = 0, form one
  // record of 20 bytes.
  std::string data(6 + 27, '\0');
  data[0] = 27;
  data[7] = 20;
  for (int i = 0; i < 20; ++i) data[13 + i] = static_cast<char>(i + 1);
  FCode set = NewFCode(4);
  set.ReadFrom(data);
  ASSERT_EQ(set.Count(), 1);
  EXPECT_EQ(set[0].Len(), 20);
  EXPECT_EQ(set[0][19], 20);
}

TEST_F(FormatBinTest, DamagedDataFails) {
  std::string good("\x1B\x00\x00\x00\x00\x00\x00\x03\x00\x00\x00\x00\x00\x01\x02\x03", 16);
  struct Case {
    const char* name;
    std::string data;
  } cases[] = {
      {"empty", ""},
      {"cut in the header", good.substr(0, 4)},
      {"cut in a record header", good.substr(0, 10)},
      {"cut in the code bytes", good.substr(0, 15)},
      {"remark longer than the data", std::string("\x1B\x00\x00\x09\x00\x00\x00"
                                                  "abc",
                                                  10)},
  };
  for (const Case& c : cases) {
    FCode set = NewFCode(4);
    EXPECT_THROW(set.ReadFrom(c.data), Error) << c.name;
    std::istringstream in(c.data);
    EXPECT_THROW(set.ReadFrom(in), Error) << c.name;
  }
}

TEST_F(FormatBinTest, MarkedRecordsAreDamage) {
  // The second record carries the deletion flag, which the writer never writes.
  const std::string head("\x1B\x00\x00\x00\x00\x00\x00", 7);
  const std::string one("\x03\x00\x00\x00\x00\x00\x01\x02\x03", 9);
  const std::string marked("\x03\x00\x00\x01\x00\x00\x04\x05\x06", 9);
  for (const std::string& data : {head + one + marked, one + marked, head + marked}) {
    FCode set = NewFCode(4);
    try {
      set.ReadFrom(data);
      ADD_FAILURE() << "read " << set.Len() << " codes";
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "号码数据已损坏");
    }
    std::istringstream in(data);
    EXPECT_THROW(set.ReadFrom(in), Error);
  }
  // A flag byte other than 1 is no flag.
  std::string two = marked;
  two[3] = 2;
  FCode set = NewFCode(4);
  set.ReadFrom(head + two);
  EXPECT_EQ(set.Count(), 1);
}

TEST_F(FormatBinTest, RemarkErrorsPassUp) {
  FCode set(std::make_shared<testcodec::Fake>(3));
  try {
    set.ReadFrom(
        std::string("\x1B\x00\x00\x03\x00\x00\x00"
                    "bad",
                    10));
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "无效备注");
  }
}

TEST_F(FormatBinTest, ReadingReplacesTheContents) {
  FCode set = NewFCode(4);
  set.AddStr("999");
  set.ReadFrom(std::string("\x03\x00\x00\x00\x00\x00\x01\x02\x03", 9));
  EXPECT_EQ(set.Count(), 1);
  EXPECT_EQ(set.Text(0), "123");
}

}  // namespace
}  // namespace kelto::codes
