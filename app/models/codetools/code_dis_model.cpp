/*
 * Requests the distribution of a set of tickets and presents the reply as a table and bars. show()
 * and importFile() replace the tickets and end in load(), whose callback parses the reply into
 * dis_. Captions, cells and bar heights are computed from dis_ at each call, so turning the table
 * needs no new request.
 */
#include "models/codetools/code_dis_model.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

#include "lib/error.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "wire/filter_records.h"
#include "wire/wire.h"

namespace kelto::app {
namespace {

QStringList Texts(const Json& map, const char* key) {
  QStringList out;
  if (const Json* list = wire::Member(map, key)) {
    for (const Json& t : wire::RequireArray(*list, key)) out.append(wire::RequireTextValue(t, key));
  }
  return out;
}

// Rows may differ in length; they are kept as they come, and At() covers the gaps.
template <typename T>
std::vector<std::vector<T>> Table(const Json& map, const char* key) {
  std::vector<std::vector<T>> out;
  const Json* rows = wire::Member(map, key);
  if (!rows) return out;
  for (const Json& row : wire::RequireArray(*rows, key)) {
    std::vector<T> values;
    for (const Json& v : wire::RequireArray(row, key)) {
      if (!v.is_number()) throw Error(std::string("a value of \"") + key + "\" is no number");
      values.push_back(v.get<T>());
    }
    out.push_back(std::move(values));
  }
  return out;
}

// Gives 0 for a position outside the table, so the captions can outnumber the counts without a
// read out of bounds.
template <typename T>
T At(const std::vector<std::vector<T>>& table, int row, int col) {
  if (row < 0 || row >= static_cast<int>(table.size())) return T{};
  const auto& r = table[static_cast<std::size_t>(row)];
  return col >= 0 && col < static_cast<int>(r.size()) ? r[static_cast<std::size_t>(col)] : T{};
}

}  // namespace

// Fills a separate object, so a throw halfway leaves the caller's previous distribution whole.
Dis Dis::fromMap(const Json& map) {
  wire::RequireObject(map, "a distribution");
  Dis out;
  out.t = Texts(map, "t");
  out.i = Texts(map, "i");
  out.c = Table<qint64>(map, "c");
  out.p = Table<double>(map, "p");
  out.n = wire::IntOr(map, "n", 0);
  return out;
}

CodeDisModel::CodeDisModel(QObject* parent) : CodeToolModel(parent) {}

QString CodeDisModel::filename() const {
  const QString f = file_code_.value(QStringLiteral("f")).toString();
  return f.isEmpty() ? QString() : QFileInfo(f).fileName();
}

// Gives only the bracketed part with its leading space: 0.1234 becomes " [12.34%]".
QString CodeDisModel::CellShare(double share) {
  return QStringLiteral(" [") + QString::number(share * 100, 'f', 2) + QStringLiteral("%]");
}

QVariantList CodeDisModel::cells() const {
  QVariantList out;
  const int row_count = static_cast<int>(rows().size());
  const int col_count = static_cast<int>(columns().size());
  for (int r = 0; r < row_count; ++r) {
    QVariantList row;
    for (int c = 0; c < col_count; ++c) {
      // The tables are stored by position, then value. Row 2, column 5 therefore reads c[2][5]
      // when horizontal and c[5][2] when not.
      const int position = horizontal_ ? r : c;
      const int value = horizontal_ ? c : r;
      const qint64 count = At(dis_.c, position, value);
      row.append(QVariantMap{{QStringLiteral("count"), count},
                             {QStringLiteral("share"),
                              count == 0 ? QString() : CellShare(At(dis_.p, position, value))}});
    }
    out.append(QVariant(row));
  }
  return out;
}

// Sums each shown row and keeps the largest sum. With two captions each way and counts {1, 2} and
// {3, 4}, the horizontal rows give 3 and 7, so 7; the vertical ones give 4 and 6, so 6.
qint64 CodeDisModel::maxBar() const {
  qint64 best = 0;
  const int row_count = static_cast<int>(rows().size());
  const int col_count = static_cast<int>(columns().size());
  for (int r = 0; r < row_count; ++r) {
    qint64 sum = 0;
    for (int c = 0; c < col_count; ++c) {
      sum += horizontal_ ? At(dis_.c, r, c) : At(dis_.c, c, r);
    }
    best = std::max(best, sum);
  }
  return best;
}

void CodeDisModel::init() {
  setPathName(QStringLiteral("号码分布"));
  load();
}

void CodeDisModel::load() {
  const std::optional<ID> game = GameFromIndex(game_);
  // An index without a game sends nothing and emits no loaded().
  if (!game) return;
  FileCode file;
  file.c = file_code_.value(QStringLiteral("c")).toStringList();
  file.f = file_code_.value(QStringLiteral("f")).toString();
  file.b = file_code_.value(QStringLiteral("b")).toString();
  file.v = file_code_.value(QStringLiteral("v")).toString();
  // Numbers the request. A reply whose number is no longer the latest is dropped before it touches
  // the busy state, which by then belongs to the newer request.
  const int request = ++request_;
  clearError();
  setBusy(true);
  session().queryToolsDis(*game, file, this, [this, request](Outcome<RpcResult> reply) {
    if (request != request_) return;
    setBusy(false);
    if (!reply.ok()) {
      setError();
      emit loaded(false);
      return;
    }
    bool ok = !reply.value().error.has_value();
    // A reply with neither error nor result keeps the old distribution and still counts as ok.
    if (ok && reply.value().result) {
      try {
        dis_ = Dis::fromMap(*reply.value().result);
      } catch (const Error&) {
        ok = false;
      }
    }
    // Also reached after an error reply or unreadable result, with dis_ unchanged.
    emit changed();
    emit loaded(ok);
  });
}

void CodeDisModel::show(const QVariantMap& file_code) {
  // Must be set before load(), which builds the request from it.
  file_code_ = file_code;
  horizontal_ = true;
  emit inputChanged();
  load();
}

bool CodeDisModel::importFile(const QString& path) {
  QFile file(path);
  QByteArray bytes;
  if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder.decode(bytes);
  // Tells a file that did not open from an empty one, as both leave bytes empty. Returning here,
  // before show(), keeps the current tickets.
  if (!file.isOpen() || decoder.hasError()) {
    emit message(QStringLiteral("暂不支持查看此文件!"));
    return false;
  }
  show({{QStringLiteral("f"), path}, {QStringLiteral("v"), text}});
  return true;
}

void CodeDisModel::changeHorizontal() {
  horizontal_ = !horizontal_;
  emit changed();
}

}  // namespace kelto::app
