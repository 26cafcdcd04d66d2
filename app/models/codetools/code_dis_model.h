#pragma once

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

#include "lib/json.h"
#include "models/codetools/code_tool_model.h"

namespace kelto::app {

class Session;

// The server's distribution of a set of tickets: per position the count of bets with each
// value and its share of the position's total. Read from the envelope's result.
struct Dis {
  QStringList t;  // value captions
  QStringList i;  // position captions
  std::vector<std::vector<qint64>> c;
  std::vector<std::vector<double>> p;
  qint64 n = 0;

  // Throws kelto::Error when a member has the wrong kind; short rows read as 0.
  static Dis fromMap(const Json& map);
};

// The distribution panel's model: sends the tickets (a FileCode: basket key "b", text "v",
// lines "c" or file "f") to /v1/tools/dis/{game} and lays the answer out as table and bars in
// the chosen orientation (one row and bar per position, or per value). Never saves, so its
// folder "号码分布" is never made. GUI thread only.
class CodeDisModel : public CodeToolModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int game MEMBER game_ NOTIFY inputChanged)
  Q_PROPERTY(QVariantMap fileCode MEMBER file_code_ NOTIFY inputChanged)
  Q_PROPERTY(bool horizontal READ horizontal NOTIFY changed)
  Q_PROPERTY(bool supported READ supported NOTIFY changed)
  Q_PROPERTY(qint64 n READ n NOTIFY changed)
  Q_PROPERTY(QString filename READ filename NOTIFY inputChanged)
  // The table of the current orientation: column captions (after the empty first column),
  // row captions, and per row one {count, share} per column.
  Q_PROPERTY(QStringList columns READ columns NOTIFY changed)
  Q_PROPERTY(QStringList rows READ rows NOTIFY changed)
  Q_PROPERTY(QVariantList cells READ cells NOTIFY changed)
  // The tallest stacked bar of the current orientation.
  Q_PROPERTY(qint64 maxBar READ maxBar NOTIFY changed)

 public:
  explicit CodeDisModel(QObject* parent = nullptr);

  bool horizontal() const { return horizontal_; }
  bool supported() const { return !dis_.i.isEmpty(); }
  qint64 n() const { return dis_.n; }
  const Dis& dis() const { return dis_; }
  QString filename() const;
  QStringList columns() const { return horizontal_ ? dis_.t : dis_.i; }
  QStringList rows() const { return horizontal_ ? dis_.i : dis_.t; }
  QVariantList cells() const;
  qint64 maxBar() const;

  // The cell text: "-" for 0, else the count and " [share × 100 with 2 decimals%]".
  static QString CellShare(double share);

  Q_INVOKABLE void init();
  Q_INVOKABLE void load();
  // New tickets: back to the horizontal orientation and a new request.
  Q_INVOKABLE void show(const QVariantMap& file_code);
  // Shows the tickets of a UTF-8 text file ({"f": path, "v": text}); a file that cannot be
  // read or is no valid UTF-8 shows "暂不支持查看此文件!" and keeps the previous panel.
  Q_INVOKABLE bool importFile(const QString& path);
  Q_INVOKABLE void changeHorizontal();

 signals:
  void inputChanged();
  void changed();
  // The request has been answered (ok false: an error reply or no reply).
  void loaded(bool ok);

 private:
  int game_ = 0;
  QVariantMap file_code_;
  bool horizontal_ = true;
  Dis dis_;
  int request_ = 0;
};

}  // namespace kelto::app
