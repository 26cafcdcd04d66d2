/*
 * Exercises a code's life: making, flagging, resizing, copying, printing and its binary record.
 * The record tests compare raw bytes as well as a round trip, so a change to the header layout
 * that keeps writer and reader in step still fails here.
 */
#include "codes/buffer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "lib/error.h"

namespace kelto::codes {
namespace {

ByteBuffer Bytes(std::initializer_list<uint8_t> b) {
  return ByteBuffer(std::span<const uint8_t>(b.begin(), b.size()));
}

TEST(ByteBufferTest, FreshCodesHaveNoFlagsAndZeroBytes) {
  ByteBuffer b = GetBuffer(7);
  EXPECT_EQ(b.Len(), 7);
  EXPECT_EQ(b.B().size(), 7u);
  EXPECT_FALSE(b.IsFs());
  EXPECT_FALSE(b.IsBin());
  EXPECT_FALSE(b.IsDel());
  EXPECT_EQ(b.Mul(), 0);
  EXPECT_EQ(b.Style(), 0);
  for (uint8_t x : b.B()) EXPECT_EQ(x, 0);
}

TEST(ByteBufferTest, FsBufferIsCompoundBitmaskAndZero) {
  ByteBuffer b = GetFsBuffer(6);
  EXPECT_TRUE(b.IsFs());
  EXPECT_TRUE(b.IsBin());
  for (uint8_t x : b.B()) EXPECT_EQ(x, 0);
}

TEST(ByteBufferTest, FlagOperations) {
  ByteBuffer b = GetBuffer(3);
  b.SetFs();
  EXPECT_TRUE(b.IsFs());
  EXPECT_TRUE(b.IsBin());
  b.SetDs();
  EXPECT_TRUE(b.IsDs());
  EXPECT_TRUE(b.IsBin()) << "SetDs keeps the bitmask form";
  EXPECT_TRUE(b.Valid());
  b.SetDelete();
  EXPECT_TRUE(b.IsDelete());
  EXPECT_FALSE(b.Valid());
}

TEST(ByteBufferTest, SetResetFillAndResize) {
  ByteBuffer b = GetBuffer(3);
  uint8_t five[] = {1, 2, 3, 4, 5};
  b.Set(five);
  EXPECT_EQ(b.Len(), 3) << "Set leaves Len";
  EXPECT_EQ(b.B().size(), 5u);
  b.Reset();
  EXPECT_EQ(b.B().size(), 0u);
  EXPECT_EQ(b.Len(), 3);
  // The byte string is empty but `Len` is still 3, so Fill writes three bytes and makes them
  // visible again.
  b.Fill(9);
  EXPECT_EQ(b.String(), "09 09 09");
  // Storage still holds 4 and 5 from the earlier Set behind the three nines; Resize must zero
  // them, not just raise the size.
  b.Resize(10);
  EXPECT_EQ(b.String(), "09 09 09 00 00 00 00 00 00 00") << "grown bytes are zero";
  b.Resize(7);
  EXPECT_EQ(b.B().size(), 7u);
}

TEST(ByteBufferTest, CopyKeepsFlagsAndBytes) {
  ByteBuffer b = Bytes({4, 5, 6});
  b.SetFs();
  b.SetMul(3);
  b.SetStyle(2);
  b.SetDelete();
  // The code passes through its implicit view, and equality then covers the deleted mark, `Mul`
  // and `Style` too.
  ByteBuffer c = Copy(b);
  EXPECT_EQ(c, b);
  EXPECT_EQ(b.Clone(), b);
}

TEST(ByteBufferTest, PlainText) {
  struct Case {
    ByteBuffer code;
    const char* text;
  } cases[] = {
      {ByteBuffer(), ""},
      {Bytes({0}), "00"},
      {Bytes({255}), "255"},
      {Bytes({1, 12, 100}), "01 12 100"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.code.String(), c.text);
}

TEST(ByteBufferTest, RecordRoundTrip) {
  ByteBuffer b = Bytes({1, 2, 3});
  std::ostringstream out;
  b.WriteTo(out);
  // `Len` 3, five zero bytes for flags, `Mul` and `Style`, then the three code bytes.
  EXPECT_EQ(out.str(), std::string("\x03\x00\x00\x00\x00\x00\x01\x02\x03", 9));

  b.SetFs();
  b.SetMul(2);
  b.SetStyle(5);
  std::ostringstream out2;
  b.WriteTo(out2);
  std::istringstream in(out2.str());
  ByteBuffer r;
  ASSERT_TRUE(r.ReadFrom(in));
  EXPECT_EQ(r, b);
  // The first read stopped exactly at the end, so this one gets no byte and reports false instead
  // of throwing.
  EXPECT_FALSE(r.ReadFrom(in)) << "end of input before a record";
}

TEST(ByteBufferTest, FlagBytesOtherThanOneReadFalse) {
  // `Len` 1, three flag bytes of 2, `Mul` 7, `Style` 9 and the single byte 0x2A, which prints as
  // 42.
  std::istringstream in(std::string("\x01\x02\x02\x02\x07\x09\x2A", 7));
  ByteBuffer r;
  ASSERT_TRUE(r.ReadFrom(in));
  EXPECT_FALSE(r.IsFs());
  EXPECT_FALSE(r.IsBin());
  EXPECT_FALSE(r.IsDel());
  EXPECT_EQ(r.Mul(), 7);
  EXPECT_EQ(r.Style(), 9);
  EXPECT_EQ(r.String(), "42");
}

TEST(ByteBufferTest, RecordCutShortIsAnError) {
  // The first record breaks off inside the header; the second has a whole header announcing three
  // bytes but carries one.
  for (std::string data :
       {std::string("\x03\x00\x00", 3), std::string("\x03\x00\x00\x00\x00\x00\x01", 7)}) {
    std::istringstream in(data);
    ByteBuffer r;
    EXPECT_THROW(r.ReadFrom(in), Error) << data.size();
  }
}

}  // namespace
}  // namespace kelto::codes
