// The draw parser, its pattern tests, the game-name lookups and the view helpers.
#include "services/code.h"

#include <QTest>

#include "services/view_helpers.h"

using namespace kelto::app;

namespace {

// The current row's value of a column that the test reads only once.
template <typename T>
T Fetched(const char* column) {
  // qData returns an untyped pointer to the cell and aborts when the requested type id differs
  // from the column's, so T must be exactly the type given to addColumn.
  return *static_cast<T*>(QTest::qData(column, qMetaTypeId<T>()));
}

// An empty list and a list holding one empty string both join to "", so a test that must tell them
// apart compares the lists themselves, as indexNamesOfOneZone does.
QString Join(const QStringList& list) { return list.join(u','); }

// Prints the cut of a text in one line, hits in brackets and a bar between spans: "AbcABC"
// searched for "bc" becomes A|[bc]|A|[BC]. One comparison then checks the order, the borders and
// the flags of the spans.
QString Spans(const std::vector<HighlightSpan>& spans) {
  QStringList out;
  for (const HighlightSpan& s : spans) out.append(s.hit ? u'[' + s.text + u']' : s.text);
  return out.join(u'|');
}

}  // namespace

class CodeTest : public QObject {
  Q_OBJECT

 private slots:
  void inputRules_data() {
    QTest::addColumn<ID>("game");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("3D drops letters") << ID::Id3d << "12a3"
                                      << "123";
    QTest::newRow("3D refuses a fourth digit") << ID::Id3d << "1234"
                                               << "123";
    QTest::newRow("P5 stops at five") << ID::IdP5 << "1234567"
                                      << "12345";
    QTest::newRow("14-match pool drops #") << ID::IdZc14 << "3#1"
                                           << "31";
    QTest::newRow("win-lose pool keeps #") << ID::IdZc << "3#1"
                                           << "3#1";
    QTest::newRow("any-9 keeps #") << ID::IdRx9 << "3#1|*"
                                   << "3#1|*";
    // The x, the 4 and the 9 go while 0 to 3, the bar and the star stay, and the characters kept
    // close up.
    QTest::newRow("goals pool") << ID::IdJqc << "3210x4|*9"
                                << "3210|*";
    // Thirteen characters, each of them allowed, so only the length limit acts: the last 3 is cut.
    QTest::newRow("half/full pool at 12") << ID::IdBqc << "3103103103103"
                                          << "310310310310";
    QTest::newRow("6+1 takes any text") << ID::IdSsq << "01 02 03+04 a"
                                        << "01 02 03+04 a";
  }

  void inputRules() {
    QFETCH(ID, game);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QCOMPARE(FilterCodeInput(game, typed), kept);
  }

