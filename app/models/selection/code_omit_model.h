#pragma once

#include <QtQml/qqmlregistration.h>

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

#include "models/base_model.h"
#include "wire/game_id.h"

namespace kelto::app {

class Session;

// The omission and hot values of one game's pads: per omission key one value per number of
// the zone (or digit of the position) for the chosen issue (0 before one is chosen: the
// latest state), with the two display switches (omission on, hot off at the start). Applies
// only the replies of its latest request. Base of the selection models. GUI thread only.
class CodeOmitModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("the base of the selection models")
  Q_PROPERTY(int game READ gameIndex NOTIFY gameChanged)
  Q_PROPERTY(qint64 issue READ issue NOTIFY issueChanged)
  Q_PROPERTY(bool showOmit READ showOmit NOTIFY showChanged)
  Q_PROPERTY(bool showHot READ showHot NOTIFY showChanged)
  Q_PROPERTY(QStringList omitKeys READ omitKeys NOTIFY gameChanged)
  // Bumped whenever new values arrive, so that bindings over omitValues() refresh.
  Q_PROPERTY(int valuesVersion READ valuesVersion NOTIFY valuesChanged)

 public:
  static constexpr int kHotWindow = 100;

  // The published client when `session` is null.
  explicit CodeOmitModel(QObject* parent = nullptr, Session* session = nullptr);

  ID game() const { return game_; }
  int gameIndex() const { return Index(game_); }
  qint64 issue() const { return issue_; }
  bool showOmit() const { return show_omit_; }
  bool showHot() const { return show_hot_; }
  const QStringList& omitKeys() const { return keys_; }
  int valuesVersion() const { return version_; }

  // The values of a key; empty while none arrived. The pads read only the shown kinds.
  Q_INVOKABLE QVariantList omitValues(const QString& key) const;
  Q_INVOKABLE QVariantList hotValues(const QString& key) const;

  // "数据获取失败,\n请稍后再重试!": what message() says when the server cannot be reached.
  static QString FetchFailedText();

  // With keys: updateHotOmit; without: nothing. `done` runs when the load has ended.
  void refresh(std::function<void()> done = {});
  // Loads the omission values of the chosen issue, then (after a success) its hot values;
  // listeners are notified only when both arrived. Failures go to message(). `done` runs
  // when the load has ended.
  void updateHotOmit(std::function<void()> done = {});
  // A negative issue (none chosen) does nothing; otherwise takes it and loads its values.
  Q_INVOKABLE void onChangeIssue(qint64 issue);
  Q_INVOKABLE void changeShowOmit();
  Q_INVOKABLE void changeShowHot();

 signals:
  void gameChanged();
  void issueChanged();
  void showChanged();
  void valuesChanged();
  // A text the user must read (server errors, refusals).
  void message(const QString& text);

 protected:
  void setOmitSetup(ID game, QStringList keys);
  Session& session();

 private:
  Session* session_ = nullptr;
  ID game_ = ID::IdEmpty;
  QStringList keys_;
  qint64 issue_ = 0;
  bool show_omit_ = true;
  bool show_hot_ = false;
  QHash<QString, QVariantList> omits_;
  QHash<QString, QVariantList> hots_;
  int version_ = 0;
  int request_ = 0;  // the latest refresh; replies of older ones are dropped
};

}  // namespace kelto::app
