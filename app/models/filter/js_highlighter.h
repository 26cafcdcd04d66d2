#pragma once

#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <vector>

// ECMAScript colouring of a formula field on a dark theme: keywords, strings, numbers and
// comments, and the formulas' built-in functions in purple. Block state 1 marks an open block
// comment. GUI thread only, as its document.
namespace kelto::app::filter {

class JsHighlighter : public QSyntaxHighlighter {
 public:
  explicit JsHighlighter(QTextDocument* document);

  // The thirteen built-in names of the formulas.
  static const QStringList& Builtins();

 protected:
  void highlightBlock(const QString& text) override;

 private:
  struct Rule {
    QRegularExpression pattern;
    QTextCharFormat format;
  };
  std::vector<Rule> rules_;
  QTextCharFormat comment_;
};

}  // namespace kelto::app::filter
