/*
 * Colours one text block at a time in two passes. First the rules built in the constructor run in
 * order, each painting over the earlier ones; then a hand-written scan paints comments on top. The
 * scan passes an open block comment to the following block through the block state, so blocks
 * depend on the result of the one before.
 */
#include "models/filter/js_highlighter.h"

#include <QColor>

namespace kelto::app::filter {

namespace {

QTextCharFormat Colour(const char* rgb, bool bold = false) {
  QTextCharFormat f;
  f.setForeground(QColor(QString::fromLatin1(rgb)));
  if (bold) f.setFontWeight(QFont::Bold);
  return f;
}

QString Words(const QStringList& words) {
  // The word boundaries keep "do" from matching inside "double". They also make list order
  // harmless: in "instanceof" the shorter "in" fails at the closing boundary and the longer word
  // is tried.
  return QStringLiteral("\\b(?:") + words.join(u'|') + QStringLiteral(")\\b");
}

}  // namespace

const QStringList& JsHighlighter::Builtins() {
  static const QStringList names{"C",   "P",   "Sum", "Ac",  "Min", "Max",     "Czh",
                                 "Hzh", "Jzh", "Uni", "Mod", "InCount", "InSum"};
  return names;
}

JsHighlighter::JsHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {
  static const QStringList keywords{
      "break", "case",  "catch", "class", "const",  "continue", "default", "delete",
      "do",    "else",  "false", "for",   "function", "if",     "in",      "instanceof",
      "let",   "new",   "null",  "of",    "return", "switch",   "this",    "throw",
      "true",  "try",   "typeof", "undefined", "var", "void",   "while",   "yield"};
  // Later rules win where they overlap: names, then numbers, then strings.
  rules_.push_back({QRegularExpression(Words(keywords)), Colour("#569cd6", true)});
  rules_.push_back({QRegularExpression(Words(Builtins())), Colour("#c586c0", true)});
  rules_.push_back({QRegularExpression(QStringLiteral("\\b(?:0[xX][0-9a-fA-F]+|\\d+(?:\\.\\d+)?(?:[eE][+-]?\\d+)?)\\b")),
                    Colour("#b5cea8")});
  // A backslash consumes the character after it, so an escaped quote does not end the string. An
  // unclosed quote matches nothing and stays uncoloured by this rule.
  rules_.push_back({QRegularExpression(QStringLiteral(R"("(?:[^"\\]|\\.)*"|'(?:[^'\\]|\\.)*'|`(?:[^`\\]|\\.)*`)")),
                    Colour("#ce9178")});
  comment_ = Colour("#6a9955");
}

void JsHighlighter::highlightBlock(const QString& text) {
  for (const Rule& rule : rules_) {
    auto it = rule.pattern.globalMatch(text);
    while (it.hasNext()) {
      const auto m = it.next();
      setFormat(int(m.capturedStart()), int(m.capturedLength()), rule.format);
    }
  }
  // Comments last: they override everything they cover.
  setCurrentBlockState(0);
  qsizetype from = 0;
  if (previousBlockState() == 1) {
    const qsizetype end = text.indexOf(QStringLiteral("*/"));
    if (end < 0) {
      setFormat(0, int(text.size()), comment_);
      setCurrentBlockState(1);
      return;
    }
    setFormat(0, int(end + 2), comment_);
    from = end + 2;
  }
  static const QRegularExpression open(QStringLiteral(R"(//|/\*)"));
  while (from < text.size()) {
    const auto m = open.match(text, from);
    if (!m.hasMatch()) break;
    const qsizetype start = m.capturedStart();
    if (m.captured() == u"//") {
      setFormat(int(start), int(text.size() - start), comment_);
      break;
    }
    const qsizetype end = text.indexOf(QStringLiteral("*/"), start + 2);
    if (end < 0) {
      setFormat(int(start), int(text.size() - start), comment_);
      setCurrentBlockState(1);
      break;
    }
    setFormat(int(start), int(end + 2 - start), comment_);
    from = end + 2;
  }
}

}  // namespace kelto::app::filter
