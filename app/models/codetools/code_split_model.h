#pragma once

#include <QtQml/qqmlregistration.h>

#include <QStringList>
#include <string>

#include "models/codetools/code_tool_model.h"

namespace kelto::app {

// Body of /v1/tools/split: {"a" input paths, "p" output folder, "l" lines per piece}.
struct CodeSplitSet {
  QStringList a;
  QString p;
  qint64 l = 100;

  std::string toJson() const;
};

// The file split tool ("号码拆分"): the files to split and the files written by this visit's
// runs, newest run first. Nothing is kept between visits. GUI thread only.
class CodeSplitModel : public CodeToolModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QStringList fileA READ fileA NOTIFY filesChanged)
  Q_PROPERTY(QStringList fileB READ fileB NOTIFY filesChanged)
  Q_PROPERTY(bool expandA READ expandA WRITE setExpandA NOTIFY expandChanged)
  Q_PROPERTY(bool expandB READ expandB WRITE setExpandB NOTIFY expandChanged)

 public:
  explicit CodeSplitModel(QObject* parent = nullptr);

  const QStringList& fileA() const { return file_a_; }
  const QStringList& fileB() const { return file_b_; }
  bool expandA() const { return expand_a_; }
  bool expandB() const { return expand_b_; }
  void setExpandA(bool on);
  void setExpandB(bool on);

  Q_INVOKABLE void init();
  // Appends the picked files (a file picked twice is listed twice) and opens their panel.
  Q_INVOKABLE void addFileA(const QStringList& paths);
  Q_INVOKABLE void removeA(int index);
  Q_INVOKABLE void removeB(int index);
  Q_INVOKABLE void clearA();
  Q_INVOKABLE void clearB();
  // Splits every listed file by the line count typed (a text that is no integer counts as
  // 100). On success the written files go in front of fileB, the panel of files to split
  // closes and that of written files opens; `finished` tells whether the server reported
  // success.
  Q_INVOKABLE void run(const QString& lines);

 signals:
  void filesChanged();
  void expandChanged();
  void finished(bool ok);

 private:
  QStringList file_a_;
  QStringList file_b_;
  CodeSplitSet q_;
  bool expand_a_ = true;
  bool expand_b_ = true;
};

}  // namespace kelto::app
