#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QStringList>
#include <functional>
#include <optional>

#include "models/codetools/code_tool_model.h"

namespace kelto::app {

// Picks of the free-pick dialog and the sort dialog, as the dialogs pass them.
enum TextOp {
  kSortUp = 6,
  kSortDown = 7,
  kShuffle = 8,
  kSequential = 9,
  kRandom = 10,
  kOdd = 11,
  kEven = 12,
};

// Reads a file as UTF-8 cut into lines (LF, CR LF or CR; no extra last line); empty when the
// file cannot be read or is not valid UTF-8.
std::optional<QStringList> ReadTextLines(const QString& path);

// Applies a free pick to `lines` (numbered from 1). False, and `lines` untouched, for a pick
// without a defined result: an unknown code, a first line after the last, a first odd or even
// line beyond their count, a negative random count.
bool CutLines(QStringList& lines, int code, qint64 first, qint64 last,
              const std::function<void(QStringList&)>& shuffle);

// The lines of the text viewer's file for its list view (roles `number` from 1 and `text`).
class TextLinesModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("owned by TextViewerModel")

 public:
  enum Roles { kNumber = Qt::UserRole + 1, kText };
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  const QStringList& lines() const { return lines_; }
  void reset(QStringList lines);

 private:
  QStringList lines_;
};

// The free-pick dialog's fields, made afresh by def() each time it opens: the chosen row
// (9 sequential, 11 odd, 12 even, 10 random lines) and the decimal texts as typed.
class SelectController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int choice MEMBER choice NOTIFY fieldsChanged)
  Q_PROPERTY(QString controller1Min MEMBER controller1_min NOTIFY fieldsChanged)
  Q_PROPERTY(QString controller1Max MEMBER controller1_max NOTIFY fieldsChanged)
  Q_PROPERTY(QString controller2Min MEMBER controller2_min NOTIFY fieldsChanged)
  Q_PROPERTY(QString controller2Max MEMBER controller2_max NOTIFY fieldsChanged)
  Q_PROPERTY(QString controller3Min MEMBER controller3_min NOTIFY fieldsChanged)
  Q_PROPERTY(QString controller3Max MEMBER controller3_max NOTIFY fieldsChanged)
  Q_PROPERTY(QString controller4 MEMBER controller4 NOTIFY fieldsChanged)

 public:
  using QObject::QObject;

  // Choice 9, the first fields "1", the last fields and the count the line count.
  Q_INVOKABLE void def(int line_count);
  // [code, first, last] of the chosen row: fields that are no integer count as 1; first is at
  // least 1 and last at most the line count given to def() (the random row: first 1, last the
  // count).
  Q_INVOKABLE QVariantList pick() const;

  int choice = kSequential;
  QString controller1_min, controller1_max, controller2_min, controller2_max, controller3_min,
      controller3_max, controller4;

 signals:
  void fieldsChanged();

 private:
  int line_count_ = 0;
};

// The text viewer ("自由选注"): one file's lines, reworked in memory (sort, shuffle, free pick)
// and saved as a new file in its own dated folder; the opened file is never written. Reading
// runs on the thread pool with `busy` set. GUI thread only.
class TextViewerModel : public CodeToolModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString file READ file NOTIFY fileChanged)
  Q_PROPERTY(bool hasFile READ hasFile NOTIFY fileChanged)
  // "空白文件" without a file, else the file's name.
  Q_PROPERTY(QString filename READ filename NOTIFY fileChanged)
  Q_PROPERTY(bool changed READ changed NOTIFY changedChanged)
  Q_PROPERTY(int count READ count NOTIFY linesChanged)
  Q_PROPERTY(kelto::app::TextLinesModel* lines READ linesModel CONSTANT)

 public:
  explicit TextViewerModel(QObject* parent = nullptr);

  const QString& file() const { return file_; }
  bool hasFile() const { return !file_.isEmpty(); }
  QString filename() const;
  bool changed() const { return changed_; }
  int count() const { return static_cast<int>(lines_.lines().size()); }
  TextLinesModel* linesModel() { return &lines_; }
  const QStringList& lines() const { return lines_.lines(); }

  Q_INVOKABLE void init();
  // The route's path: loads it when it names a file, else "文件不存在，请重新选择文件!".
  Q_INVOKABLE void open(const QString& path);
  Q_INVOKABLE void load(const QString& path);
  Q_INVOKABLE void onSort(int code);
  Q_INVOKABLE void onCut(int code, int first, int last);
  // The lines joined with "\r\n".
  Q_INVOKABLE QString copyText() const;
  // The file's text as stored; "" after "文件无效，请选择文件!" without a file.
  Q_INVOKABLE QString sharedText();
  // Saves the lines under `name` and clears `changed`; the path, or "" after a message.
  Q_INVOKABLE QString save(const QString& name);

 signals:
  void fileChanged();
  void changedChanged();
  void linesChanged();
  // A read has ended (successfully or not).
  void loaded(bool ok);

 private:
  void setChanged(bool on);
  void shuffle(QStringList& lines) const;

  QString file_;
  bool changed_ = false;
  TextLinesModel lines_;
  quint64 read_ = 0;
};

}  // namespace kelto::app
