/*
 * Passes basket calls on to function objects that may not be installed yet, keeps one offered page
 * of codes, and imports text as stored code sets. The imports share one path: a file goes through
 * readImport() and ReadLines(), pasted text is cut directly, and open() then posts the lines. The
 * reply comes later, and only one without error and with codes reaches add(), which records the
 * step through the installed hook.
 */
#include "models/filter/bucket_controller.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "models/base_model.h"
#include "models/filter/params.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "wire/wire.h"

namespace kelto::app::filter {

namespace {

const QString kOnlyText = QStringLiteral("仅支持文本(.txt)格式文件");

}  // namespace

BucketController::BucketController(QObject* parent) : QObject(parent) {}

Session& BucketController::session() { return SessionOrPublished(session_); }

void BucketController::setLot(int lot) {
  // An index that names no game becomes IdEmpty, so an unknown value clears the game instead of
  // keeping the last one.
  const ID game = GameFromIndex(lot).value_or(ID::IdEmpty);
  if (game == game_) return;
  game_ = game;
  emit lotChanged();
}

void BucketController::setIssue(qint64 issue) {
  if (issue == issue_) return;
  issue_ = issue;
  emit issueChanged();
}

void BucketController::query() {
  // Calling an empty std::function throws std::bad_function_call, so each forwarder tests its hook
  // first.
  if (hooks_.query) hooks_.query();
}

void BucketController::add(const QString& key, const QString& id, qint64 no, const QString& t) {
  if (hooks_.add) hooks_.add(key, id, no, t);
}

QString BucketController::bid() const { return hooks_.bid ? hooks_.bid() : QString(); }

std::optional<Value> BucketController::current() const {
  return hooks_.current ? hooks_.current() : std::nullopt;
}

QString BucketController::caption() const {
  return hooks_.caption ? hooks_.caption() : QString();
}

void BucketController::offerFirstPage(const QString& key, qint64 total, QStringList codes) {
  first_page_ = FirstPage{key, total, std::move(codes)};
}

// The result points into first_page_, so it holds only until the next offerFirstPage(). `total` is
// written only on a match.
const QStringList* BucketController::firstPage(const QString& key, int count, qint64& total) const {
  if (!first_page_ || key.isEmpty() || first_page_->key != key) return nullptr;
  const qsizetype have = first_page_->codes.size();
  // A short page is served only when it is the whole set: 7 codes of 7 answer a request for 10,
  // but 10 codes of 500 do not answer one for 20.
  if (have < count && have < first_page_->total) return nullptr;
  total = first_page_->total;
  return &first_page_->codes;
}

void BucketController::undo(const QString& key) {
  if (hooks_.undo) hooks_.undo(key);
}

void BucketController::redo(const QString& key) {
  if (hooks_.redo) hooks_.redo(key);
}

void BucketController::rename(const QString& key, const QString& t) {
  if (hooks_.rename) hooks_.rename(key, t);
}

std::optional<QStringList> BucketController::ReadLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  // Stateless makes a sequence cut off at the end of the file an error; a stateful decoder would
  // hold it back for the next call.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) return std::nullopt;
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype at = 0; at < text.size(); ++at) {
    const QChar ch = text[at];
    if (ch != u'\n' && ch != u'\r') continue;
    lines.append(text.mid(start, at - start));
    // Steps over the second half of "\r\n", which would otherwise add an empty line. "a\r\nb\n"
    // gives "a" and "b": start ends at 5, the text's size, so nothing is appended after the loop.
    if (ch == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n') ++at;
    start = at + 1;
  }
  if (start < text.size()) lines.append(text.mid(start));
  return lines;
}

bool BucketController::readImport(const QString& path, QStringList& lines) {
  const QFileInfo info(path);
  // The comparison is case-sensitive: "codes.TXT" is refused.
  if (info.suffix() != u"txt" || !info.fileName().endsWith(u".txt")) {
    emit message(kOnlyText);
    return false;
  }
  std::optional<QStringList> read = ReadLines(path);
  if (!read) {
    emit message(QStringLiteral("无法读取文件：") + info.fileName());
    return false;
  }
  lines = std::move(*read);
  return true;
}

void BucketController::openFile(const QString& path) {
  QStringList lines;
  if (!readImport(path, lines)) return;
  const QFileInfo info(path);
  // completeBaseName() drops only the last extension: "a.b.txt" is captioned "a.b".
  open(bid(), info.fileName(), lines, info.completeBaseName());
}

void BucketController::openMultipleFile(const QStringList& paths) {
  for (const QString& path : paths) {
    QStringList lines;
    if (!readImport(path, lines)) continue;
    const QFileInfo info(path);
    // The empty key gives each file its own basket, where bid() would stack them in the selected
    // one.
    open(QString(), info.fileName(), lines, info.completeBaseName());
  }
}

void BucketController::pasteCode(const QString& text) {
  if (text.isEmpty()) {
    emit message(QStringLiteral("号码为空"));
    return;
  }
  open(bid(), QStringLiteral("tmp.txt"), text.split(u'\n'), QString());
}

void BucketController::open(const QString& key, const QString& name, const QStringList& lines,
                            const QString& caption) {
  FileCode fi;
  fi.f = name;
  fi.c = lines;
  Params body = Params::empty(QStringLiteral("o"));
  body.p = Json::object({{"fi", fi.toMap()}});
  session().FilterOpenCode(
      game_, wire::ToQ(body.toJson()), this,
      [this, key, caption](Outcome<RpcResult> reply) {
        if (!reply.ok()) {
          emit message(BaseModel::FailedRequestText());
          return;
        }
        if (reply.value().error) {
          emit message(reply.value().error->message);
          return;
        }
        FilterResult result;
        try {
          result = FilterResult::fromMap(reply.value().result.value_or(Json()));
        } catch (const std::exception&) {
          emit message(BaseModel::FailedRequestText());
          return;
        }
        // Lines without a ticket (blank, comments) add nothing: no step of an empty set.
        if (result.no == 0) {
          emit message(QStringLiteral("无有效%1号码").arg(DisplayName(game_)));
          return;
        }
        // The key was captured when the request was sent, so selecting another basket meanwhile
        // does not redirect the step.
        add(key, result.key, result.no, caption);
      });
}

}  // namespace kelto::app::filter
