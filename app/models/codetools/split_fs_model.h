#pragma once

#include <QtQml/qqmlregistration.h>

#include <QVariantList>
#include <string>
#include <vector>

#include "lib/json.h"
#include "models/base_model.h"

namespace kelto::app {

class Session;

// Body of /v1/tools/code/split/fs: {"n" rounds, "f" {"c": [ticket]}, "i" game}.
struct SplitFsQuery {
  qint64 n = 1;
  QString code;
  int i = 0;

  Json toMap() const;
  std::string toJson() const;
};

// Body of /v1/tools/code/split/fs/dlt: {"n" "6~3" or "8~3", "f" {"c": [ticket]}, "i" game}.
struct SplitFsDltQuery {
  QString n = QStringLiteral("6~3");
  QString code;
  int i = 0;

  Json toMap() const;
  std::string toJson() const;
};

// One ticket of a split: its text "c" and bet count "i" (a number or decimal text; anything
// else counts as 0).
struct SplitFsItem {
  QString c;
  qint64 i = 0;

  static SplitFsItem fromMap(const Json& map);
};

// The result {"v": [{c, i}, …]}; throws kelto::Error when "v" is no list.
std::vector<SplitFsItem> SplitFsResultFromMap(const Json& map);

// The compound split pages: a pool ticket cut at its widest matches ("拆分 n 场", games 7, 8,
// 17, 18) or a 5+2 ticket cut into every 6+3 or 8+3 compound it holds (`lotto`). Nothing is
// kept between visits. The button stays usable while a split runs; each successful reply
// replaces the results, and busy lasts until the last request has been answered. GUI thread only.
class SplitFsModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(int game READ game WRITE setGame NOTIFY changed)
  Q_PROPERTY(bool lotto READ lotto WRITE setLotto NOTIFY changed)
  Q_PROPERTY(QString code READ code NOTIFY changed)
  Q_PROPERTY(int splitCount READ splitCount WRITE setSplitCount NOTIFY changed)
  Q_PROPERTY(QString splitMode READ splitMode WRITE setSplitMode NOTIFY changed)
  // {c, i} per ticket of the last successful split, in reply order.
  Q_PROPERTY(QVariantList results READ results NOTIFY resultsChanged)
  Q_PROPERTY(int count READ count NOTIFY resultsChanged)
  // The sum of the bet counts, as decimal text.
  Q_PROPERTY(QString total READ total NOTIFY resultsChanged)
  // The tip's parts: "拆分 <n> 场后 ，" or "拆分 6+3 复式后 ，".
  Q_PROPERTY(QString tipHead READ tipHead NOTIFY resultsChanged)
  // A 5+2 split: "共 N 个小复式 T 注（原复式 O 注，每注重复 R 次）", since every bet of the
  // original lies in R of the small compounds; empty otherwise and without results.
  Q_PROPERTY(QString overlap READ overlap NOTIFY resultsChanged)

 public:
  explicit SplitFsModel(QObject* parent = nullptr);

  int game() const { return game_; }
  void setGame(int game);
  bool lotto() const { return lotto_; }
  void setLotto(bool on);
  const QString& code() const { return code_; }
  int splitCount() const { return split_count_; }
  void setSplitCount(int n);
  const QString& splitMode() const { return split_mode_; }
  void setSplitMode(const QString& mode);
  QVariantList results() const;
  int count() const { return static_cast<int>(results_.size()); }
  QString total() const;
  QString tipHead() const;
  QString overlap() const;
  void setSession(Session* session) { session_ = session; }

  // The request body of the current ticket and parameter.
  std::string requestJson() const;

  // The ticket field's listener: takes the text and empties the results.
  Q_INVOKABLE void onChangeCode(const QString& text);
  Q_INVOKABLE void query();
  // The tickets joined with "\n"; "" after the message "空白号码，无法复制!" when there are none.
  Q_INVOKABLE QString copyText();

 signals:
  void changed();
  void resultsChanged();
  void message(const QString& text);

 private:
  void clearResults();

  int game_ = 0;
  bool lotto_ = false;
  QString code_;
  int split_count_ = 1;
  QString split_mode_ = QStringLiteral("6~3");
  std::vector<SplitFsItem> results_;
  Session* session_ = nullptr;
  int in_flight_ = 0;
};

}  // namespace kelto::app
