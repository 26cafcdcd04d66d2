#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QString>
#include <QSyntaxHighlighter>

namespace kelto::app {

// The text of the code format help of one format key (a game's display name): "/*", the
// common tips, the key's description, "*/", an empty line and the key's sample tickets,
// trimmed. A key without an entry gives the comment block alone.
QString CodeStyleText(const QString& key);

// The format help's text for QML. Pure; GUI thread only.
class CodeStyleModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged)
  Q_PROPERTY(QString text READ text NOTIFY keyChanged)
  Q_PROPERTY(int lineCount READ lineCount NOTIFY keyChanged)

 public:
  using QObject::QObject;

  const QString& key() const { return key_; }
  void setKey(const QString& key);
  const QString& text() const { return text_; }
  int lineCount() const { return static_cast<int>(text_.count(u'\n')) + 1; }

 signals:
  void keyChanged();

 private:
  QString key_;
  QString text_ = CodeStyleText({});
};

// Colours C-style comments of a text document: "/* … */" blocks over several lines and "//"
// to the end of a line, in a light or a dark palette. GUI thread only.
class CommentHighlighter : public QSyntaxHighlighter {
  Q_OBJECT

 public:
  explicit CommentHighlighter(QTextDocument* document);
  void setDark(bool dark);

 protected:
  void highlightBlock(const QString& text) override;

 private:
  bool dark_ = false;
};

// Attaches a CommentHighlighter to a TextEdit's document (`document: edit.textDocument`).
class CodeHighlighter : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickTextDocument* document READ document WRITE setDocument NOTIFY documentChanged)
  Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)

 public:
  using QObject::QObject;

  QQuickTextDocument* document() const { return document_; }
  void setDocument(QQuickTextDocument* document);
  bool dark() const { return dark_; }
  void setDark(bool dark);

 signals:
  void documentChanged();
  void darkChanged();

 private:
  QPointer<QQuickTextDocument> document_;
  QPointer<CommentHighlighter> highlighter_;
  bool dark_ = false;
};

}  // namespace kelto::app
