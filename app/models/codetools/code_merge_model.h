#pragma once

#include <QtQml/qqmlregistration.h>

#include <QStringList>
#include <QVariantList>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lib/json.h"
#include "models/codetools/code_tool_model.h"
#include "models/shell/file_code_list_model.h"

namespace kelto::app {

class Box;

// The result of /v1/tools/merge and /v1/tools/permutation, also its stored form: "c" the
// tickets in the server's order, "s" a compound's bet count (a decimal key) → how many result
// tickets have it (empty for the expansion).
struct CodeMergeResult {
  QStringList c;
  std::map<qint64, qint64> s;

  // Throws kelto::Error on a malformed map (a key of "s" that is no integer included).
  static CodeMergeResult fromMap(const Json& map);
  Json toMap() const;
};

// The merge ("merge") and expansion ("permutation") tools of one game: the code sources, the
// last server result and its lines as shown and edited. The sources and the server's result
// (not the edits) are kept in the box user.code_merge_<game>_<kind>, read by init() and written
// when the model goes (after a completed read only, so an early close never empties the
// box). GUI thread only.
class CodeMergeModel : public CodeToolModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY changed)
  Q_PROPERTY(int game READ game WRITE setGame NOTIFY changed)
  // The game's display name: the key of the format help.
  Q_PROPERTY(QString character READ character NOTIFY changed)
  Q_PROPERTY(kelto::app::FileCodeListModel* files READ files CONSTANT)
  Q_PROPERTY(QStringList bCodes READ bCodes NOTIFY resultChanged)
  Q_PROPERTY(int count READ count NOTIFY resultChanged)
  // {label: "<n> 注复式", count} per bet count, largest first.
  Q_PROPERTY(QVariantList sizeBars READ sizeBars NOTIFY resultChanged)
  Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)

 public:
  explicit CodeMergeModel(QObject* parent = nullptr);
  ~CodeMergeModel() override;

  const QString& kind() const { return kind_; }
  void setKind(const QString& kind);
  int game() const { return game_; }
  void setGame(int game);
  QString character() const;
  FileCodeListModel* files() { return &files_; }
  const QStringList& bCodes() const { return b_codes_; }
  int count() const { return static_cast<int>(b_codes_.size()); }
  const QVariantList& sizeBars() const { return size_bars_; }
  const CodeMergeResult& result() const { return result_; }
  bool loaded() const { return loaded_; }

  // The box's name: code_merge_<game>_<kind>.
  QString boxName() const;
  // The request body {"c": sources, "i": game}.
  std::string requestJson() const;

  Q_INVOKABLE void init();
  Q_INVOKABLE void run();
  Q_INVOKABLE void deleteBCode(int index);
  Q_INVOKABLE void editBCode(int index, const QString& text);
  // The lines as shown, joined with "\n" and no final line break.
  Q_INVOKABLE QString resultText() const;
  // The save dialog's default name (newFilterFileName with the line count).
  Q_INVOKABLE QString defaultFileName();
  // Saves the lines as shown; the path written, or "" after a message saying why not.
  Q_INVOKABLE QString save(const QString& name);
  // Writes the sources and the server's result into the box (what closing the page does).
  void store();

 signals:
  void changed();
  void resultChanged();
  void loadedChanged();

 private:
  void update();

  QString kind_ = QStringLiteral("merge");
  int game_ = 0;
  FileCodeListModel files_;
  CodeMergeResult result_;
  QStringList b_codes_;
  QVariantList size_bars_;
  std::unique_ptr<Box> box_;
  bool loaded_ = false;
};

}  // namespace kelto::app
