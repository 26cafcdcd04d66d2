#pragma once

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <map>
#include <vector>

#include "models/base_model.h"
#include "models/shell/file_output.h"
#include "services/device_data.h"
#include "wire/game_id.h"
#include "services/outcome.h"
#include "services/storage.h"

namespace kelto::app {

// The program-wide settings, kept in box "001": the games switched on (also read by the
// server's synchronisation), the user name, the ball colours, the chosen issues, the options
// of how saved code files are named (applied by `files()`), the tours and the device frame.
// One instance, made in main() and initialised after ThemeModel; GUI thread only. Every change
// is written to the box at once, not awaited.
class SettingsModel : public BaseModel {
  Q_OBJECT
  Q_PROPERTY(QString user READ user WRITE setUser NOTIFY changed)
  Q_PROPERTY(QVariantList active READ activeList NOTIFY changed)
  Q_PROPERTY(QVariantList selectable READ selectableList CONSTANT)
  Q_PROPERTY(bool saveFileContent READ saveFileContent NOTIFY changed)
  Q_PROPERTY(bool addFileCount READ addFileCount NOTIFY changed)
  Q_PROPERTY(bool addUserName READ addUserName NOTIFY changed)
  Q_PROPERTY(bool addIssue READ addIssue NOTIFY changed)
  Q_PROPERTY(bool addLotName READ addLotName NOTIFY changed)
  Q_PROPERTY(bool addTime READ addTime NOTIFY changed)
  Q_PROPERTY(bool showSaveFileDlg READ showSaveFileDlg NOTIFY changed)
  Q_PROPERTY(int deviceFrame READ deviceFrame NOTIFY changed)
  Q_PROPERTY(bool showAds READ showAds NOTIFY changed)
  Q_PROPERTY(QVariantMap tour READ tourMap NOTIFY changed)
  Q_PROPERTY(QString lastSaveFolder MEMBER last_save_folder_ NOTIFY lastSaveFolderChanged)
  // The folder where the tools save their files (path.external.files).
  Q_PROPERTY(QString filesDirectory READ filesDirectory CONSTANT)
  // Bumped on every notification: bindings over the invokable getters read it to refresh.
  Q_PROPERTY(int revision READ revision NOTIFY changed)

 public:
  static constexpr const char* kDefaultUser = "Orvelle";
  using Clock = std::function<QDateTime()>;

  // The games the settings page offers, in their order.
  static const std::vector<ID>& Selectable();
  // The built-in colours of a game's ball kinds.
  static const std::vector<QRgb>& DefaultBallColors(ID game);
  // The built-in colours that the dark theme shows instead, where they differ (0: the same):
  // the dark blues of 3D read badly on the dark card.
  static const std::vector<QRgb>& DarkBallColors(ID game);

  SettingsModel(Storage& storage, const DeviceData& device, QObject* parent = nullptr);

  // Reads every member from the box, then notifies. A stored value that does not decode
  // ("lot.active" not a JSON object of truth values, "c_b" not a map of integers, a value of
  // another kind) gives its default and is logged; the stored text stays until the setting is
  // changed. Only a failed read of the box fails.
  void init(Callback<Unit> done);

  // The time source of file names and issues (tests).
  void setClock(Clock clock) { clock_ = std::move(clock); }
  const Box& box() const { return box_; }

  QString user() const;
  void setUser(const QString& name);
  std::vector<ID> active() const;
  bool isActive(ID game) const;
  void onChangeChecked(ID game, bool on);

  bool saveFileContent() const { return save_file_content_; }
  bool addFileCount() const { return add_file_count_; }
  bool addUserName() const { return add_user_name_; }
  bool addIssue() const { return add_issue_; }
  bool addLotName() const { return add_lot_name_; }
  bool addTime() const { return add_time_; }
  bool showSaveFileDlg() const { return show_save_file_dlg_; }
  int deviceFrame() const { return device_frame_; }
  bool showAds() const { return show_ads_; }
  int revision() const { return revision_; }
  QString filesDirectory() const { return device_.filesDirectory(); }

