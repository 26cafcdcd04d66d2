/*
 * Sends a list of files to the server to be cut into pieces and keeps the paths of the pieces
 * written. run() checks the input, fills q_ and returns while the request is under way; the reply
 * handler updates the lists and panels. Each way out of run() ends in finished(), with busy
 * already off.
 */
#include "models/codetools/code_split_model.h"

#include "lib/error.h"
#include "services/session.h"
#include "wire/wire.h"

namespace kelto::app {

std::string CodeSplitSet::toJson() const {
  Json files = Json::array();
  for (const QString& f : a) files.push_back(wire::ToStd(f));
  return DumpJson(Json::object({{"a", files}, {"p", wire::ToStd(p)}, {"l", l}}));
}

CodeSplitModel::CodeSplitModel(QObject* parent) : CodeToolModel(parent) {}

void CodeSplitModel::setExpandA(bool on) {
  if (expand_a_ == on) return;
  expand_a_ = on;
  emit expandChanged();
}

void CodeSplitModel::setExpandB(bool on) {
  if (expand_b_ == on) return;
  expand_b_ = on;
  emit expandChanged();
}

void CodeSplitModel::init() {
  setPathName(QStringLiteral("号码拆分"));
  file_a_.clear();
  file_b_.clear();
  q_ = CodeSplitSet{};
  emit filesChanged();
}

void CodeSplitModel::addFileA(const QStringList& paths) {
  if (paths.isEmpty()) return;
  file_a_.append(paths);
  setExpandA(true);
  emit filesChanged();
}

void CodeSplitModel::removeA(int index) {
  if (index < 0 || index >= file_a_.size()) return;
  file_a_.removeAt(index);
  emit filesChanged();
}

void CodeSplitModel::removeB(int index) {
  if (index < 0 || index >= file_b_.size()) return;
  file_b_.removeAt(index);
  emit filesChanged();
}

void CodeSplitModel::clearA() {
  file_a_.clear();
  emit filesChanged();
}

void CodeSplitModel::clearB() {
  file_b_.clear();
  emit filesChanged();
}

void CodeSplitModel::run(const QString& lines) {
  if (file_a_.isEmpty()) {
    emit message(QStringLiteral("请导入要拆分文件"));
    emit finished(false);
    return;
  }
  bool ok = false;
  // The text "abc", an empty text and a number too large for qint64 all fail to convert and give
  // 100, while "0" and "-5" convert and are refused below.
  qint64 count = lines.trimmed().toLongLong(&ok);
  if (!ok) count = 100;
  if (count <= 0) {
    emit message(QStringLiteral("请输入有效拆分行数"));
    emit finished(false);
    return;
  }
  q_.l = count;
  q_.a = file_a_;
  try {
    // The folder is made before busy goes on, so a failure here can return without clearing it.
    q_.p = path();
  } catch (const Error& e) {
    emit message(QString::fromUtf8(e.what()));
    emit finished(false);
    return;
  }
  setBusy(true);
  session().queryCodeSplit(wire::ToQ(q_.toJson()), this, [this](Outcome<CodeSplitSetResult> reply) {
    if (!reply.ok()) {
      failRequest();
      emit finished(false);
      return;
    }
    const CodeSplitSetResult& r = reply.value();
    const bool success = r.e.isEmpty();
    if (success) {
      QStringList written(r.f.begin(), r.f.end());
      // The new pieces go in front: after two runs of three pieces each, indices 0 to 2 belong to
      // the second run.
      file_b_ = written + file_b_;
      setExpandA(false);
      setExpandB(true);
      emit filesChanged();
    } else {
      emit message(r.e);
    }
    setBusy(false);
    emit finished(success);
  });
}

}  // namespace kelto::app
