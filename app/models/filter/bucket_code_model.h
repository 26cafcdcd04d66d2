#pragma once

#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "models/base_model.h"
#include "models/filter/bucket_controller.h"

namespace kelto::app {

class Session;

namespace filter {

// One page of codes: row number (from 1) and code text. GUI thread only.
class CodeRowsModel : public QAbstractListModel {
  Q_OBJECT
  QML_ANONYMOUS

 public:
  enum Roles { NumberRole = Qt::UserRole + 1, CodeRole };

  explicit CodeRowsModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  void reset(qint64 first, QStringList codes);
  const QStringList& codes() const { return codes_; }
  qint64 first() const { return first_; }

 private:
  qint64 first_ = 0;
  QStringList codes_;
};

// The paged codes of one stored code set, fetched a page at a time with the envelope
// {"m":"c","p":{"f": set key,"o": offset,"c": page size}} (POST /v1/tools/filter/{id}/code).
// Only the reply of the latest request is applied. A first page that the controller holds for
// the set (a run's reply carried it) is shown at once, without a request. An error reply is
// reported as notify(text) and a request without a readable reply as failed(text); both keep
// the shown page. GUI thread only.
class BucketCodeModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int lot READ lot WRITE setLot NOTIFY changed)
  Q_PROPERTY(QString setKey READ setKey WRITE setSetKey NOTIFY changed)
  Q_PROPERTY(kelto::app::filter::BucketController* controller READ controller WRITE setController
                 NOTIFY changed)
  Q_PROPERTY(int total READ total NOTIFY changed)
  Q_PROPERTY(int rowsPerPage READ rowsPerPage NOTIFY changed)
  Q_PROPERTY(int offset READ offset NOTIFY changed)
  Q_PROPERTY(bool loading READ loading NOTIFY changed)
  Q_PROPERTY(QAbstractItemModel* rows READ rows CONSTANT)
  Q_PROPERTY(int rowCount READ rowCount NOTIFY changed)

 public:
  explicit BucketCodeModel(QObject* parent = nullptr);

  void setSession(Session* session) { session_ = session; }

  int lot() const { return lot_; }
  void setLot(int lot);
  QString setKey() const { return set_key_; }
  void setSetKey(const QString& key);
  BucketController* controller() const { return controller_; }
  void setController(BucketController* controller);
  int total() const { return total_; }
  int rowsPerPage() const { return rows_per_page_; }
  int offset() const { return offset_; }
  bool loading() const { return loading_; }
  QAbstractItemModel* rows() { return &rows_; }
  const CodeRowsModel& page() const { return rows_; }
  int rowCount() const { return rows_.rowCount(); }

  // Fetches the page at `offset`; nothing without a set key.
  Q_INVOKABLE void loadCode();
  Q_INVOKABLE void onPageChanged(int first);
  // A new page size keeps the offset.
  Q_INVOKABLE void onRowsPerPageChanged(int size);

 signals:
  void changed();
  void notify(const QString& text);
  void failed(const QString& text);

 private:
  void setLoading(bool on);
  // Shows the controller's first page when it serves the page asked for; false otherwise.
  bool showOffered();
  Session& session();

  CodeRowsModel rows_;
  QPointer<BucketController> controller_;
  Session* session_ = nullptr;
  int lot_ = 0;
  QString set_key_;
  int total_ = 0;
  int rows_per_page_ = 10;
  int offset_ = 0;
  bool loading_ = false;
  quint64 serial_ = 0;
};

}  // namespace filter
}  // namespace kelto::app
