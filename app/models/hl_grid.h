#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <vector>

#include "models/hl_cells.h"

namespace kelto::app {

class Session;

namespace hl {

// One past draw painted as a grid of its game's cells (hl_cells.h): an optional header "<issue>
// 期", then the cells left to right in rows of `columns`, each a square with its label tinted
// by its shade, the drawn ones filled or marked. Hot and omission kinds load their counts
// themselves when first completed and again when the draw, game or window change, applying only
// the reply of their latest request; until it arrives (and after a failure) every cell waits at
// shade 0.03. One item per draw, so a view that creates tiles as they come into sight asks the
// server only for those. GUI thread only.
class HlGrid : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int kind READ kind WRITE setKind NOTIFY inputChanged)
  Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY inputChanged)
  Q_PROPERTY(QString code READ code WRITE setCode NOTIFY inputChanged)
  Q_PROPERTY(qint64 issue READ issue WRITE setIssue NOTIFY inputChanged)
  Q_PROPERTY(bool showIssue READ showIssue WRITE setShowIssue NOTIFY inputChanged)
  // The game a 3-digit hot or omission grid asks for (1 or 4).
  Q_PROPERTY(int game READ game WRITE setGame NOTIFY inputChanged)
  // The hot window in draws.
  Q_PROPERTY(int periods READ top WRITE setTop NOTIFY inputChanged)
  // The board layout id of kind kBoard (0 to 6).
  Q_PROPERTY(int layout READ layout WRITE setLayout NOTIFY inputChanged)
  Q_PROPERTY(QColor primary READ primary WRITE setPrimary NOTIFY lookChanged)
  Q_PROPERTY(QColor onPrimary READ onPrimary WRITE setOnPrimary NOTIFY lookChanged)
  Q_PROPERTY(QColor secondary READ secondary WRITE setSecondary NOTIFY lookChanged)
  Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY lookChanged)
  Q_PROPERTY(int cellCount READ cellCount NOTIFY inputChanged)
  Q_PROPERTY(int usedColumns READ usedColumns NOTIFY inputChanged)
  Q_PROPERTY(int rows READ rows NOTIFY inputChanged)
  Q_PROPERTY(bool headerShown READ headerShown NOTIFY inputChanged)
  // The height the grid needs at its width.
  Q_PROPERTY(double contentHeight READ contentHeight NOTIFY geometryDone)
  // Replies applied (successful or not) and the outcome of the last one.
  Q_PROPERTY(int replies READ replies NOTIFY replied)
  Q_PROPERTY(bool failed READ failed NOTIFY replied)

 public:
  // hl::Kind for QML, value for value.
  enum GridKind {
    Dlt = 0,
    Ssq,
    Qlc,
    Qxc,
    P3,
    P5,
    Swxw,
    Kl8,
    P3Hot,
    P5Hot,
    Kl8Hot,
    P3Omit,
    P5Omit,
    Kl8Omit,
    Board
  };
  Q_ENUM(GridKind)

  explicit HlGrid(QQuickItem* parent = nullptr);

  // Tests: the client to ask instead of the published one.
  void setSession(Session* session) { session_ = session; }

  int kind() const { return static_cast<int>(kind_); }
  void setKind(int kind);
  int columns() const { return columns_; }
  void setColumns(int columns);
  QString code() const { return code_; }
  void setCode(const QString& code);
  qint64 issue() const { return issue_; }
  void setIssue(qint64 issue);
  bool showIssue() const { return show_issue_; }
  void setShowIssue(bool on);
  int game() const { return game_; }
  void setGame(int game);
  int top() const { return top_; }
  void setTop(int top);
  int layout() const { return layout_; }
  void setLayout(int layout);
  QColor primary() const { return primary_; }
  void setPrimary(const QColor& c);
  QColor onPrimary() const { return on_primary_; }
  void setOnPrimary(const QColor& c);
  QColor secondary() const { return secondary_; }
  void setSecondary(const QColor& c);
  bool dark() const { return dark_; }
  void setDark(bool on);

  int cellCount() const { return CellCount(kind_); }
  int usedColumns() const;
  int rows() const;
  bool headerShown() const { return show_issue_ && issue_ > 0; }
  double contentHeight() const;
  double pitch() const;
  int replies() const { return replies_; }
  bool failed() const { return failed_; }

  // The state of cell i (0 outside the grid), for tests and tooltips.
  Q_INVOKABLE int count(int i) const;
  Q_INVOKABLE double shade(int i) const;
  Q_INVOKABLE QString label(int i) const;
  Q_INVOKABLE QColor labelColor(int i) const;
  // The cell under a point of the item, or -1.
  Q_INVOKABLE int cellAt(double x, double y) const;

  void paint(QPainter* painter) override;

 signals:
  void inputChanged();
  void lookChanged();
  void geometryDone();
  void replied();

 protected:
  void componentComplete() override;
  void geometryChange(const QRectF& now, const QRectF& before) override;

 private:
  struct CellLook {
    QColor fill;
    QColor pen;
    QRgb mark = 0;  // the drawn-number mark's colour; 0 for none
    int hits = 0;
  };
  CellLook lookOf(int i) const;
  // Recounts the draw and reshades; asks the server again when `reload` and the kind loads.
  void rebuild(bool reload);
  void scheduleLoad();
  void load();
  void applyValues(const std::vector<qint64>* joined);
  double originX() const;
  int requestGame() const;

  Session* session_ = nullptr;
  Kind kind_ = Kind::kKl8;
  int columns_ = 0;
  QString code_;
  qint64 issue_ = 0;
  bool show_issue_ = true;
  int game_ = 4;
  int top_ = 100;
  int layout_ = 0;
  QColor primary_ = QColor(0xFF2196F3);
  QColor on_primary_ = Qt::white;
  QColor secondary_ = QColor(0xFF607D8B);
  bool dark_ = false;

  std::vector<int> counts_;
  std::vector<double> shades_;
  bool completed_ = false;
  bool load_pending_ = false;
  int request_ = 0;  // the latest load; replies of older ones are dropped
  int replies_ = 0;
  bool failed_ = false;
};

}  // namespace hl
}  // namespace kelto::app
