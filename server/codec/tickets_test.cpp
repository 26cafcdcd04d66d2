// The ticket texts of every game's codec, one table each: what reading a text gives, which
// texts are refused and with which message, and what a code splits into.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "codec/register.h"
#include "codec/test_util.h"
#include "codes/code.h"
#include "codes/fcode.h"
#include "lot/id.h"

namespace kelto::codec {
namespace {

using namespace testing;  // NOLINT(google-build-using-namespace)

// The tables' loops come through here for each row, so RegisterCodecs runs many times over in one
// test process and has to put up with repeated calls. It goes first because NewCode is asked for a
// game's codec right after. The shared_ptr keeps the codec alive for as long as the row uses it.
std::shared_ptr<codes::Code> CodecOf(lot::ID game) {
  RegisterCodecs();
  return codes::NewCode(static_cast<codes::GameId>(game));
}

// Whether IsFs of a ticket text says if the code read from it is compound. It does in the
// number-list games; keno texts are never compound text, and the digit games and the pools
// take a text with blanks for compound text even where it gives a single code.
enum class TextFs { kTells, kNever, kNotChecked };

// A game with no case of its own lands in the default, the strictest answer: Reading then requires
// IsFs of the text to agree with the code's own flag. Of the games in the tables that holds for
// kSsq, kDlt, kQlc and k15x5, and a new game is held to it until it gets a case here.
TextFs TextFsOf(lot::ID game) {
  switch (game) {
    // The keno text "5|01 02 03 04 05 06 07" gives a compound of 21 bets, and IsFs must still say
    // false for it. What makes it compound is the play size 5 set against seven numbers.
    case lot::kKl8:
      return TextFs::kNever;
    case lot::kQxc:
    case lot::kP3:
    case lot::kP5:
    case lot::kZc14:
    case lot::kBqc:
    case lot::kJqc:
    case lot::kRx9:
      // For kP3 "1 2 3" and "123" both read to the single 123, but the first has blanks. The
      // answer for the text and the flag of the code may differ here, so a row demands neither.
      return TextFs::kNotChecked;
    default:
      return TextFs::kTells;
  }
}

// A ticket text, Describe of the code that New reads from it and, when not empty, its bytes.
// A single code's printed text reads back as itself unless `reads_back` is false.
struct Ticket {
  lot::ID game;
  // Views are enough because the rows are filled from string literals, which live as long as the
  // program. A row built from a temporary std::string would be left pointing at freed memory.
  std::string_view text;
  std::string_view code;
  // Left empty, the bytes are not compared at all; it does not stand for a code without bytes. The
  // defaults let a row stop after its description.
  std::vector<int> bytes = {};
  bool reads_back = true;
};

// Each row is read with New and then checked as far as its game and form allow. Bet counts
// multiply the choices of the zones: kSsq with 8 front and 2 back numbers has C(8,6) × 2 = 28 × 2
// = 56 bets, kDlt with 7 and 3 has C(7,5) × C(3,2) = 21 × 3 = 63. In kQlc the numbers after the
// "+" add no bets: seven numbers "+08" make 1 bet, and eight numbers with three more behind the
// "+" make C(8,7) = 8.
TEST(TicketsTest, Reading) {
  // Four spellings share this list: pairs with blanks, one run of digits, commas with "|", and a
  // tab before the back number. They must all give the same decimal code, with the back number as
  // the last byte. Another kSsq row ends its first literal right after \x80, since a hex escape
  // takes in all hex digits that follow and would swallow the "02".
  const std::vector<int> ssq = {1, 2, 3, 4, 5, 6, 7};
  // The byte lists show the compound layouts. kQxc and kP3 use two bytes per position, low byte
  // first, with digit d as bit d: the back group "0 14" sets bits 0 and 14 and is stored as 1,
  // 0x40, and the "89" of kP3 as 0, 3. kZc14 uses one byte per match, so "31" is 8 + 2 = 10 and
  // "0" is 1. A kZc14 single holds the digits themselves, with 254 for "#" and 255 for "*".
  const Ticket tickets[] = {
      {lot::kSsq, "01 02 03 04 05 06+07", "single, 7 bytes, 1 bet: 01 02 03 04 05 06+07", ssq},
      {lot::kSsq, "010203040506+07", "single, 7 bytes, 1 bet: 01 02 03 04 05 06+07", ssq},
      {lot::kSsq, "01,02,03,04,05,06|07", "single, 7 bytes, 1 bet: 01 02 03 04 05 06+07", ssq},
      {lot::kSsq, "01 02 03 04 05 06\t07", "single, 7 bytes, 1 bet: 01 02 03 04 05 06+07", ssq},
      {lot::kSsq,
       "06 05 04 03 02 01+07",
       "single, 7 bytes, 1 bet: 06 05 04 03 02 01+07",
       {6, 5, 4, 3, 2, 1, 7}},
      {lot::kSsq,
       "01\xE3\x80\x80"
       "02 03 04 05 06+16",
       "single, 7 bytes, 1 bet: 01 02 03 04 05 06+16",
       {1, 2, 3, 4, 5, 6, 16}},
      {lot::kSsq, "01 02 03 04 05 06+07 08",
       "compound bin, 7 bytes, 2 bets: 01 02 03 04 05 06+07 08"},
      {lot::kSsq, "01 02 03 04 05 06 07 08+01",
       "compound bin, 7 bytes, 28 bets: 01 02 03 04 05 06 07 08+01"},
      {lot::kSsq, "01 02 03 04 05 06 07+01 02",
       "compound bin, 7 bytes, 14 bets: 01 02 03 04 05 06 07+01 02"},
      {lot::kSsq, "01 02 03 04 05 06 07+01 09",
       "compound bin, 7 bytes, 14 bets: 01 02 03 04 05 06 07+01 09"},
      // Bitmask printing is ascending whatever the text order.
      {lot::kSsq, "33 07 06 05 04 03 02 01+16 01",
       "compound bin, 7 bytes, 56 bets: 01 02 03 04 05 06 07 33+01 16"},

      {lot::kDlt, "01 02 03 04 05+06 07", "single, 7 bytes, 1 bet: 01 02 03 04 05+06 07"},
      {lot::kDlt,
       "0102030405|0607",
       "single, 7 bytes, 1 bet: 01 02 03 04 05+06 07",
       {1, 2, 3, 4, 5, 6, 7}},
      {lot::kDlt, "05 04 03 02 01+12 11", "single, 7 bytes, 1 bet: 05 04 03 02 01+12 11"},
      {lot::kDlt, "01 02 03 04 05 06+01 02",
       "compound bin, 7 bytes, 6 bets: 01 02 03 04 05 06+01 02"},
      {lot::kDlt, "01 02 03 04 05+01 02 03",
       "compound bin, 7 bytes, 3 bets: 01 02 03 04 05+01 02 03"},
      {lot::kDlt, "35 01 02 03 04 05 06+12 09 01",
       "compound bin, 7 bytes, 63 bets: 01 02 03 04 05 06 35+01 09 12"},

      {lot::kQlc, "01 02 03 04 05 06 07", "single, 7 bytes, 1 bet: 01 02 03 04 05 06 07"},
      {lot::kQlc, "01020304050607", "single, 7 bytes, 1 bet: 01 02 03 04 05 06 07"},
      {lot::kQlc, "07 06 05 04 03 02 30", "single, 7 bytes, 1 bet: 07 06 05 04 03 02 30"},
      {lot::kQlc, "01 02 03 04 05 06 07 08",
       "compound bin, 9 bytes, 8 bets: 01 02 03 04 05 06 07 08"},
      {lot::kQlc, "01 02 03 04 05 06 07+08",
       "compound bin, 9 bytes, 1 bet: 01 02 03 04 05 06 07+08"},
      {lot::kQlc, "30 01 02 03 04 05 06 07+08|29 09",
       "compound bin, 9 bytes, 8 bets: 01 02 03 04 05 06 07 30+08 09 29"},

      {lot::k15x5, "01 02 03 04 05", "single, 5 bytes, 1 bet: 01 02 03 04 05"},
      {lot::k15x5, "0102030405", "single, 5 bytes, 1 bet: 01 02 03 04 05"},
      {lot::k15x5, "01+02|03 04,05", "single, 5 bytes, 1 bet: 01 02 03 04 05", {1, 2, 3, 4, 5}},
      {lot::k15x5, "15 14 03 02 01", "single, 5 bytes, 1 bet: 15 14 03 02 01"},
      {lot::k15x5, "01 02 03 04 05 06", "compound bin, 5 bytes, 6 bets: 01 02 03 04 05 06"},
      {lot::k15x5, "15 09 01 02 03 04 05", "compound bin, 5 bytes, 21 bets: 01 02 03 04 05 09 15"},
      {lot::k15x5, "01 02 03 04 09 10 11 12 13 14",
       "compound bin, 5 bytes, 252 bets: 01 02 03 04 09 10 11 12 13 14"},

      {lot::kKl8, "01 02 03 04 05", "single, 5 bytes, 1 bet: 01 02 03 04 05", {1, 2, 3, 4, 5}},
      {lot::kKl8,
       "5|01 02 03 04 05 06 07",
       "compound, play 5, 7 bytes, 21 bets: 5|01 02 03 04 05 06 07",
       {1, 2, 3, 4, 5, 6, 7}},
      {lot::kKl8,
       "10|01 02 03 04 05 06 07 08 09 10",
       "single, play 10, 10 bytes, 1 bet: 10|01 02 03 04 05 06 07 08 09 10",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
      {lot::kKl8,
       "5 | 01 02 03 04 05 06",
       "compound, play 5, 6 bytes, 6 bets: 5|01 02 03 04 05 06",
       {1, 2, 3, 4, 5, 6}},
      {lot::kKl8, "80 01 40", "single, 3 bytes, 1 bet: 80 01 40", {80, 1, 40}},
      {lot::kKl8, "3|01,02\t03", "single, play 3, 3 bytes, 1 bet: 3|01 02 03", {1, 2, 3}},
      // "|" after two numbers is skipped.
      {lot::kKl8, "01 02|03", "single, 3 bytes, 1 bet: 01 02 03", {1, 2, 3}},

      {lot::kQxc, "1234567", "single, 7 bytes, 1 bet: 1 2 3 4 5 6+7", {1, 2, 3, 4, 5, 6, 7}},
      {lot::kQxc, "1 2 3 4 5 6 7", "single, 7 bytes, 1 bet: 1 2 3 4 5 6+7"},
      {lot::kQxc, "1,2,3,4,5,6+7", "single, 7 bytes, 1 bet: 1 2 3 4 5 6+7"},
      {lot::kQxc, "123456+7", "single, 7 bytes, 1 bet: 1 2 3 4 5 6+7"},
      {lot::kQxc,
       "1 2 3 4 5 6+14",
       "single, 7 bytes, 1 bet: 1 2 3 4 5 6+14",
       {1, 2, 3, 4, 5, 6, 14}},
      {lot::kQxc,
       "0 0 0 0 0 0+10",
       "single, 7 bytes, 1 bet: 0 0 0 0 0 0+10",
       {0, 0, 0, 0, 0, 0, 10}},
      {lot::kQxc, "1 2 3 4 5 6+789", "single, 7 bytes, 1 bet: 1 2 3 4 5 6+7"},
      {lot::kQxc, "1a2 3 4 5 6 7 8", "compound bin, 14 bytes, 2 bets: 12 3 4 5 6 7+8"},
      {lot::kQxc,
       "01 2 3 4 5 6+0 14",
       "compound bin, 14 bytes, 4 bets: 01 2 3 4 5 6+0 14",
       {3, 0, 4, 0, 8, 0, 16, 0, 32, 0, 64, 0, 1, 0x40}},
      {lot::kQxc, "1 2 3 4 5 6 7 8", "compound bin, 14 bytes, 2 bets: 1 2 3 4 5 6+7 8"},
      {lot::kQxc, "1 2 3 4 5 6 78", "compound bin, 14 bytes, 2 bets: 1 2 3 4 5 6+7 8"},
      {lot::kQxc, "1 2 3 4 5 6+7 8", "compound bin, 14 bytes, 2 bets: 1 2 3 4 5 6+7 8"},
      {lot::kQxc, "(01)23456(89)", "compound bin, 14 bytes, 4 bets: 01 2 3 4 5 6+8 9"},
      {lot::kQxc, "012345 1 2 3 4 5+6", "compound bin, 14 bytes, 6 bets: 0 1 2 3 4 5+1 2 3 4 5 6"},
      {lot::kQxc, "123456+1 4", "compound bin, 14 bytes, 2 bets: 1 2 3 4 5 6+1 4"},
      {lot::kQxc, "0189 2 3 4 5 6+14 10 3",
       "compound bin, 14 bytes, 12 bets: 0189 2 3 4 5 6+3 10 14"},

      {lot::kP3, "123", "single, 3 bytes, 1 bet: 123"},
      {lot::kP3, "1 2 3", "single, 3 bytes, 1 bet: 123", {1, 2, 3}},
      {lot::kP3, "1,2,3", "single, 3 bytes, 1 bet: 123"},
      {lot::kP3, "1-2-3", "single, 3 bytes, 1 bet: 123"},
      {lot::kP3, "1|2|3", "single, 3 bytes, 1 bet: 123"},
      {lot::kP3, "123+4", "single, 3 bytes, 1 bet: 123"},
      {lot::kP3, "01 5 89", "compound bin, 6 bytes, 4 bets: 01,5,89", {3, 0, 0x20, 0, 0, 3}},
      {lot::kP3, "(01)5(89)", "compound bin, 6 bytes, 4 bets: 01,5,89"},
      {lot::kP3, "0123456789 9 9", "compound bin, 6 bytes, 10 bets: 0123456789,9,9"},

      {lot::kP5, "12345", "single, 5 bytes, 1 bet: 12345"},
      {lot::kP5, "1 2 3 4 5", "single, 5 bytes, 1 bet: 12345"},
      {lot::kP5, "1,2,3,4,5", "single, 5 bytes, 1 bet: 12345"},
      {lot::kP5, "1-2-3-4-5", "single, 5 bytes, 1 bet: 12345"},
      {lot::kP5, "1|2|3|4|5", "single, 5 bytes, 1 bet: 12345"},
      {lot::kP5, "1 2 3 4+5", "single, 5 bytes, 1 bet: 12345", {1, 2, 3, 4, 5}},
      {lot::kP5, "01 2 3 4 89", "compound bin, 10 bytes, 4 bets: 01,2,3,4,89"},
      {lot::kP5, "(01)234(89)", "compound bin, 10 bytes, 4 bets: 01,2,3,4,89"},
      {lot::kP5, "12 3 4 5 67 ", "compound bin, 10 bytes, 4 bets: 12,3,4,5,67"},

      {lot::kZc14, "31031031031031", "single, 14 bytes, 1 bet: 31031031031031"},
      {lot::kZc14, "3,1,0,3,1,0,3,1,0,3,1,0,3,1", "single, 14 bytes, 1 bet: 31031031031031"},
      {lot::kZc14,
       "31 1 0 3 1 0 3 1 0 3 1 0 3 1",
       "compound bin, 14 bytes, 2 bets: 13,1,0,3,1,0,3,1,0,3,1,0,3,1",
       {10, 2, 1, 8, 2, 1, 8, 2, 1, 8, 2, 1, 8, 2}},
      {lot::kZc14, "(31)(10)310310310310",
       "compound bin, 14 bytes, 4 bets: 13,01,3,1,0,3,1,0,3,1,0,3,1,0"},
      {lot::kZc14, "# 1 0 3 1 0 3 1 0 3 1 0 3 13",
       "compound bin, 14 bytes, 0 bets: #,1,0,3,1,0,3,1,0,3,1,0,3,13"},
      {lot::kZc14, "* 1 0 3 1 0 3 1 0 3 1 0 3 13",
       "compound bin, 14 bytes, 2 bets: *,1,0,3,1,0,3,1,0,3,1,0,3,13"},
      {lot::kZc14, "*3 1 0 3 1 0 3 1 0 3 1 0 3 13",
       "compound bin, 14 bytes, 2 bets: *,1,0,3,1,0,3,1,0,3,1,0,3,13"},
      {lot::kZc14,
       "#*031031031031",
       "single, 14 bytes, 1 bet: #*031031031031",
       {254, 255, 0, 3, 1, 0, 3, 1, 0, 3, 1, 0, 3, 1}},
      // Letters inside a group are skipped; tab, "|" and "-" separate.
      {lot::kZc14, "3a1|0-3\t1 0 3 1 0 3 1 0 3 1 0",
       "compound bin, 14 bytes, 2 bets: 13,0,3,1,0,3,1,0,3,1,0,3,1,0"},
      {lot::kZc14, "3 1 0 3 1 0 3 1 0 3 1 0 3 1场", "single, 14 bytes, 1 bet: 31031031031031"},
      {lot::kZc14, "33 1 0 3 1 0 3 1 0 3 1 0 3 1",
       "compound bin, 14 bytes, 1 bet: 3,1,0,3,1,0,3,1,0,3,1,0,3,1"},
      // Bracket form: an empty group, a ")" that nothing opened, a group left open.
      {lot::kZc14, "()(31)310310310310",
       "compound bin, 14 bytes, 0 bets: #,13,3,1,0,3,1,0,3,1,0,3,1,0"},
      {lot::kZc14, "(3)1)03103103103", "single, 14 bytes, 1 bet: 31#03103103103"},
      {lot::kZc14, "31031031031031(13", "single, 14 bytes, 1 bet: 31031031031031"},
      {lot::kZc14, "(310)(*3)(#)31031031031",
       "compound bin, 14 bytes, 0 bets: 013,*,#,3,1,0,3,1,0,3,1,0,3,1"},

      {lot::kBqc, "310310310310", "single, 12 bytes, 1 bet: 310310310310"},
      {lot::kBqc, "3,1,0,3,1,0,3,1,0,3,1,0", "single, 12 bytes, 1 bet: 310310310310"},
      {lot::kBqc, "#*0310310310", "single, 12 bytes, 1 bet: #*0310310310"},
      {lot::kBqc, "31 1 0 3 1 0 3 1 0 3 1 0",
       "compound bin, 12 bytes, 2 bets: 13,1,0,3,1,0,3,1,0,3,1,0"},
      {lot::kBqc, "(310)(31)3103103103",
       "compound bin, 12 bytes, 6 bets: 013,13,3,1,0,3,1,0,3,1,0,3"},

      {lot::kJqc, "01230123", "single, 8 bytes, 1 bet: 01230123"},
      {lot::kJqc, "0 1 2 3 0 1 2 3", "single, 8 bytes, 1 bet: 01230123"},
      {lot::kJqc, "#*230123", "single, 8 bytes, 1 bet: #*230123"},
      {lot::kJqc, "(01)1230123", "compound bin, 8 bytes, 2 bets: 01,1,2,3,0,1,2,3"},
      {lot::kJqc, "0123 0 1 2 3 0 1 2", "compound bin, 8 bytes, 4 bets: 0123,0,1,2,3,0,1,2"},
      {lot::kJqc, "(02)(13)(#)00000", "compound bin, 8 bytes, 0 bets: 02,13,#,0,0,0,0,0"},

      {lot::kRx9, "310310310#####", "single, 14 bytes, 1 bet: 310310310#####"},
      // More than nine picked matches: a compound of every 9-choice.
      {lot::kRx9, "3103103103####", "compound bin, 14 bytes, 10 bets: 3,1,0,3,1,0,3,1,0,3,#,#,#,#"},
      {lot::kRx9, "31031031031031",
       "compound bin, 14 bytes, 2002 bets: 3,1,0,3,1,0,3,1,0,3,1,0,3,1"},
      {lot::kRx9, "31031031######", "single, 14 bytes, 1 bet: 31031031######"},
      {lot::kRx9, "31 1 0 3 1 0 3 1 0 # # # # #",
       "compound bin, 14 bytes, 2 bets: 13,1,0,3,1,0,3,1,0,#,#,#,#,#"},
      {lot::kRx9, "3 1 0 3 1 0 3 1 0 3 1 0 3 1",
       "compound bin, 14 bytes, 2002 bets: 3,1,0,3,1,0,3,1,0,3,1,0,3,1"},
      {lot::kRx9, "3 1 0 3 1 0 3 1 0 # # # # #", "single, 14 bytes, 1 bet: 310310310#####"},
      {lot::kRx9, "3 1 0 3 1 0 3 1 # # # # # #", "single, 14 bytes, 1 bet: 31031031######"},
      {lot::kRx9, "31 1 0 3 1 0 3 1 # # # # # 3",
       "compound bin, 14 bytes, 2 bets: 13,1,0,3,1,0,3,1,#,#,#,#,#,3"},
      // 4 × 8 bets with both two-option matches chosen, 2 × 2 with one of them left out.
      {lot::kRx9, "31 31 0 3 1 0 3 1 0 3 # # # #",
       "compound bin, 14 bytes, 36 bets: 13,13,0,3,1,0,3,1,0,3,#,#,#,#"},
      // An any-outcome match counts as picked with one option.
      {lot::kRx9, "*103103103####", "compound bin, 14 bytes, 10 bets: *,1,0,3,1,0,3,1,0,3,#,#,#,#"},
  };
  for (const Ticket& row : tickets) {
    // All rows fail on the same source lines, so the game and the text are what tell them apart in
    // a report. The trace lasts until the end of the loop body and covers each check in it.
    SCOPED_TRACE(lot::String(row.game) + " " + std::string(row.text));
    std::shared_ptr<codes::Code> codec = CodecOf(row.game);
    codes::ByteBuffer code = codec->New(row.text);
    // One string pins down form, byte count, bets and text together, so a code with the right
    // numbers and a wrong bet count fails too.
    EXPECT_EQ(Describe(*codec, code), row.code);
    // The description prints numbers, not how they lie in memory, so rows that care about the
    // layout compare the bytes as well.
    if (!row.bytes.empty()) {
      EXPECT_EQ(Bytes(code), row.bytes);
    }
    switch (TextFsOf(row.game)) {
      case TextFs::kTells:
        // For kSsq "01 02 03 04 05 06+07" both sides are false; one more back number, "+07 08",
        // turns both true.
        EXPECT_EQ(codec->IsFs(row.text), code.IsFs());
        break;
      case TextFs::kNever:
        EXPECT_FALSE(codec->IsFs(row.text));
        break;
      case TextFs::kNotChecked:
        break;
    }
    // Compounds are left out because their print need not come back as a compound. The kZc14 row
    // that starts with "33" prints as "3,1,0,3,1,0,3,1,0,3,1,0,3,1", and that same text stands in
    // the table as a single.
    if (!code.IsFs() && row.reads_back) {
      std::string printed = codec->String(code);
      // The second print is compared with the first, not with row.text, which may be spelled
      // otherwise: "123+4" of kP3 prints as "123", and "123" read again must print as "123".
      EXPECT_EQ(codec->String(codec->New(printed)), printed);
    }
  }
}

// How a row reads its text: New, or NewDs alone.
using Reader = codes::ByteBuffer (codes::Code::*)(std::string_view) const;
// A pointer to a member of the base class; for a virtual method, the call still reaches the
// override of the game's own codec.
constexpr Reader kNew = &codes::Code::New;
// With NewDs a row shows what the single reader turns down by itself, even where New would take
// the same text as a compound.
constexpr Reader kNewDs = &codes::Code::NewDs;

// A text that must not be read and the whole message of its refusal. The message ends in the text
// as the reader saw it, which can be shorter than the row's text: "12+3" of kP3 is reported as
// "12".
struct Refusal {
  lot::ID game;
  std::string_view text;
  std::string_view message;
  // Rows that leave this out are refused by New, the reader that takes singles and compounds
  // alike.
  Reader read = kNew;
};

// Many of the texts sit one step past a row that Reading accepts, and so mark the limits. A kQxc
// back number of 15 is refused, 14 is read. The kRx9 text "310310310####" has 13 signs, and one
// more "#" makes it valid. Eight picked matches with one option each are read as a kRx9 single,
// but eight picks of which one has two options are refused.
TEST(TicketsTest, Refusals) {
  // Some kNewDs rows repeat texts that New accepts: "01 02 03 04 05 06+07 08" is a compound of 2
  // bets in Reading and a refusal here. In kQlc six numbers before the "+" are too few even with
  // two behind it, as those do not fill up the seven. The kZc14 text "(31)(10)31031031031" comes
  // to 2 + 11 = 13 matches, one short of 14.
  const Refusal refusals[] = {
      // Compound by IsFs, no back number.
      {lot::kSsq, "01 02 03 04 05 06 07", "无效双色球号码: 01 02 03 04 05 06 07"},
      {lot::kSsq, "01 02 03 04 05 34+07", "无效双色球号码: 01 02 03 04 05 34+07"},
      {lot::kSsq, "01 02 03 04 05 06+17", "无效双色球号码: 01 02 03 04 05 06+17"},
      {lot::kSsq, "00 02 03 04 05 06+07", "无效双色球号码: 00 02 03 04 05 06+07"},
      {lot::kSsq, "01 02 03 04 05+06", "无效双色球号码: 01 02 03 04 05+06"},
      // Pairs as 10 20 30 40: 40 is out of range.
      {lot::kSsq, "1 02 03 04 05 06+07", "无效双色球号码: 1 02 03 04 05 06+07"},
      {lot::kSsq, "", "无效双色球号码: "},
      {lot::kSsq, "+07", "无效双色球号码: +07"},
      {lot::kSsq, "01 02 03 04 05 06+00", "无效双色球号码: 01 02 03 04 05 06+00"},
      // The single reader takes at most seven numbers, and six front numbers before the back.
      {lot::kSsq, "01 02 03 04 05 06+07 08", "无效双色球号码: 01 02 03 04 05 06+07 08", kNewDs},
      {lot::kSsq, "01 02 03 04 05 06 07+08", "无效双色球号码: 01 02 03 04 05 06 07+08", kNewDs},
      {lot::kSsq, "01 02 03 04 05+06 07", "无效双色球号码: 01 02 03 04 05+06 07", kNewDs},

      {lot::kDlt, "01 02 03 04 05+06", "无效大乐透号码: 01 02 03 04 05+06"},
      {lot::kDlt, "01 02 03 04 36+06 07", "无效大乐透号码: 01 02 03 04 36+06 07"},
      {lot::kDlt, "01 02 03 04 05+06 13", "无效大乐透号码: 01 02 03 04 05+06 13"},
      {lot::kDlt, "01 02 03 04+05 06", "无效大乐透号码: 01 02 03 04+05 06"},
      {lot::kDlt, "01 02 03 04 05 06 07", "无效大乐透号码: 01 02 03 04 05 06 07"},
      {lot::kDlt, "01 02 03 04 05+00 07", "无效大乐透号码: 01 02 03 04 05+00 07"},
      {lot::kDlt, "01 02 03 04 05+06 07 08", "无效大乐透号码: 01 02 03 04 05+06 07 08", kNewDs},

      {lot::kQlc, "01 02 03 04 05 06 31", "无效七乐彩号码: 01 02 03 04 05 06 31"},
      {lot::kQlc, "01 02 03 04 05 06", "无效七乐彩号码: 01 02 03 04 05 06"},
      {lot::kQlc, "00 01 02 03 04 05 06", "无效七乐彩号码: 00 01 02 03 04 05 06"},
      {lot::kQlc, "01 02 03 04 05 06+07 08", "无效七乐彩号码: 01 02 03 04 05 06+07 08"},
      {lot::kQlc, "01 02 03 04 05 06 07 08+31", "无效七乐彩号码: 01 02 03 04 05 06 07 08+31"},

      {lot::k15x5, "01 02 03 04 16", "无效15选5号码: 01 02 03 04 16"},
      {lot::k15x5, "01 02 03 04", "无效15选5号码: 01 02 03 04"},
      {lot::k15x5, "00 01 02 03 04", "无效15选5号码: 00 01 02 03 04"},
      {lot::k15x5, "01 02 03 04 05 16", "无效15选5号码: 01 02 03 04 05 16"},
      {lot::k15x5, "01 02 03 04 05 06", "无效15选5号码: 01 02 03 04 05 06", kNewDs},

      {lot::kKl8, "01 02 81", "无效快乐8号码: 01 02 81"},
      {lot::kKl8, "|", "无效快乐8号码: |"},
      {lot::kKl8, "00 01", "无效快乐8号码: 00 01"},
      {lot::kKl8, "", "无效快乐8号码: "},
      // The 0 stays pending and pairs into 00.
      {lot::kKl8, "0|01 02", "无效快乐8号码: 0|01 02"},
      // The prefix is read as the number 81.
      {lot::kKl8, "81|01 02", "无效快乐8号码: 81|01 02"},
      // Play sizes above the number count.
      {lot::kKl8, "5|01 02 03", "无效快乐8号码: 5|01 02 03"},
      {lot::kKl8, "5|", "无效快乐8号码: 5|"},
      // A back zone: the ticket of a two-zone game.
      {lot::kKl8, "01 02 03 04 05 06+07", "无效快乐8号码: 01 02 03 04 05 06+07"},
      {lot::kKl8, "3|01 02+03", "无效快乐8号码: 3|01 02+03"},
      {lot::kKl8, "01 02 03 04 05 06 07+", "无效快乐8号码: 01 02 03 04 05 06 07+"},

      // A repeated number, a negative one or a play size the game does not have is no
      // ticket of the number-list games, single or compound.
      {lot::kSsq, "01 01 02 03 04 05+06", "无效双色球号码: 01 01 02 03 04 05+06"},
      {lot::kSsq, "01 01 02 03 04 05+06", "无效双色球号码: 01 01 02 03 04 05+06", kNewDs},
      {lot::kSsq, "01 02 03 04 05 06 07+08 08", "无效双色球号码: 01 02 03 04 05 06 07+08 08"},
      {lot::kSsq, "01 01 02 03 04 05+01 02", "无效双色球号码: 01 01 02 03 04 05+01 02"},
      {lot::kSsq, "-01 02 03 04 05 06+07", "无效双色球号码: -01 02 03 04 05 06+07"},
      {lot::kDlt, "01 02 03 04 05 06+01 01", "无效大乐透号码: 01 02 03 04 05 06+01 01"},
      {lot::kDlt, "01 02 03 04 05+06 -07", "无效大乐透号码: 01 02 03 04 05+06 -07"},
      {lot::kQlc, "01 02 03 04 05 06 06", "无效七乐彩号码: 01 02 03 04 05 06 06"},
      {lot::k15x5, "01 01 02 03 04 05", "无效15选5号码: 01 01 02 03 04 05"},
      {lot::k15x5, "01 02 03 04 -05", "无效15选5号码: 01 02 03 04 -05"},
      {lot::kKl8, "01 01 02", "无效快乐8号码: 01 01 02"},
      {lot::kKl8, "5|01 01 02 03 04 05", "无效快乐8号码: 5|01 01 02 03 04 05"},
      {lot::kKl8, "-01 02", "无效快乐8号码: -01 02"},
      {lot::kKl8, "11|01 02 03 04 05 06 07 08 09 10 11 12",
       "无效快乐8号码: 11|01 02 03 04 05 06 07 08 09 10 11 12"},
      {lot::kKl8, "21|01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22",
       "无效快乐8号码: 21|01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22"},

      {lot::kQxc, "1 2 3 4 5", "无效七星彩号码: 1 2 3 4 5"},
      {lot::kQxc, "", "无效七星彩号码: "},
      {lot::kQxc, "123456", "无效七星彩号码: 123456"},
      {lot::kQxc, "abcdefg", "无效七星彩号码: abcdefg"},
      {lot::kQxc, "1 2 3 4 5 6+15", "无效七星彩号码: 1 2 3 4 5 6+15"},
      {lot::kQxc, "1 2 3 4 5 6+20", "无效七星彩号码: 1 2 3 4 5 6+20"},
      {lot::kQxc, "01 2 3 4 5 6+0 15", "无效七星彩号码: 01 2 3 4 5 6+0 15"},
      {lot::kQxc, "1 2 3 4 5 6+1 99", "无效七星彩号码: 1 2 3 4 5 6+1 99"},
      {lot::kQxc, "12345", "无效七星彩号码: 12345", kNewDs},

      // A single text is cut at its first "+" (past its first byte), and the message shows
      // the part read.
      {lot::kP3, "12+3", "无效3D、排列3号码: 12"},
      {lot::kP3, "0123", "无效3D、排列3号码: 0123"},
      {lot::kP3, "+123", "无效3D、排列3号码: +123"},
      {lot::kP3, "1 2 3 4", "无效3D、排列3号码: 1 2 3 4"},
      {lot::kP3, "1\t2\t3", "无效3D、排列3号码: 1\t2\t3"},
      {lot::kP3, "", "无效3D、排列3号码: "},
      {lot::kP3, "1 2", "无效3D、排列3号码: 1 2"},
      {lot::kP3, "12a", "无效3D、排列3号码: 12a"},
      {lot::kP3, "1 2 3+4", "无效3D、排列3号码: 1 2 3+4"},

      {lot::kP5, "123456", "无效排列5号码: 123456"},
      {lot::kP5, "1 2 3 4 5 6", "无效排列5号码: 1 2 3 4 5 6"},
      {lot::kP5, "1234", "无效排列5号码: 1234"},
      {lot::kP5, "", "无效排列5号码: "},
      {lot::kP5, "1234a", "无效排列5号码: 1234a"},
      {lot::kP5, "1 2 3 4", "无效排列5号码: 1 2 3 4"},
      {lot::kP5, "+12345", "无效排列5号码: +12345"},
      // No second try as compound text.
      {lot::kP5, "1 2 3 4 5", "无效排列5号码: 1 2 3 4 5", kNewDs},

      {lot::kZc14, "3103103103103", "无效足彩14场号码: 3103103103103"},
      {lot::kZc14, "31031031031032", "无效足彩14场号码: 31031031031032"},
      {lot::kZc14, "3103103103103a", "无效足彩14场号码: 3103103103103a"},
      {lot::kZc14, "310310310310310", "无效足彩14场号码: 310310310310310"},
      {lot::kZc14, "", "无效足彩14场号码: "},
      {lot::kZc14, "3 1 0 3 1 0 3 1 0 3 1 0 3", "无效足彩14场号码: 3 1 0 3 1 0 3 1 0 3 1 0 3"},
      {lot::kZc14, "3 1 0 3 1 0 3 1 0 3 1 0 3 1 0",
       "无效足彩14场号码: 3 1 0 3 1 0 3 1 0 3 1 0 3 1 0"},
      {lot::kZc14, "(31)(10)31031031031", "无效足彩14场号码: (31)(10)31031031031"},
      // A grouped text refuses the "2" a single text refuses, in a single or a compound.
      {lot::kZc14, "3 1 0 3 1 0 3 1 0 3 1 0 3 2", "无效足彩14场号码: 3 1 0 3 1 0 3 1 0 3 1 0 3 2"},
      {lot::kZc14, "32 3 3 3 3 3 3 3 3 3 3 3 3 3",
       "无效足彩14场号码: 32 3 3 3 3 3 3 3 3 3 3 3 3 3"},
      {lot::kZc14, "(32)3333333333333", "无效足彩14场号码: (32)3333333333333"},

      {lot::kBqc, "31031031031", "无效半全场号码: 31031031031"},
      {lot::kBqc, "310310310312", "无效半全场号码: 310310310312"},
      {lot::kBqc, "3103103103103", "无效半全场号码: 3103103103103"},
      {lot::kBqc, "3 1 0 3 1 0 3 1 0 3 1 2", "无效半全场号码: 3 1 0 3 1 0 3 1 0 3 1 2"},
      {lot::kBqc, "3 1 0 3 1 0 3 1 0 3 1", "无效半全场号码: 3 1 0 3 1 0 3 1 0 3 1"},
      {lot::kBqc, "3 1 0 3 1 0 3 1 0 3 1 0 3", "无效半全场号码: 3 1 0 3 1 0 3 1 0 3 1 0 3"},

      {lot::kJqc, "0123012", "无效进球彩号码: 0123012"},
      {lot::kJqc, "01230124", "无效进球彩号码: 01230124"},
      {lot::kJqc, "012301230", "无效进球彩号码: 012301230"},
      {lot::kJqc, "0 1 2 3 0 1 2", "无效进球彩号码: 0 1 2 3 0 1 2"},
      {lot::kJqc, "", "无效进球彩号码: "},

      {lot::kRx9, "3103103102####", "无效足彩9场号码: 3103103102####"},
      {lot::kRx9, "310310310####", "无效足彩9场号码: 310310310####"},
      {lot::kRx9, "32 1 0 3 1 0 3 1 0 # # # # #", "无效足彩9场号码: 32 1 0 3 1 0 3 1 0 # # # # #"},
      // Fewer than nine picked, one match with two options.
      {lot::kRx9, "31 1 0 3 1 0 3 1 # # # # # #", "无效足彩9场号码: 31 1 0 3 1 0 3 1 # # # # # #"},
      {lot::kRx9, "3 1 0 3 1 0 3 1 0 3 1 0 3", "无效足彩9场号码: 3 1 0 3 1 0 3 1 0 3 1 0 3"},
  };
  for (const Refusal& row : refusals) {
    SCOPED_TRACE(lot::String(row.game) + " " + std::string(row.text));
    std::shared_ptr<codes::Code> codec = CodecOf(row.game);
    // The outer parentheses are needed because a call binds tighter than .*; without them row.read
    // itself would be called. The code a reader returns is dropped, since only the message of the
    // refusal counts.
    EXPECT_EQ(ErrorOf([&] { ((*codec).*row.read)(row.text); }), row.message);
  }
}

// A ticket and its split: the single codes it appends, each of them Describe'd as `form` then
// its text, the first ones `first` and the last `last`.
struct Split {
  lot::ID game;
  std::string_view text;
  // The number of codes this row adds, not the size of the list afterwards.
  size_t count;
  std::string_view form;
  // A prefix of the row's codes in split order; its length decides how many are compared.
  std::vector<std::string_view> first;
  // Empty means not checked. The rows that leave it out split into one code, which `first` already
  // names.
  std::string_view last = {};
};

// The counts are the bets of the ticket, for example C(9,7) = 36 for kQlc, where the 10 after the
// "+" takes no part. The first codes fix the order: the back choice runs fastest, so kSsq goes
// from "06+01" to "06+02" before the front moves on to "07+01". The digit games likewise turn
// their last position first: "01 5 89" of kP3 gives 058, 059, 158, 159.
TEST(TicketsTest, Splits) {
  // Singles are in the table because they must come back as themselves, in the order typed: "06 05
  // 04 03 02 01+07" is not sorted by the split. The form matters as well, since the keno singles
  // keep the play size of their ticket, as in "5|01 02 03 04 05".
  const Split splits[] = {
      {lot::kSsq,
       "01 02 03 04 05 06 07+01 02",
       14,
       "single, 7 bytes, 1 bet",
       {"01 02 03 04 05 06+01", "01 02 03 04 05 06+02", "01 02 03 04 05 07+01",
        "01 02 03 04 05 07+02"},
       "02 03 04 05 06 07+02"},
      {lot::kSsq, "06 05 04 03 02 01+07", 1, "single, 7 bytes, 1 bet", {"06 05 04 03 02 01+07"}},

      {lot::kDlt,
       "01 02 03 04 05 06 07+01 02 03",
       63,
       "single, 7 bytes, 1 bet",
       {"01 02 03 04 05+01 02", "01 02 03 04 05+01 03", "01 02 03 04 05+02 03",
        "01 02 03 04 06+01 02"},
       "03 04 05 06 07+02 03"},
      {lot::kDlt, "05 04 03 02 01+12 11", 1, "single, 7 bytes, 1 bet", {"05 04 03 02 01+12 11"}},

      {lot::kQlc,
       "01 02 03 04 05 06 07 08 09+10",
       36,
       "single, 7 bytes, 1 bet",
       {"01 02 03 04 05 06 07", "01 02 03 04 05 06 08"},
       "03 04 05 06 07 08 09"},
      {lot::kQlc, "07 06 05 04 03 02 01", 1, "single, 7 bytes, 1 bet", {"07 06 05 04 03 02 01"}},

      {lot::k15x5,
       "01 02 03 04 05 06 07",
       21,
       "single, 5 bytes, 1 bet",
       {"01 02 03 04 05", "01 02 03 04 06"},
       "03 04 05 06 07"},
      {lot::k15x5, "15 14 03 02 01", 1, "single, 5 bytes, 1 bet", {"15 14 03 02 01"}},

      {lot::kKl8,
       "5|01 02 03 04 05 06 07",
       21,
       "single, play 5, 5 bytes, 1 bet",
       {"5|01 02 03 04 05", "5|01 02 03 04 06"},
       "5|03 04 05 06 07"},
      // No play size: the ticket itself.
      {lot::kKl8, "80 01 40", 1, "single, 3 bytes, 1 bet", {"80 01 40"}},
      {lot::kKl8, "3|80 01 40", 1, "single, play 3, 3 bytes, 1 bet", {"3|80 01 40"}},

      {lot::kQxc,
       "01 2 3 4 5 6+0 14",
       4,
       "single, 7 bytes, 1 bet",
       {"0 2 3 4 5 6+0", "0 2 3 4 5 6+14", "1 2 3 4 5 6+0"},
       "1 2 3 4 5 6+14"},
      {lot::kQxc, "1 2 3 4 5 6+14", 1, "single, 7 bytes, 1 bet", {"1 2 3 4 5 6+14"}},

      {lot::kP3, "01 5 89", 4, "single, 3 bytes, 1 bet", {"058", "059", "158"}, "159"},
      {lot::kP5, "01 2 3 4 89", 4, "single, 5 bytes, 1 bet", {"02348", "02349", "12348"}, "12349"},
  };
  // Every split appends to one list, after the codes of the rows before and stale bytes.
  codes::CodeList out = DirtyList();
  // The list is not cleared between rows, so codes of 7, 5 and 3 bytes, with and without a play
  // size, come to lie in it side by side. Each codec must append behind codes of other games and
  // lengths.
  for (const Split& row : splits) {
    SCOPED_TRACE(lot::String(row.game) + " " + std::string(row.text));
    std::shared_ptr<codes::Code> codec = CodecOf(row.game);
    // The index of this row's first code; the checks below start from it and leave the earlier
    // rows' codes alone.
    size_t before = out.size();
    codec->Split(DirtyCode(codec->New(row.text)), out);
    // This is an ASSERT because texts.back() further down needs at least one code. A wrong count
    // ends the whole test, so the rows after it do not run.
    ASSERT_EQ(out.size() - before, row.count);
    // Owns the printed texts while the vector of views below points into them.
    std::vector<std::string> texts;
    for (size_t i = before; i < out.size(); ++i) {
      texts.push_back(codec->String(out[i]));
      // Each code is checked here, so the form also holds for those in the middle of the split,
      // which `first` and `last` do not name. It ties Describe to String too: the part after ": "
      // must be the same text.
      EXPECT_EQ(Describe(*codec, out[i]), std::string(row.form) + ": " + texts.back());
    }
    // Without this, begin() + first.size() could run past the end of the texts.
    ASSERT_LE(row.first.size(), texts.size());
    EXPECT_EQ(std::vector<std::string_view>(texts.begin(), texts.begin() + row.first.size()),
              row.first);
    if (!row.last.empty()) {
      EXPECT_EQ(texts.back(), row.last);
    }
  }
}

// The pieces of a compound hold its split in order: written piece by piece into one block they
// give Split's codes, and a big set split on tasks run in reverse order equals the serial split.
TEST(TicketsTest, SplitPiecesAreTheSplitInOrder) {
  // The first ticket has C(9,6) × 3 = 252 singles, the last C(24,6) × 16 = 134596 × 16 = 2153536,
  // which at 7 bytes each fill a block of about 15 MB. One ticket is a plain single: it too must
  // give at least one piece, and its pieces must hold just the ticket itself.
  const std::pair<lot::ID, std::string_view> tickets[] = {
      {lot::kSsq, "01 02 03 04 05 06 07 08 09+01 02 03"},
      {lot::kDlt, "01 02 03 04 05 06 07+01 02 03"},
      {lot::kQlc, "01 02 03 04 05 06 07 08 09 10"},
      {lot::k15x5, "01 02 03 04 05 06 07 08"},
      {lot::kSsq, "01 02 03 04 05 06+07"},
      // Cut three positions deep, so that no piece passes kPieceSingles.
      {lot::kSsq,
       "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24+01 02 03 04 05 "
       "06 07 08 09 10 11 12 13 14 15 16"},
  };
  for (const auto& [game, text] : tickets) {
    SCOPED_TRACE(lot::String(game) + " " + std::string(text));
    std::shared_ptr<codes::Code> codec = CodecOf(game);
    const codes::ByteBuffer code = codec->New(text);
    codes::CodeList want;
    // The plain split is the reference that the pieces have to match, in number and in order.
    codec->Split(code, want);
    // pieces[j] is how many singles piece j holds, not where it starts; its start is the sum of
    // the counts before it.
    const std::vector<int64_t> pieces = codec->SplitPieces(code);
    // max_element of an empty range returns end(), which must not be dereferenced, so an empty
    // answer has to stop the test here.
    ASSERT_FALSE(pieces.empty());
    // The bound counts singles, not bytes, so it is the same for 5-byte and 7-byte codes.
    EXPECT_LE(*std::max_element(pieces.begin(), pieces.end()), codes::kPieceSingles);
    // One byte more than the split needs. 0xEE is 238, above the numbers these games have, so a
    // decimal code cannot leave that value by chance and the last byte serves as a guard.
    std::vector<uint8_t> block(want.size() * codec->Len() + 1, 0xEE);
    size_t at = 0;
    for (size_t j = 0; j < pieces.size(); ++j) {
      // `at` counts codes and is scaled by Len() to bytes: after a piece of 100 codes of 7 bytes,
      // the next one starts at byte 700. A piece is told only its index and its place in the
      // block, so its place must follow from the counts alone.
      codec->SplitPiece(code, j, block.data() + at * codec->Len());
      at += static_cast<size_t>(pieces[j]);
    }
    // The counts must add up to the whole split before the codes are compared, or the loop below
    // would look at bytes that no piece was meant to fill.
    ASSERT_EQ(at, want.size());
    EXPECT_EQ(block.back(), 0xEE) << "written past the split";
    for (size_t i = 0; i < want.size(); ++i) {
      // With three iterators std::equal goes by the length of the first range, so want[i].B()
      // decides how many bytes are read from the block. The first mismatch ends the test and
      // prints its index, instead of one failure for each of up to two million codes.
      ASSERT_TRUE(
          std::equal(want[i].B().begin(), want[i].B().end(), block.data() + i * codec->Len()))
          << i;
    }
  }

  codes::FCode serial(CodecOf(lot::kSsq));
  // C(18,6) × 16 = 18564 × 16 = 297024 singles, enough for the split below to be cut into more
  // than one task.
  serial.AddStr(
      "01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18+01 02 03 04 05 06 07 08 09 "
      "10 11 12 13 14 15 16");
  // Cloned before either one splits, so that both start from the same compound ticket.
  codes::FCode parallel = serial.Clone();
  ASSERT_TRUE(serial.Split());
  size_t tasks = 0;
  // The caller brings the runner: it gets the number of tasks and a function to call with each
  // index. This one runs every task once on the calling thread, highest index first, so a
  // dependence on task order shows up on each run and not just under some thread timing.
  ASSERT_TRUE(parallel.Split([&](size_t n, const std::function<void(size_t)>& task) {
    tasks = n;
    // k is unsigned, so it is tested before it is lowered: for n = 3 the body sees 2, 1, 0 and the
    // loop ends without needing a negative value.
    for (size_t k = n; k-- > 0;) task(k);
  }));
  // With a single task the reverse order would prove nothing.
  EXPECT_GT(tasks, 1u);
  ASSERT_EQ(parallel.Count(), 297024);
  // The digests stand in for comparing 297024 codes one by one; serial was split without a runner
  // and is the reference.
  EXPECT_EQ(parallel.List().StridedDigest(), serial.List().StridedDigest());
  // A list filled in the order the tasks finish would begin with what the highest task wrote, so
  // the first code must still be the lowest choice.
  EXPECT_EQ(parallel.Text(0), "01 02 03 04 05 06+01");
}

}  // namespace
}  // namespace kelto::codec