  QColor getBallColor(ID game, int n) const;
  // The colour a ball or a coloured figure shows: the ball colour; when `dark` is set, a
  // built-in one in its dark-theme form, and any one made light enough to read on the dark
  // card (ReadableOnDark).
  QColor getShownBallColor(ID game, int n, bool dark) const;
  // The card of the dark theme, the lightest surface that coloured figures stand on there.
  static constexpr QRgb kDarkCard = 0xFF424242;
  // `colour` mixed with as little white as gives a contrast of 4.5:1 on kDarkCard; unchanged
  // when it has that already.
  static QRgb ReadableOnDark(QRgb colour);
  void putBallColor(ID game, int n, const QColor& color);
  Q_INVOKABLE void resetBallColor();

  QString curIssue(ID game) const;
  void changeIssue(ID game, const QString& issue);

  // The naming of saved files and the output folders, over these settings.
  const FileOutput& files() const { return files_; }
  // The time of file names and issues: the clock's.
  QDateTime now() const { return clock_(); }

  void changeSaveFileContent(bool on);
  void changeAddFileCount(bool on);
  void changeAddUserName(bool on);
  void changeAddIssue(bool on);
  void changeAddLotName(bool on);
  void changeAddTime(bool on);
  void changeShowSaveFileDlg(bool on);
  Q_INVOKABLE void changeDeviceFrame();
  Q_INVOKABLE void putTip();

  // The remembered open state of an expandable card (box key "expanded_" + key).
  Q_INVOKABLE bool expanded(const QString& key) const;
  Q_INVOKABLE void setExpanded(const QString& key, bool on);

  // QML forms: games as their wire index, colours as colours; errors become script errors.
  QVariantList activeList() const;
  QVariantList selectableList() const;
  QVariantMap tourMap() const;
  Q_INVOKABLE bool isActiveGame(int game) const;
  Q_INVOKABLE void changeChecked(int game, bool on);
  Q_INVOKABLE QColor ballColor(int game, int n) const;
  Q_INVOKABLE QColor shownBallColor(int game, int n, bool dark) const;
  Q_INVOKABLE void setBallColor(int game, int n, const QColor& color);
  Q_INVOKABLE QString issueOf(int game) const;
  Q_INVOKABLE void setIssue(int game, const QString& issue);
  // Forwards to files(); a file-system failure becomes a script error.
  Q_INVOKABLE QString fileName(int game, qint64 count, const QString& text,
                               const QString& ext = QStringLiteral(".txt"), qint64 issue = 0) const;
  Q_INVOKABLE QString filterPathName(int game, qint64 count, const QString& text,
                                     qint64 issue = 0) const;
  Q_INVOKABLE QString writeFile(const QString& name, const QString& text) const;
  // FileOutput::chartFileName; empty (with a script error) when the folders cannot be made.
  Q_INVOKABLE QString chartFileName(int game, const QString& name) const;
  Q_INVOKABLE void changeFileOption(const QString& key, bool on);
  // The filter workbench reads these once per use, without following their changes.
  Q_INVOKABLE bool checkFilterSaveFileDlg() const { return show_save_file_dlg_; }
  Q_INVOKABLE bool checkFilterFileContent() const { return save_file_content_; }

 signals:
  void changed();
  void lastSaveFolderChanged();

 private:
  void notify();
  // The stored value as the kind its reader expects; another kind is logged, reads absent.
  bool readBool(const char* key, bool fallback) const;
  void setOption(bool& member, const char* key, bool on);
  ID gameArg(int game) const;

  Box box_;
  const DeviceData& device_;
  Clock clock_ = [] { return QDateTime::currentDateTime(); };
  std::map<QString, bool> lot_active_;
  std::optional<QString> user_;
  bool save_file_content_ = true;
  bool add_file_count_ = true;
  bool add_user_name_ = true;
  bool add_issue_ = true;
  bool add_lot_name_ = true;
  bool add_time_ = true;
  bool show_save_file_dlg_ = false;
  std::map<QString, qint64> ball_colors_;
  std::map<QString, QColor> colors_;
  std::map<QString, bool> tour_;
  int device_frame_ = 0;
  bool show_ads_ = false;
  QString last_save_folder_;
  int revision_ = 0;
  FileOutput files_{*this, device_};
};


}  // namespace kelto::app
