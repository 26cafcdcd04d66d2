/*
 * Builds the help text that shows how a game's tickets are written, and colours the comments of a
 * text document. CodeStyleModel looks its key up in a fixed table and puts the tips and the
 * description in a block comment above the sample tickets. CommentHighlighter paints text line by
 * line and carries an open block to the next line through Qt's block state. CodeHighlighter ties
 * one highlighter to the current document and keeps the palette choice when the document changes.
 */
#include "models/codetools/code_style.h"

#include <QTextCharFormat>
#include <QTextDocument>
#include <vector>

namespace kelto::app {
namespace {

// One row of the help table. The pointers refer to UTF-8 string literals, so they stay valid for
// the whole run and need no freeing.
struct FormatEntry {
  // Compared for exact equality in CodeStyleText(), so it must match the display name character by
  // character.
  const char* key;
  // Stands inside the block comment of the finished text, so it must not contain the closing mark,
  // which would end the comment early. A final line break here shows as an empty line before that
  // mark.
  const char* description;
  // Stands below the block comment, so its own remarks need "//" to be coloured as comments.
  const char* example;
};

// The format table of the code format help: format key → (description, example).
// "排列3" and "福彩3D" read the same.
const std::vector<FormatEntry>& Formats() {
  // Built once, at the first call, and shared by later calls, which is why a reference can be
  // returned. The keys are expected to differ, since the lookup stops at the first match.
  static const std::vector<FormatEntry> kFormats = {
      {"竞彩足球",
       "- 格式: "
       "`玩法|比赛日期对阵编号1=号码1/号码2/号码3,比赛日期对阵编号2=号码1/号码2/"
       "号码3|串方式|倍数`。",
       "//胜平负 3串1 99倍 ，3表示胜，1表示平，0 表示负\n"
       "SPF|171125017=0/1/3,171124025=0,171126014=3|3*1|99\n"
       "\n"
       "//胜平负单关 99倍\n"
       "SPF|171120003=3|1*1|99\n"
       "\n"
       "//让球胜平负单关 99倍\n"
       "RSP|171120003=3|1*1|99\n"
       "\n"
       "//半全场 2串1 91倍，33表示胜胜\n"
       "BQC|171121002=33/30/11/03/00,171121003=31/13/10/01|2*1|91\n"
       "\n"
       "//猜比分 2串1 99倍  胜其他=90，平其他=99，负其他=09\n"
       "CBF|171121002=10/21/31/40/42/51/90/11/33/01/12/13/04/24/15/09,171121003=20/30/32/41/50/52/"
       "00/22/99/02/03/23/14/05/25|2*1|99\n"
       "\n"
       "//进球数 2串1 99倍\n"
       "JQS|171121004=0/2/4/6,171121005=1/3/5/7|2*1|99\n"
       "\n"
       "//混合过关 4串1 11倍\n"
       "ZHH|171122002-RSP=3/1/0,171123001-BQC=33/31,171123002-SPF=3/1/0,171123003-BQC=33/31/30/13/"
       "11/10/03/01/00|4*1|11\n"
       " "},
      {"竞彩篮球",
       "- 格式: "
       "`玩法|比赛日期对阵编号1=号码1/号码2/号码3,比赛日期对阵编号2=号码1/号码2/"
       "号码3|串方式|倍数`。",
       "//胜负 3串1 99倍  3表示胜，0 表示负\n"
       "SF|171125017=0/3,171124025=0,171126014=3|3*1|99\n"
       "\n"
       "//让分胜负 99倍  3表示胜，0 表示负\n"
       "RSF|171120003=3|1*1|99\n"
       "\n"
       "//胜分差 2串1 91倍\n"
       "//客1-5 = 01 , 客6-10 = 02 , 客11-15 = 03 , 客16-20 = 04 , 客21-25 = 05 , 客26+ = 06\n"
       "//主1-5 = 07 , 主6-10 = 08 , 主11-15 = 09 , 主16-20 = 10 , 主21-25 = 11 , 主26+ = 12\n"
       "SFC|171121002=03/01/11/04/05,171121003=11/12/01/02|2*1|91\n"
       "\n"
       "//大小分 99倍  大 = 1， 小 = 0\n"
       "DXF|171121002=1/0,171121003=0/1|2*1|99\n"
       "\n"
       "//混合过关 3串1 11倍\n"
       "LHH|171122002-SF=3/0,171123001-SFC=03/11,171123002-RSF=3/1/0|3*1|11\n"},
      {"北京单场",
       "- 格式: `玩法|对阵编号1=号码1/号码2/号码3,对阵编号2=号码1/号码2/号码3|串方式|倍数`。",
       "//胜平负\n"
       "SPF|49=3/0,50=3/0,51=3/0,52=3/0,53=3/0,54=3/0,55=3/0,56=3/0,57=3/0|9*1|1\n"
       "//猜比分\n"
       "CBF|20=10/20/21/30/00/11/22/01/02/12/03,21=10/20/21/30/00/11/22/01/02/12/03,22=10/20/21/30/"
       "00/11/22/01/02/12/03|3*1|1\n"
       "//进球数\n"
       "JQS|44=0/1/2/3/4/5,45=0/1/2/3/4/5,46=0/1/2/3/4/5|3*1|1\n"
       "//半全场\n"
       "BQC|53=33/31/30/13/11/10/00,54=33/30/13/11/10/00,55=33/30/13/00|3*1|1\n"
       "//上下盘  0：上单   1：上双 2：下单 3：下双\n"
       "SXP|26=0/1/2/3,27=0/1/2/3,28=0/1/2/3,29=0/1/2/3|4*1|1\n"
       "\n"},
      {"足彩14场",
       "- 每一行只能有 `3、1、0` 三种数字，必须为 14 位且不能包含任何其他字符。\n"
       "- 复式使用英文`,`分割,支持`()`或`-`格式\n"
       "- `31103101133301`，这 1 "
       "注表示第一场投注结果为`3`、第二场投注结果为`1`、第三场投注结果为`1`"
       "、……、第十四场投注结果为`1`。\n"
       "- 3:代表主队胜；1:代表平局；0 代表主队负。",
       "//格式 1\n"
       "30000003301031\n"
       "\n"
       "//格式 2\n"
       "(310)(310)(310)(310)(310)333333330\n"
       "\n"
       "//格式 3\n"
       "310-310-310-310-310-3-3-3-3-3-3-3-3-3\n"
       "\n"
       "//格式 4\n"
       "310,310,310,310,310,3,3,3,3,3,3,3,3,1\n"
       "\n"},
      {"足彩9场",
       "- 每一行已选场次的投注选项只能有3、1、0三种数字，未选场次用“＊”或“＃”表示。\n"
       "- 复式使用英文`,`分割\n"
       "- "
       "31#0#101#33##"
       "1，这1注表示第一场投注结果为“3”、第二场投注结果为“1”、第三场未投注、……、第十四场投注结果为“"
       "1”。\n"
       "- 3:代表主队胜；1:代表平局；0代表主队负；#：代表未选择本场。",
       "// “#”表示未选场次\n"
       "\n"
       "31#0#101#33##1\n"
       "##31#00#11033#\n"
       "031311###13##3\n"
       "3#110#3#31#3#1\n"
       "11##00#30#13#0\n"
       "0,30,1,#,#,#,#,0,0,0,#,3,3,3\n"
       "\n"
       "// “*”表示未选场次\n"
       "\n"
       "31*0*101*33**1\n"
       "**31*00*11033*\n"
       "031311***13**3\n"
       "3*110*3*31*3*1\n"
       "11**00*30*13*0\n"},
      {"4场进球", "* 复式使用英文`,`或`()`分割",
       "01232101\n"
       "3,2,1,0,1,2,3,213\n"
       "(0)(1)(2)(3)(03)(1)(2)(3) \n"},
      {"6场半全场", "* 复式使用英文`,`分割",
       "000000111113\n"
       "333333000001\n"
       "000100300111\n"
       "0,0,0,0,0,3,1,0,0,0,0,013\n"},
      {"双色球",
       "- 每行仅限1注（单式）号码.\n"
       "- 每注号码之间可用空格或不用空格分割  \n"
       "- 支持`+`,`|`分割蓝球\n",
       "01 02 03 04 05 17 + 01\n"
       "010203040517+01\n"
       "010203040517|01\n"
       "01 02 03 13 23 33 + 13\n"
       "02 06 13 18 19 20 + 15\n"
       "03 09 23 24 25 26 + 12\n"
       "04 10 13 14 15 16 + 10\n"
       "05 22 23 24 25 26 + 07\n"},
      {"七星彩",
       "- 每行仅限1注（单式）号码.\n"
       "- 后区复式使用空格分割",
       "//单式 后区号码<10\n"
       "1234560\n"
       "1 2 3 4 5 6+7\n"
       "\n"
       "//后区号码>9 需要+号分割\n"
       "//后区无+号分割当号码>9会当复式处理\n"
       "1 2 3 4 5 6+14\n"
       "\n"
       "//前区复式\n"
       "56,012,1,9,9,9,9\n"
       "56 012 1 9 9 9 8\n"
       "56 | 012 | 1 | 9 | 9 | 9 | 7\n"
       "\n"
       "//后区复式\n"
       "1,2,3,4,5,6 + 7 11 12\n"
       "1 2 3 4 5 6 + 7 11 12\n"
       "1 2 3 4 5 6+7 11 12\n"
       "\n"
       "//复式 前6位号码0、1、2\n"
       "012 012 012 012 012 012+7 11 12\n"
       "\n"
       "\n"},
      {"排列5", "- 每行仅限1注（单式）号码.",
       "01234\n"
       "12345\n"
       "23456\n"
       "34567\n"
       "45678\n"
       "56,0,1,9,9\n"},
      {"排列3", "- 每行仅限1注（单式）号码.",
       "012\n"
       "123\n"
       "234\n"
       "345\n"
       "456\n"
       "// 复式\n"
       "56,0,1\n"},
      {"福彩3D", "- 每行仅限1注（单式）号码.",
       "012\n"
       "123\n"
       "234\n"
       "345\n"
       "456\n"
       "// 复式\n"
       "56,0,1\n"},
      {"七乐彩",
       "- 每行仅限1注（单式）号码.\n"
       "- 每注号码之间可用空格或不用空格分割  ",
       "01 02 04 12 16 26 30\n"
       "01 04 06 11 13 15 17\n"
       "02 07 09 11 14 15 16\n"
       "01 02 04 09 10 15 29\n"
       "03 05 06 10 16 21 26\n"
       "// 复式\n"
       "01 03 05 07 09 17 19 21 23\n"},
      {"大乐透",
       "- 每行仅限1注（单式）号码.\n"
       "- 每注号码之间可用空格或不用空格分割  \n"
       "- 支持`+`,`|`分割后区号码",
       "// 空格 + 格式\n"
       "01 02 03 04 17 + 01 02\n"
       "// | 格式\n"
       "0102030417|0102\n"
       "// | 空格 格式\n"
       "01 02 03 04 17|01 02\n"
       "01 02 03 13 23 + 01 12\n"
       "02 06 13 18 20 + 04 11\n"
       "03 09 23 24 26 + 10 12\n"
       "04 10 13 14 16 + 08 11\n"
       "05 22 23 24 26 + 07 09\n"},
      {"11选5", "- 每行仅限1注（单式）号码.",
       "01 02 03 04 05 06 11\n"
       "01 02 03 04 05\n"
       "02 03 04 05 06\n"
       "03 04 05 06 07\n"
       "04 05 06 08 09\n"
       "05 06 08 09 10\n"},
      {"快乐8",
       "- 每行仅限1注（单式）号码.\n"
       "- 单个号码之间可用空格或不用空格分割\n"
       "- 格式:玩法|号码\n"
       "- 号码个数大于玩法规定个数为复式",
       "\n"
       "// 选十\n"
       "10|01 02 03 04 05 06 07 08 09 10\n"
       "\n"
       "// 选九\n"
       "9|01 02 03 04 05 06 07 08 09\n"
       "\n"
       "// 选八\n"
       "8|01 02 03 04 05 06 07 08\n"
       "\n"
       "// 选七\n"
       "7|01 02 03 04 05 06 07\n"
       "\n"
       "// 选六\n"
       "6|01 02 03 04 05 06\n"
       "\n"
       "// 选五\n"
       "5|01 02 03 04 05\n"
       "\n"
       "// 选四\n"
       "4|01 02 03 04\n"
       "\n"
       "// 选三\n"
       "3|01 02 03\n"
       "\n"
       "// 选二\n"
       "2|01 02\n"
       "\n"
       "// 选一 使用1|号码\n"
       "1|01\n"
       "1|01 02 03 04 05 06 17\n"
       "1|01020304050617\n"
       "\n"
       "\n"},
  };
  return kFormats;
}

// Each tip ends with a line break so that the description starts on its own line. The last tip
// holds an invisible U+FE0F after "中", and the formatHelp test compares it, so retyping that line
// breaks the test.
constexpr const char* kTips =
    "- 支持扩展名为`*.txt`的文本格式。\n"
    "- `//` 开始行为号码注释。\n"
    "- 空行、//行会忽略。\n"
    "- 文件中️每一行为1注。\n";

// Block states of the highlighter.
constexpr int kOutside = 0;
// Qt reports -1 as the previous state of a document's first line, so the highlighter tests for
// this value alone and treats all others as outside.
constexpr int kInsideBlock = 1;

}  // namespace

QString CodeStyleText(const QString& key) {
  QString description;
  QString example;
  // With no matching key both strings stay empty, and the result is seven lines: the opening mark,
  // four tips, an empty line and the closing mark.
  for (const FormatEntry& e : Formats()) {
    if (key == QString::fromUtf8(e.key)) {
      description = QString::fromUtf8(e.description);
      example = QString::fromUtf8(e.example);
      break;
    }
  }
  // Trimming the whole text removes the blank ends that several examples have, so lineCount() does
  // not count empty lines after the last ticket.
  return (QStringLiteral("/*\n") + QString::fromUtf8(kTips) + description +
          QStringLiteral("\n*/\n\n") + example)
      .trimmed();
}

void CodeStyleModel::setKey(const QString& key) {
  if (key_ == key) return;
  key_ = key;
  // The text is rebuilt before the signal, because key, text and lineCount all notify through
  // keyChanged and are read again when it arrives.
  text_ = CodeStyleText(key);
  emit keyChanged();
}

// The base class makes the document this object's parent, so the highlighter is deleted together
// with the document.
CommentHighlighter::CommentHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}

