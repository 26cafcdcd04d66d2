#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "models/filter/bucket_records.h"
#include "wire/game_id.h"
#include "wire/filter_records.h"

namespace kelto::app {

class Session;

namespace filter {

// The link through which a host page reaches its code basket. The host creates it, sets its
// game (`lot`) and issue (`issue`, 0 when none) and shows `message` (the panel's errors); the
// basket panel's model installs the eight basket operations when the panel is first shown.
// Until then they do nothing and answer empty. The three imports read files or a text, store
// them as a code set (POST /v1/tools/filter/{id}/open) and record it as a basket step. A run's
// reply carries the first page of the new set: the host offers it here, and the basket's viewer
// shows it without asking for it. Lives as long as its host; GUI thread only.
class BucketController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int lot READ lot WRITE setLot NOTIFY lotChanged)
  Q_PROPERTY(qint64 issue READ issue WRITE setIssue NOTIFY issueChanged)

 public:
  // What BucketModel::init installs.
  struct Hooks {
    std::function<void()> query;
    std::function<void(const QString& key, const QString& id, qint64 no, const QString& t)> add;
    std::function<QString()> bid;
    std::function<std::optional<Value>()> current;
    std::function<QString()> caption;
    std::function<void(const QString& key)> undo;
    std::function<void(const QString& key)> redo;
    std::function<void(const QString& key, const QString& t)> rename;
  };

  explicit BucketController(QObject* parent = nullptr);

  void install(Hooks hooks) { hooks_ = std::move(hooks); }
  // The client for the imports; the published one when none is set.
  void setSession(Session* session) { session_ = session; }

  int lot() const { return Index(game_); }
  void setLot(int lot);
  ID game() const { return game_; }
  qint64 issue() const { return issue_; }
  void setIssue(qint64 issue);

  Q_INVOKABLE void query();
  // Records a step; an empty basket key creates a basket.
  Q_INVOKABLE void add(const QString& key, const QString& id, qint64 no, const QString& t);
  // The selected basket's key, empty when none.
  Q_INVOKABLE QString bid() const;
  // The selected basket's current step.
  std::optional<Value> current() const;
  // The selected basket's caption ("未命名" when empty).
  Q_INVOKABLE QString caption() const;
  Q_INVOKABLE void undo(const QString& key);
  Q_INVOKABLE void redo(const QString& key);
  Q_INVOKABLE void rename(const QString& key, const QString& t);

  // The first codes of the stored set `key` (of `total`), as a run's reply carried them; the
  // last offer replaces any earlier one.
  void offerFirstPage(const QString& key, qint64 total, QStringList codes);
  // The offered page of `key` when it holds the first `count` codes of the set (or all of
  // them), null otherwise; with `total` the set's size.
  const QStringList* firstPage(const QString& key, int count, qint64& total) const;

  // One ".txt" file (UTF-8) as a step of the selected basket (a new one when none), captioned
  // with the file's name without extension.
  Q_INVOKABLE void openFile(const QString& path);
  // Each ".txt" file as a new basket, all sent at once; the others are named in a message.
  Q_INVOKABLE void openMultipleFile(const QStringList& paths);
  // The text, cut at line feeds, as a step of the selected basket without caption.
  Q_INVOKABLE void pasteCode(const QString& text);

  // Reads a ".txt" file as UTF-8 and cuts it at "\n", "\r\n" or "\r" (a final line end makes
  // no extra line). Empty when it cannot be read or is not valid UTF-8.
  static std::optional<QStringList> ReadLines(const QString& path);

 signals:
  // A message for the host page to show.
  void message(const QString& text);
  void lotChanged();
  void issueChanged();

 private:
  // Stores `lines` as a code set named `name`; on success records it in basket `key`. Lines
  // that hold no ticket record nothing and say "无有效<game>号码".
  void open(const QString& key, const QString& name, const QStringList& lines,
            const QString& caption);
  // False, with the message, for a file that is not ".txt" or cannot be read.
  bool readImport(const QString& path, QStringList& lines);
  Session& session();

  struct FirstPage {
    QString key;
    qint64 total = 0;
    QStringList codes;
  };

  Hooks hooks_;
  std::optional<FirstPage> first_page_;
  Session* session_ = nullptr;
  ID game_ = ID::IdEmpty;
  qint64 issue_ = 0;
};

}  // namespace filter
}  // namespace kelto::app
