#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

namespace kelto::app {

class Session;

namespace hl {

// Runs its update once for all the inputs changed in one turn of the event loop, and only after
// the QML object that owns it is complete (then at once).
class CoalescedUpdate {
 public:
  CoalescedUpdate(QObject* owner, std::function<void()> update)
      : owner_(owner), update_(std::move(update)) {}
  void complete();
  void request();

 private:
  QObject* owner_;
  std::function<void()> update_;
  bool completed_ = false;
  bool pending_ = false;
};

// The omission and hot row of one key of a game over the latest draws: the ranked bars of
// "遗漏", "冷号" and "热号" (each a list of {text, count, value} maps, value the bar's length as a
// fraction of its track). Both lists are asked at once when completed and again when the
// game, key or window change; each applies only the reply of its latest request. A failed
// reply sets `failed` and keeps what was shown. GUI thread only.
class HotOmitRowModel : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(int game READ game WRITE setGame NOTIFY inputChanged)
  Q_PROPERTY(QString key READ key WRITE setKey NOTIFY inputChanged)
  Q_PROPERTY(int window READ window WRITE setWindow NOTIFY inputChanged)
  // Labels: 0 the index as a digit, 1 the index + 1 in two digits.
  Q_PROPERTY(int labels READ labels WRITE setLabels NOTIFY inputChanged)
  Q_PROPERTY(QVariantList omitBars READ omitBars NOTIFY omitChanged)
  Q_PROPERTY(QVariantList coldBars READ coldBars NOTIFY hotChanged)
  Q_PROPERTY(QVariantList hotBars READ hotBars NOTIFY hotChanged)
  Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)

 public:
  explicit HotOmitRowModel(QObject* parent = nullptr);
  void setSession(Session* session) { session_ = session; }

  int game() const { return game_; }
  void setGame(int game);
  QString key() const { return key_; }
  void setKey(const QString& key);
  int window() const { return window_; }
  void setWindow(int window);
  int labels() const { return labels_; }
  void setLabels(int labels);
  QVariantList omitBars() const { return omit_bars_; }
  QVariantList coldBars() const { return cold_bars_; }
  QVariantList hotBars() const { return hot_bars_; }
  bool failed() const { return failed_; }

  void classBegin() override {}
  void componentComplete() override;
  // Asks both lists again.
  Q_INVOKABLE void update();

  // The bars of a ranked list (pure; tests).
  static QVariantList OmitBars(const std::vector<qint64>& values, int labels);
  static QVariantList HotBars(const std::vector<qint64>& values, int labels);
  static QVariantList ColdBars(const std::vector<qint64>& values, int labels);

 signals:
  void inputChanged();
  void omitChanged();
  void hotChanged();
  void failedChanged();

 private:
  void changed();
  void setFailed(bool failed);

  Session* session_ = nullptr;
  int game_ = 0;
  QString key_;
  int window_ = 100;
  int labels_ = 0;
  QVariantList omit_bars_, cold_bars_, hot_bars_;
  bool failed_ = false;
  CoalescedUpdate updates_{this, [this] { update(); }};
  int omit_request_ = 0;
  int hot_request_ = 0;
};

// The values of one chart function over the latest draws, for a sparkline: asked when completed
// and again when the game, key or limit change (not for an equal value); only the reply of the
// latest request is applied. Starts as the single value 0; an error reply keeps the values.
class SparklineModel : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(int game READ game WRITE setGame NOTIFY inputChanged)
  Q_PROPERTY(QString funcKey READ funcKey WRITE setFuncKey NOTIFY inputChanged)
  Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY inputChanged)
  Q_PROPERTY(QVariantList values READ values NOTIFY valuesChanged)
  Q_PROPERTY(int requests READ requests NOTIFY inputChanged)

 public:
  explicit SparklineModel(QObject* parent = nullptr);
  void setSession(Session* session) { session_ = session; }

  int game() const { return game_; }
  void setGame(int game);
  QString funcKey() const { return func_key_; }
  void setFuncKey(const QString& key);
  int limit() const { return limit_; }
  void setLimit(int limit);
  QVariantList values() const { return values_; }
  int requests() const { return requests_; }

  void classBegin() override {}
  void componentComplete() override;

 signals:
  void inputChanged();
  void valuesChanged();

 private:
  void changed();
  void update();

  Session* session_ = nullptr;
  int game_ = 0;
  QString func_key_;
  int limit_ = 100;
  QVariantList values_{0.0};
  CoalescedUpdate updates_{this, [this] { update(); }};
  int request_ = 0;
  int requests_ = 0;
};

}  // namespace hl
}  // namespace kelto::app
