// The codecs against the real draws of every game they serve: each draw text reads as the
// system stores it and prints back unchanged, and the hit values of neighbouring draws agree
// with a plain count of common numbers.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "codec/register.h"
#include "codes/code.h"
#include "codes/fcode.h"
#include "testing/fixture.h"

namespace kelto::codec {
namespace {

// The numbers column of a draw file.
std::vector<std::string> Draws(const std::string& name) {
  std::ifstream in(::kelto::testing::DataDir() + "/" + name);
  std::vector<std::string> out;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    size_t comma = line.rfind(',');
    if (comma != std::string::npos) out.push_back(line.substr(comma + 1));
  }
  return out;
}

// The numbers of a text before and after "+".
struct Numbers {
  std::vector<int> front, back;
};

Numbers Parse(const std::string& text) {
  Numbers n;
  bool back = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') back = true;
    if (i + 1 < text.size() && isdigit(text[i]) && isdigit(text[i + 1])) {
      (back ? n.back : n.front).push_back((text[i] - '0') * 10 + (text[i + 1] - '0'));
      ++i;
    }
  }
  return n;
}

int Common(const std::vector<int>& a, const std::vector<int>& b) {
  int c = 0;
  for (int v : a) c += static_cast<int>(std::count(b.begin(), b.end(), v));
  return c;
}

struct Game {
  codes::GameId id;
  const char* file;
  size_t draws;
};

class DrawsTest : public ::testing::TestWithParam<Game> {
 protected:
  void SetUp() override { RegisterCodecs(); }
};

TEST_P(DrawsTest, ReadPrintAndHit) {
  const Game& g = GetParam();
  std::vector<std::string> draws = Draws(g.file);
  ASSERT_EQ(draws.size(), g.draws) << "draw file " << g.file;
  codes::FCode set = codes::NewFCode(g.id);
  for (const std::string& d : draws) set.AddStr(d);
  EXPECT_EQ(set.Slice(), draws);

  std::shared_ptr<codes::Code> c = codes::NewCode(g.id);
  for (size_t i = 1; i < draws.size(); ++i) {
    Numbers a = Parse(draws[i - 1]), b = Parse(draws[i]);
    int expected = Common(a.front, b.front) + 256 * Common(a.back, b.back);
    codes::ByteBuffer draw = c->New(draws[i - 1]);
    codes::ByteBuffer ticket = c->NewDs(draws[i]);  // 七乐彩: the seven basic numbers
    if (g.id == 9) {
      expected = Common(a.front, b.front) + 256 * Common(a.back, b.front);
    }
    c->ToBin(draw);
    c->ToBin(ticket);
    ASSERT_EQ(c->BinHit(draw, ticket), expected) << draws[i - 1] << " / " << draws[i];
    EXPECT_EQ(c->Count(draw), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Games, DrawsTest,
                         ::testing::Values(Game{2, "ssq.csv", 3493}, Game{3, "dlt.csv", 2913},
                                           Game{9, "qlc.csv", 3005}, Game{11, "15x5.csv", 37},
                                           Game{22, "kl8.csv", 2042}),
                         [](const ::testing::TestParamInfo<Game>& info) {
                           return std::string("game") + std::to_string(info.param.id);
                         });

}  // namespace
}  // namespace kelto::codec