  void fromString_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("front");
    QTest::addColumn<QString>("back");
    QTest::newRow("two zones") << "01 02 03 04 05 06+07"
                               << "01,02,03,04,05,06"
                               << "07";
    QTest::newRow("digits") << "123"
                            << "1,2,3"
                            << "";
    QTest::newRow("digits 0731") << "0731"
                                 << "0,7,3,1"
                                 << "";
    // Two plus signs give no pair of zones; both lists stay empty instead of keeping a part of the
    // text.
    QTest::newRow("three parts") << "1+2+3"
                                 << ""
                                 << "";
    // A plus sign at the very start does not part two zones; it is taken as a character like the
    // digits after it.
    QTest::newRow("plus first") << "+12"
                                << "+,1,2"
                                << "";
    QTest::newRow("blanks") << "2 9 6"
                            << "2,9,6"
                            << "";
    QTest::newRow("two back") << "04 06 08 10 14+04 05"
                              << "04,06,08,10,14"
                              << "04,05";
    // A run of blanks counts as one separator; otherwise an empty number would stand between 01
    // and 02.
    QTest::newRow("double blank") << "01  02"
                                  << "01,02"
                                  << "";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
  }

  void fromString() {
    QFETCH(QString, text);
    const Code code = Code::fromString(text);
    QCOMPARE(Join(code.front), Fetched<QString>("front"));
    QCOMPARE(Join(code.back), Fetched<QString>("back"));
  }

  // The overload that is told the game. For 7-star the seventh number must land in the back zone
  // whether the text uses blanks, a plus sign or no separator; the other games tested keep the
  // result of the plain digit and zone rules.
  void fromStringOfGame_data() {
    QTest::addColumn<ID>("game");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("front");
    QTest::addColumn<QString>("back");
    // The part before the plus is split by character, but the part after it stays whole, so the
    // back zone holds 12 and not 1 and 2.
    QTest::newRow("7-star seventh past 9") << ID::IdQxc << "783856+12"
                                           << "7,8,3,8,5,6"
                                           << "12";
    QTest::newRow("7-star digits") << ID::IdQxc << "4965087"
                                   << "4,9,6,5,0,8"
                                   << "7";
    QTest::newRow("7-star blanks") << ID::IdQxc << "7 8 3 8 5 6 12"
                                   << "7,8,3,8,5,6"
                                   << "12";
    QTest::newRow("7-star blanks before plus") << ID::IdQxc << "7 8 3 8 5 6+14"
                                               << "7,8,3,8,5,6"
                                               << "14";
    QTest::newRow("7-star empty") << ID::IdQxc << ""
                                  << ""
                                  << "";
    QTest::newRow("6+1 as before") << ID::IdSsq << "01 02 03 04 05 06+07"
                                   << "01,02,03,04,05,06"
                                   << "07";
    QTest::newRow("3D as before") << ID::Id3d << "123"
                                  << "1,2,3"
                                  << "";
    QTest::newRow("5-digit as before") << ID::IdP5 << "12345"
                                       << "1,2,3,4,5"
                                       << "";
  }

  void fromStringOfGame() {
    QFETCH(ID, game);
    QFETCH(QString, text);
    const Code code = Code::fromString(text, game);
    QCOMPARE(Join(code.front), Fetched<QString>("front"));
    QCOMPARE(Join(code.back), Fetched<QString>("back"));
  }

  // The expected kind is 0 for exactly two equal numbers, 2 for three equal ones and 1 for
  // everything else. isZ3 and isAAA exclude each other: 111 does not count as a pair too.
  void patterns_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("z3");
    QTest::addColumn<bool>("aaa");
    QTest::addColumn<int>("kind");
    QTest::newRow("112") << "112" << true << false << 0;
    QTest::newRow("121") << "121" << true << false << 0;
    QTest::newRow("211") << "211" << true << false << 0;
    QTest::newRow("111") << "111" << false << true << 2;
    QTest::newRow("123") << "123" << false << false << 1;
    QTest::newRow("3 7 3") << "3 7 3" << true << false << 0;
    // Fewer than three numbers: never a pattern, colour kind 1.
    QTest::newRow("11") << "11" << false << false << 1;
    QTest::newRow("1") << "1" << false << false << 1;
    QTest::newRow("empty") << "" << false << false << 1;
  }

  void patterns() {
    QFETCH(QString, text);
    const Code code = Code::fromString(text);
    QCOMPARE(code.isZ3(), Fetched<bool>("z3"));
    QCOMPARE(code.isAAA(), Fetched<bool>("aaa"));
    QCOMPARE(DigitColorKind(code), Fetched<int>("kind"));
  }

  void lotId_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("game");
    QTest::newRow("竞彩足球") << "竞彩足球" << Index(ID::IdJcZq);
    QTest::newRow("empty") << "" << Index(ID::IdZc);
    QTest::newRow("快乐8") << "快乐8" << Index(ID::IdKl8);
    QTest::newRow("足彩14场") << "足彩14场" << Index(ID::IdZc14);
    // DisplayName gives this text for ID::Id3d, yet getLotID does not know it, so the two are not
    // inverses of each other. An unknown name yields ID::IdZc, just as the empty name does.
    QTest::newRow("unknown") << "福彩3D" << Index(ID::IdZc);
  }

  void lotId() {
    QFETCH(QString, name);
    QCOMPARE(Index(getLotID(name)), Fetched<int>("game"));
  }

  void indexNames_data() {
    QTest::addColumn<int>("game");
    QTest::addColumn<QString>("names");
    QTest::newRow("胜负") << Index(ID::IdZc) << "";
    QTest::newRow("足彩14场") << Index(ID::IdZc14) << "1,2,3,4,5,6,7,8,9,10,11,12,13,14";
    QTest::newRow("双色球") << Index(ID::IdSsq) << "红球,蓝球";
    QTest::newRow("排列3") << Index(ID::IdP3) << "百位,十位,个位";
    QTest::newRow("4场进球") << Index(ID::IdJqc) << "1,2,3,4,5,6,7,8";
    QTest::newRow("七星彩") << Index(ID::IdQxc)
                            << "第一位,第二位,第三位,第四位,第五位,第六位,第七位";
    QTest::newRow("empty") << Index(ID::IdEmpty) << "";
  }

  void indexNames() {
    QFETCH(int, game);
    QCOMPARE(Join(getLotIndexName(static_cast<ID>(game))), Fetched<QString>("names"));
  }

  void indexNamesOfOneZone() {
    // One empty name, not an empty list.
    QCOMPARE(getLotIndexName(ID::IdKl8), QStringList{QString()});
    QCOMPARE(getLotIndexName(ID::IdZc14).size(), 14);
  }

  void highlight_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("terms");
    QTest::addColumn<QString>("spans");
    QTest::newRow("case") << "AbcABC" << QStringList{"bc"} << "A|[bc]|A|[BC]";
    // Both terms match at position 1. The one listed first is taken although the other is longer,
    // and the search goes on behind it, which leaves "c" as plain text.
    QTest::newRow("first term wins") << "abc" << QStringList{"b", "bc"} << "a|[b]|c";
    // The position in the text counts before the order of the terms: "ab" at 0 is taken before "c"
    // at 2. Hits that touch stay two spans.
    QTest::newRow("earliest wins") << "abc" << QStringList{"c", "ab"} << "[ab]|[c]";
    QTest::newRow("no terms") << "abc" << QStringList{} << "abc";
    // An empty term would match at every position without moving the search on; it must count as
    // no term, so the text comes back as one plain span.
    QTest::newRow("empty terms") << "abc" << QStringList{"", ""} << "abc";
    QTest::newRow("no match") << "abc" << QStringList{"x"} << "abc";
    QTest::newRow("whole") << "双色球" << QStringList{"双色球"} << "[双色球]";
    QTest::newRow("empty text") << "" << QStringList{"a"} << "";
  }

  void highlight() {
    QFETCH(QString, text);
    QFETCH(QStringList, terms);
    const std::vector<HighlightSpan> spans = HighlightSpans(text, terms);
    QCOMPARE(Spans(spans), Fetched<QString>("spans"));
    // The span lengths must add up to the text length, so that nothing is dropped or repeated; for
    // "AbcABC" that is 1 + 2 + 1 + 2 = 6.
    qsizetype length = 0;
    for (const HighlightSpan& s : spans) length += s.text.size();
    QCOMPARE(length, text.size());
  }

  void favicon_data() {
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("source");
    QTest::newRow("https") << "https://a.cn/f.ico"
                           << "http://127.0.0.1:9/v1/pic?url=https%3A%2F%2Fa.cn%2Ff.ico";
    // The icon address is itself the value of a query parameter, so its own separators must be
    // percent-encoded: a bare & would end the value early and a bare # would turn the rest into a
    // fragment.
    QTest::newRow("query kept whole")
        << "http://a.cn/i?x=1&y=a+b#c"
        << "http://127.0.0.1:9/v1/pic?url=http%3A%2F%2Fa.cn%2Fi%3Fx%3D1%26y%3Da%2Bb%23c";
    // This row and those below expect an empty source: a scheme other than http or https, no
    // scheme, no host, no text.
    QTest::newRow("file") << "file:///etc/passwd"
                          << "";
    QTest::newRow("relative") << "/favicon.ico"
                              << "";
    QTest::newRow("no host") << "http://"
                             << "";
    QTest::newRow("empty") << ""
                           << "";
  }

  void favicon() {
    QFETCH(QString, icon);
    QCOMPARE(FaviconSource(QStringLiteral("http://127.0.0.1:9"), icon), Fetched<QString>("source"));
  }
};

// Creates no application object, so nothing tested here may need one or an event loop.
QTEST_APPLESS_MAIN(CodeTest)

#include "code_test.moc"