void CommentHighlighter::setDark(bool dark) {
  if (dark_ == dark) return;
  dark_ = dark;
  // Colours are stored in the formats when a line is highlighted, so lines already painted keep
  // the old palette until all are done again.
  rehighlight();
}

// Qt calls this for one line at a time, without its line break. The line's end state is stored
// with it, and a change of that state makes Qt highlight the next line too, so opening or closing
// a block spreads downwards.
void CommentHighlighter::highlightBlock(const QString& text) {
  QTextCharFormat comment;
  comment.setForeground(dark_ ? QColor(0x6A, 0x99, 0x55) : QColor(0x00, 0x80, 0x00));
  comment.setFontItalic(true);
  QTextCharFormat code;
  code.setForeground(dark_ ? QColor(0xD4, 0xD4, 0xD4) : QColor(0x1F, 0x1F, 0x1F));
  // The code colour covers the whole line first; the comment ranges set later replace it where
  // they apply.
  setFormat(0, static_cast<int>(text.size()), code);
  // Set before any return, so that a line whose block has closed does not hand on the inside
  // state.
  setCurrentBlockState(kOutside);
  qsizetype i = 0;
  if (previousBlockState() == kInsideBlock) {
    const qsizetype end = text.indexOf(QStringLiteral("*/"));
    if (end < 0) {
      setFormat(0, static_cast<int>(text.size()), comment);
      setCurrentBlockState(kInsideBlock);
      return;
    }
    setFormat(0, static_cast<int>(end + 2), comment);
    i = end + 2;
  }
  while (i < text.size()) {
    const qsizetype line = text.indexOf(QStringLiteral("//"), i);
    const qsizetype block = text.indexOf(QStringLiteral("/*"), i);
    if (line < 0 && block < 0) return;
    if (block < 0 || (line >= 0 && line < block)) {
      setFormat(static_cast<int>(line), static_cast<int>(text.size() - line), comment);
      return;
    }
    const qsizetype end = text.indexOf(QStringLiteral("*/"), block + 2);
    if (end < 0) {
      setFormat(static_cast<int>(block), static_cast<int>(text.size() - block), comment);
      setCurrentBlockState(kInsideBlock);
      return;
    }
    setFormat(static_cast<int>(block), static_cast<int>(end + 2 - block), comment);
    i = end + 2;
  }
}

void CodeHighlighter::setDocument(QQuickTextDocument* document) {
  if (document_ == document) return;
  document_ = document;
  // If the old document has already gone, its highlighter went with it and the QPointer is null,
  // so this deletes nothing. Deleting also nulls the pointer, which leaves no stale highlighter
  // when the new document is null.
  delete highlighter_;
  if (document_) {
    highlighter_ = new CommentHighlighter(document_->textDocument());
    // A new highlighter starts with the light palette, so the kept choice has to be passed on,
    // whichever property was set first.
    highlighter_->setDark(dark_);
  }
  emit documentChanged();
}

void CodeHighlighter::setDark(bool dark) {
  if (dark_ == dark) return;
  dark_ = dark;
  // Without a document there is no highlighter yet; the value is kept in dark_ and used by
  // setDocument().
  if (highlighter_) highlighter_->setDark(dark);
  emit darkChanged();
}

}  // namespace kelto::app
