/*
 * Loads two sets of numbers per key, omission values and then hot values, and keeps them for the
 * pads to read. Each load takes a new request number, and a reply carrying an older number is
 * ignored. Both requests of a load share one body, and the second is sent from the success branch
 * of the first. Views are told of new values after the second success, when both sets belong to
 * the same issue.
 */
#include "models/selection/code_omit_model.h"

#include "lib/json.h"
#include "services/qml_singletons.h"
#include "services/session.h"
#include "wire/code_omit_args.h"
#include "wire/wire.h"

namespace kelto::app {
namespace {

QHash<QString, QVariantList> Values(const CodeOmitResult& result) {
  QHash<QString, QVariantList> out;
  for (const auto& [key, list] : result.values) {
    QVariantList values;
    values.reserve(static_cast<qsizetype>(list.size()));
    for (qint64 v : list) values.append(v);
    out.insert(key, values);
  }
  return out;
}

}  // namespace

CodeOmitModel::CodeOmitModel(QObject* parent, Session* session)
    : BaseModel(parent), session_(session) {}

Session& CodeOmitModel::session() { return SessionOrPublished(session_); }

void CodeOmitModel::setOmitSetup(ID game, QStringList keys) {
  game_ = game;
  keys_ = std::move(keys);
  emit gameChanged();
}

QVariantList CodeOmitModel::omitValues(const QString& key) const { return omits_.value(key); }
QVariantList CodeOmitModel::hotValues(const QString& key) const { return hots_.value(key); }

QString CodeOmitModel::FetchFailedText() {
  return QStringLiteral("数据获取失败,\n请稍后再重试!");
}

void CodeOmitModel::refresh(std::function<void()> done) {
  if (keys_.isEmpty()) {
    if (done) done();
    return;
  }
  updateHotOmit(std::move(done));
}

void CodeOmitModel::updateHotOmit(std::function<void()> done) {
  // With loads 1 and 2 under way, request_ is 2, so a late reply to load 1 fails the comparison
  // and changes nothing.
  const int request = ++request_;
  const qint64 issue = issue_;
  CodeOmitArgs args{std::vector<QString>(keys_.begin(), keys_.end()), issue, kHotWindow};
  const QString body = QString::fromStdString(args.toJson());
  // A transport failure ends the load with the fetch failure text; an error envelope names
  // the issue. A hot failure keeps the new omission values without notifying.
  session().queryCodeOmit(
      game_, body, this, [this, request, issue, body, done](Outcome<CodeOmitResult> omit) {
        if (request != request_) return;
        if (!omit.ok()) {
          emit message(FetchFailedText());
        } else if (!omit.value().message.isEmpty()) {
          emit message(QString::number(issue) + QStringLiteral(" 期遗漏数据为空"));
        } else {
          omits_ = Values(omit.value());
          session().queryCodeHot(
              game_, body, this, [this, request, issue, done](Outcome<CodeOmitResult> hot) {
                // Checked again because another load may have started between the two replies.
                if (request != request_) return;
                if (!hot.ok()) {
                  emit message(FetchFailedText());
                } else if (!hot.value().message.isEmpty()) {
                  emit message(QString::number(issue) + QStringLiteral(" 期冷热数据为空"));
                } else {
                  hots_ = Values(hot.value());
                  // Raised before the signal, so that handlers of valuesChanged() already read the
                  // new number.
                  ++version_;
                  emit valuesChanged();
                }
                if (done) done();
              });
          // The inner callback now owns the call of done; falling through would run it twice.
          return;
        }
        if (done) done();
      });
}

void CodeOmitModel::onChangeIssue(qint64 issue) {
  if (issue < 0) return;
  if (issue != issue_) {
    issue_ = issue;
    emit issueChanged();
  }
  // Runs for an unchanged issue too, which makes choosing the same issue again a reload without
  // issueChanged().
  updateHotOmit();
}

void CodeOmitModel::changeShowOmit() {
  show_omit_ = !show_omit_;
  emit showChanged();
}

void CodeOmitModel::changeShowHot() {
  show_hot_ = !show_hot_;
  emit showChanged();
}

}  // namespace kelto::app
