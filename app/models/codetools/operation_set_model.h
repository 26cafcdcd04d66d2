#pragma once

#include <QtQml/qqmlregistration.h>

#include <QStringList>
#include <memory>
#include <string>

#include "lib/json.h"
#include "models/codetools/code_tool_model.h"
#include "models/shell/file_code_list_model.h"
#include "wire/filter_records.h"

namespace kelto::app {

class Box;

// The set operations tool of one game: groups A and B of code sources, the operation (0 "交集"
// … 5 "交集筛选") with its repeat range, and group C, the result files of this visit, newest
// first. Groups A and B are kept in the box user.code_operation_<game> (key "file", the whole
// request) and come back on the next visit; the operation, range and group C start afresh.
// GUI thread only.
class OperationSetModel : public CodeToolModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int game READ game WRITE setGame NOTIFY changed)
  Q_PROPERTY(kelto::app::FileCodeListModel* groupA READ groupA CONSTANT)
  Q_PROPERTY(kelto::app::FileCodeListModel* groupB READ groupB CONSTANT)
  Q_PROPERTY(kelto::app::FileCodeListModel* groupC READ groupC CONSTANT)
  Q_PROPERTY(QStringList opNames READ opNames CONSTANT)
  Q_PROPERTY(QStringList opFormulas READ opFormulas CONSTANT)
  Q_PROPERTY(int operation READ operation NOTIFY changed)
  // The run button's label: the name, a space and the formula.
  Q_PROPERTY(QString runLabel READ runLabel NOTIFY changed)
  Q_PROPERTY(int low READ low NOTIFY changed)
  Q_PROPERTY(int high READ high NOTIFY changed)
  // The stored groups have been read.
  Q_PROPERTY(bool loaded READ loaded NOTIFY changed)

 public:
  explicit OperationSetModel(QObject* parent = nullptr);
  ~OperationSetModel() override;

  int game() const { return game_; }
  void setGame(int game);
  FileCodeListModel* groupA() { return &a_; }
  FileCodeListModel* groupB() { return &b_; }
  FileCodeListModel* groupC() { return &c_; }
  static QStringList opNames();
  static QStringList opFormulas();
  int operation() const { return operation_; }
  QString runLabel() const;
  int low() const { return static_cast<int>(range_.n); }
  int high() const { return static_cast<int>(range_.x); }
  bool loaded() const { return loaded_; }

  // The request {"a", "b", "f", "o", "r"} as sent and stored.
  Json requestMap() const;

  Q_INVOKABLE void init();
  // Chooses the operation (0 to 5; others are ignored).
  Q_INVOKABLE void updateCharacter(int operation);
  // The slider's values; the range takes their integer parts.
  Q_INVOKABLE void setRange(double low, double high);
  // Runs the operation into <folder>/<MMdd-HHmmss>.txt (the server adds "_<lines>行").
  Q_INVOKABLE void run();
  void store();

 signals:
  void changed();

 private:
  int game_ = 0;
  FileCodeListModel a_;
  FileCodeListModel b_;
  FileCodeListModel c_;
  QString f_;
  int operation_ = 0;
  RangeInt range_{1, 3};
  std::unique_ptr<Box> box_;
  bool loaded_ = false;
};

}  // namespace kelto::app
