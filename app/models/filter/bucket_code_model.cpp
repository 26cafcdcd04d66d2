/*
 * Feeds a list view with one page of codes at a time. A new page start or page size triggers a
 * load, which first tries the page its controller may offer and otherwise asks the session for the
 * set key, offset and page size. A serial number ties replies to the latest load, so a late reply
 * cannot overwrite a newer page. The setters for lot, set key and controller only store and
 * signal; loading has to be started separately.
 */
#include "models/filter/bucket_code_model.h"

#include <exception>

#include "models/filter/params.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "wire/filter_records.h"
#include "wire/wire.h"

namespace kelto::app::filter {

int CodeRowsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(codes_.size());
}

QVariant CodeRowsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= codes_.size()) return {};
  // Numbers run on across pages: with first_ = 20, the top row shows 21.
  if (role == NumberRole) return first_ + index.row() + 1;
  if (role == CodeRole) return codes_[index.row()];
  return {};
}

QHash<int, QByteArray> CodeRowsModel::roleNames() const {
  return {{NumberRole, "number"}, {CodeRole, "code"}};
}

void CodeRowsModel::reset(qint64 first, QStringList codes) {
  beginResetModel();
  // The offset changes inside the reset together with the codes, so the view never pairs new codes
  // with old numbers.
  first_ = first;
  codes_ = std::move(codes);
  endResetModel();
}

BucketCodeModel::BucketCodeModel(QObject* parent) : BaseModel(parent) {}

Session& BucketCodeModel::session() { return SessionOrPublished(session_); }

void BucketCodeModel::setLot(int lot) {
  if (lot == lot_) return;
  lot_ = lot;
  emit changed();
}

void BucketCodeModel::setSetKey(const QString& key) {
  if (key == set_key_) return;
  set_key_ = key;
  emit changed();
}

void BucketCodeModel::setController(BucketController* controller) {
  if (controller == controller_) return;
  controller_ = controller;
  emit changed();
}

void BucketCodeModel::setLoading(bool on) {
  loading_ = on;
  setBusy(on);
  // Emitted even when the flag stays the same; callers set the new total before calling this, so
  // the signal follows it.
  emit changed();
}

bool BucketCodeModel::showOffered() {
  // The controller offers a first page only, so any other offset goes to the server.
  if (!controller_ || offset_ != 0) return false;
  qint64 total = 0;
  const QStringList* codes = controller_->firstPage(set_key_, rows_per_page_, total);
  if (!codes) return false;
  // A request still on its way is older than this page.
  ++serial_;
  total_ = int(total);
  // The offered list may be longer than a page, so it is trimmed to the page size.
  rows_.reset(0, codes->mid(0, rows_per_page_));
  setLoading(false);
  return true;
}

void BucketCodeModel::loadCode() {
  if (set_key_.isEmpty() || showOffered()) return;
  // A lot that maps to no game still sends the request, with the empty id.
  const ID game = GameFromIndex(lot_).value_or(ID::IdEmpty);
  Params body = Params::empty(QStringLiteral("c"));
  body.p = Json::object({{"f", wire::ToStd(set_key_)}, {"o", offset_}, {"c", rows_per_page_}});
  const quint64 serial = ++serial_;
  // Copied for the reply, so the rows are numbered from the offset that was requested, whatever
  // offset_ holds by then.
  const int offset = offset_;
  setLoading(true);
  session().FilterCode(
      game, wire::ToQ(body.toJson()), this, [this, serial, offset](Outcome<RpcResult> reply) {
        // If load 5 starts while 4 is out, the reply to 4 stops here without clearing the loading
        // flag, which now belongs to 5.
        if (serial != serial_) return;
        if (!reply.ok()) {
          setLoading(false);
          return emit failed(FailedRequestText());
        }
        if (reply.value().error) {
          setLoading(false);
          return emit notify(reply.value().error->message);
        }
        FilterResult result;
        try {
          result = FilterResult::fromMap(reply.value().result.value_or(Json()));
        } catch (const std::exception&) {
          setLoading(false);
          return emit failed(FailedRequestText());
        }
        total_ = int(result.no);
        rows_.reset(offset, std::move(result.co));
        setLoading(false);
      });
}

void BucketCodeModel::onPageChanged(int first) {
  // There is no check for an unchanged offset, so repeating the current page start loads it again.
  offset_ = first;
  emit changed();
  loadCode();
}

void BucketCodeModel::onRowsPerPageChanged(int size) {
  if (size == rows_per_page_) return;
  // The offset is kept: going from 10 to 50 rows at offset 20 asks for 50 codes from 20 on.
  rows_per_page_ = size;
  emit changed();
  loadCode();
}

}  // namespace kelto::app::filter
