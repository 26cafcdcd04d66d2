/*
 * Checks the stored form of a code set from both sides. A plain record-by-record encoder in the
 * test supplies the expected bytes, and the block writers, the piecewise writer and both readers
 * are held against it. Sets are made in different layouts and sizes, written, read back from
 * memory and from a stream, and encoded again for comparison. The remaining tests feed hand-made
 * bytes to the readers: cut, damaged, without a header or with an unacceptable remark.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

#include "codes/fcode.h"
#include "lib/error.h"
#include "testing/testcodec/digit3.h"
#include "testing/testcodec/fake.h"

namespace kelto::codes {
namespace {

// The stored form as the writer before block streaming produced it, record by record: the
// oracle that the current writer must match byte for byte.
std::string OldBytes(const FCode& set) {
  // The length is given because the bytes contain zeros, and a plain C string would end at the
  // first one.
  std::string out("\x1B\x00\x00", 3);
  std::string remark = set.codec().GetRemark();
  // The remark's size goes out lowest byte first. The shift binds tighter than the mask, so
  // 1048579 gives 03 00 10 00.
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>(remark.size() >> (8 * k) & 0xFF));
  out += remark;
  const CodeList& list = set.List();
  for (size_t i = 0; i < list.size(); ++i) {
    CodeView c = list[i];
    if (c.IsDel()) continue;
    uint8_t rec[kRecordHeader];
    EncodeRecordHeader(c, rec);
    out.append(reinterpret_cast<const char*>(rec), kRecordHeader);
    out.append(reinterpret_cast<const char*>(c.data()), c.Len());
  }
  return out;
}

// A stream that hands out at most a few bytes per read, so records cross every refill.
class Trickle : public std::streambuf {
 public:
  explicit Trickle(std::string data) : data_(std::move(data)) {}

 protected:
  int_type underflow() override {
    if (pos_ >= data_.size()) return traits_type::eof();
    // Five bytes are fewer than the 7-byte header, so even that takes more than one refill.
    size_t n = std::min<size_t>(5, data_.size() - pos_);
    char* p = data_.data() + pos_;
    // The stream reads straight out of `data_`, so the string must not change while a read is
    // under way.
    setg(p, p, p + n);
    pos_ += n;
    // to_int_type keeps a 0xFF byte apart from the end-of-file value, which a plain char
    // conversion could confuse.
    return traits_type::to_int_type(*p);
  }

 private:
  std::string data_;
  size_t pos_ = 0;
};

class FormatBinTest : public ::testing::Test {
 protected:
  void SetUp() override { testcodec::RegisterDigit3(); }
};

TEST_F(FormatBinTest, OneCodeWritesTheHeaderAndOneRecord) {
  FCode set = NewFCode(4);
  uint8_t code[] = {1, 2, 3};
  set.Add(CodeView(code, 3, {}));
  // 16 bytes: a 7-byte header with remark size 0, a 6-byte record header that starts with length
  // 3, and the three code bytes.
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
  // Without the first 7 bytes the data opens with 3, not the marker 0x1B, so the reader goes
  // straight to the records. Writing adds the header back.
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
  // The marked code is the last one, so positions 0 to 2 of this set still line up with what is
  // read back.
  set.Delete(3);  // marked codes are not written
  std::string bytes = set.Bytes();
  EXPECT_EQ(bytes.substr(0, 14), std::string("\x1B\x00\x00\x07\x00\x00\x00matches", 14));

  // A fresh codec has no remark from this test, so the one found after reading comes from the
  // data.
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

// Sets of every layout (equal lengths with shared flags, equal lengths with per-code flags,
// mixed lengths), with and without marks and remarks, small and past the writer's block size.
TEST_F(FormatBinTest, WriterMatchesTheOldBytesAndReadsBack) {
  auto fill = [](FCode& set, size_t n, uint8_t len) {
    for (size_t i = 0; i < n; ++i) {
      // The bytes arrive uninitialised, so the loop below must write all `len` of them. A length
      // of 0 is allowed and writes nothing.
      uint8_t* p = set.List().AppendUninit(len);
      for (uint8_t k = 0; k < len; ++k) p[k] = static_cast<uint8_t>((i * 31 + k) % 251);
    }
  };
  struct Case {
    const char* name;
    std::function<void(FCode&)> make;
  } cases[] = {
      {"empty", [](FCode&) {}},
      {"one code", [&](FCode& s) { fill(s, 1, 3); }},
      {"shared flags", [&](FCode& s) { fill(s, 1000, 3); }},
      {"shared flags, all compound",
       [&](FCode& s) {
         fill(s, 50, 7);
         for (size_t i = 0; i < 50; ++i) s.List().SetFlags(i, CodeFlags{CodeFlags::kFs, 2, 4});
       }},
      {"per-code flags",
       [&](FCode& s) {
         fill(s, 300, 3);
         s.List().SetFlags(7, CodeFlags{CodeFlags::kBin, 5, 1});
       }},
      {"mixed lengths",
       [&](FCode& s) {
         fill(s, 200, 3);
         fill(s, 1, 255);
         fill(s, 1, 0);
         fill(s, 200, 9);
       }},
      {"marks, shared flags",
       [&](FCode& s) {
         fill(s, 500, 3);
         for (size_t i = 0; i < 500; i += 7) s.Delete(i);
       }},
      {"marks, per-code flags",
       [&](FCode& s) {
         fill(s, 100, 3);
         s.List().SetFlags(3, CodeFlags{CodeFlags::kFs, 0, 0});
         s.Delete(0);
         s.Delete(99);
       }},
      {"marks, mixed lengths",
       [&](FCode& s) {
         fill(s, 10, 3);
         fill(s, 10, 5);
         s.Delete(12);
       }},
      {"every code marked",
       [&](FCode& s) {
         fill(s, 3, 3);
         for (size_t i = 0; i < 3; ++i) s.Delete(i);
       }},
      {"remark",
       [&](FCode& s) {
         s.codec().SetRemark("matches");
         fill(s, 5, 3);
       }},
      {"remark past a block",
       [&](FCode& s) {
         // Three bytes more than the reader's step of 1 << 20, so the remark is read in two steps.
         s.codec().SetRemark(std::string((1 << 20) + 3, 'r'));
         fill(s, 5, 3);
       }},
      {"past several blocks", [&](FCode& s) { fill(s, 400'000, 7); }},
      {"mixed past a block",
       [&](FCode& s) {
         // Lengths run from 1 to 40. With 6 header bytes each, 40 records take 1060 bytes and all
         // of them 1,060,000, just past the block of 1,048,576.
         for (int k = 0; k < 40'000; ++k) fill(s, 1, static_cast<uint8_t>(k % 40 + 1));
       }},
  };
  for (const Case& c : cases) {
    FCode set(std::make_shared<testcodec::Fake>(3));
    c.make(set);
    const std::string want = OldBytes(set);
    EXPECT_EQ(set.Bytes(), want) << c.name;
    std::ostringstream out;
    set.WriteTo(out);
    EXPECT_EQ(out.str(), want) << c.name;
    std::string blocks;
    set.WriteBlocks([&](std::string_view b) { blocks.append(b); });
    EXPECT_EQ(blocks, want) << c.name;
    // The parts of piecewise writers, cut at uneven places and with an empty range.
    const size_t n = set.List().size();
    // The head and the ranges together must equal the whole. For 10 codes the cuts are 0-3, 3-3,
    // 3-8 and 8-10; the empty range adds nothing.
    std::string parts = StoredHead(set.codec());
    for (auto [b, e] :
         {std::pair{size_t{0}, n / 3}, {n / 3, n / 3}, {n / 3, n - n / 4}, {n - n / 4, n}})
      AppendRecords(set.List(), b, e, parts);
    EXPECT_EQ(parts, want) << c.name;

    FCode mem(std::make_shared<testcodec::Fake>(3));
    mem.ReadFrom(want);
    // Encoding the set again compares codes, flags, order and remark in one step.
    EXPECT_EQ(OldBytes(mem), want) << c.name;
    // Count includes marked codes, which are not written, so the set read back is smaller by their
    // number.
    EXPECT_EQ(mem.Count(), set.Count() - set.List().DelCount()) << c.name;
    std::istringstream in(want);
    FCode stream(std::make_shared<testcodec::Fake>(3));
    stream.ReadFrom(in);
    EXPECT_EQ(OldBytes(stream), want) << c.name;
    if (want.size() < 100'000) {
      Trickle buf(want);
      std::istream slow(&buf);
      FCode trickled(std::make_shared<testcodec::Fake>(3));
      trickled.ReadFrom(slow);
      EXPECT_EQ(OldBytes(trickled), want) << c.name;
    }
  }
}

// A cut anywhere, in a set that spans several read blocks, fails as incomplete.
TEST_F(FormatBinTest, TruncatedLargeSetsFail) {
  FCode set(std::make_shared<testcodec::Fake>(3));
  for (int i = 0; i < 200'000; ++i) set.AddStr("1 2 3");
  const std::string bytes = set.Bytes();
  // The data is a 7-byte header and 9-byte records with no count of codes, so a cut exactly
  // between records would read as a shorter, complete set. Each cut here falls inside a record: 8
  // leaves one byte of the first, and 1 << 20 leaves a record header without its code.
  for (size_t cut : {size_t{8}, (size_t{1} << 20) - 1, size_t{1} << 20, (size_t{1} << 20) + 4,
                     bytes.size() - 1, bytes.size() - 8}) {
    std::string data = bytes.substr(0, cut);
    FCode back(std::make_shared<testcodec::Fake>(3));
    try {
      back.ReadFrom(data);
      ADD_FAILURE() << cut;
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "号码数据不完整") << cut;
    }
    std::istringstream in(data);
    try {
      back.ReadFrom(in);
      ADD_FAILURE() << cut;
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "号码数据不完整") << cut;
    }
  }
}

TEST_F(FormatBinTest, LengthTwentySevenIsReadAsAHeader) {
  // A headerless record of 27 bytes whose bytes, read after a header with R = 0, form one
  // record of 20 bytes.
  std::string data(6 + 27, '\0');
  // The first byte equals the marker, so the header reading wins. Bytes 3 to 6 are zero, so there
  // is no remark; a record header starts at 7 with length 20, and its code fills bytes 13 to 32,
  // the end of the data.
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
  // The cuts leave 4 of 7 header bytes, 3 of 6 record header bytes and 2 of 3 code bytes. The last
  // case announces a remark of 9 bytes and holds 3.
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
  // The mark is tried after a good record, with and without the file header, and in the first
  // record. The reader skips checking a header equal to the previous one, but the flag byte makes
  // this one differ.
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
  // Byte 3 of a record holds the deletion flag. With 2 there the record is read as an ordinary,
  // unmarked code.
  two[3] = 2;
  FCode set = NewFCode(4);
  set.ReadFrom(head + two);
  EXPECT_EQ(set.Count(), 1);
}

TEST_F(FormatBinTest, RemarkErrorsPassUp) {
  FCode set(std::make_shared<testcodec::Fake>(3));
  try {
    // The codec refuses this remark, and the reader lets its error through unchanged instead of
    // reporting damaged data.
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
  // The set is emptied before decoding, so 999 is gone and the one headerless record is all that
  // remains.
  set.ReadFrom(std::string("\x03\x00\x00\x00\x00\x00\x01\x02\x03", 9));
  EXPECT_EQ(set.Count(), 1);
  EXPECT_EQ(set.Text(0), "123");
}

}  // namespace
}  // namespace kelto::codes
