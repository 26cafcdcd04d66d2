/*
 * Holds the busy flag and the error state for the models built on it, and emits a signal only on a
 * real change, so repeated calls stay silent.
 */
#include "models/base_model.h"

namespace kelto::app {

QString BaseModel::FailedRequestText() { return QStringLiteral("数据获取失败,\n请稍后再重试!"); }

BaseModel::BaseModel(QObject* parent) : QObject(parent) {}

void BaseModel::setBusy(bool busy) {
  if (busy_ == busy) return;
  busy_ = busy;
  emit busyChanged();
}

void BaseModel::setError(const QString& text) {
  if (error_ && error_text_ == text) return;
  error_ = true;
  error_text_ = text;
  emit errorChanged();
}

void BaseModel::clearError() {
  if (!error_) return;
  error_ = false;
  error_text_.clear();
  emit errorChanged();
}

}  // namespace kelto::app
