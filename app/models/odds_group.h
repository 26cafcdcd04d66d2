#pragma once

#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <optional>
#include <utility>
#include <vector>

// The pick state of one odds button group (one match, one play), shared by the single-match,
// competitive-football and filter screens: restoring flags from a pick text, the pick text and
// odds list of a click, undoing a refused change, and the rank colours of the odds.
namespace kelto::app {

// What a group kind fixes: play code, labels and pick codes in button order, the value a button
// passes back, the rank palette and the button widths.
struct OddsMember {
  QString kind;  // "SF", "SPF", "JQS", "BQC", "SXP", "CBF" (25 scores), "JCBF" (31 scores)
  QString play;  // the play code reported
  QStringList labels;
  QStringList codes;
  QList<int> values;
  QList<QColor> palette;
  int widthWithOdds = 66;
  int widthPlain = 66;
};

// The member of a kind; null for an unknown kind.
const OddsMember* OddsMemberOf(const QString& kind);
// The three-colour odds-rank palette: blue (lowest), yellow, red (highest).
const QList<QColor>& ColorOdds();

// The bound of a ticket's multiple on the single-match and competitive-football pages.
inline constexpr int kMaxBetMultiple = 999999;
// The multiple of a pasted ticket: a whole number from 1 to kMaxBetMultiple, else none.
std::optional<int> ReadBetMultiple(const QString& text);
// Why a pasted multiple is refused.
QString BadMultipleText(const QString& text);
// Why a pasted ticket "PLAY|ITEMS|PASSES|MULTIPLE" is refused before its items are read: fewer
// than four parts or a play the page does not have ("无效号码:\n<text>"), or its multiple
// (BadMultipleText); none when it can be read.
std::optional<QString> PasteRefusal(const QString& text, const QStringList& parts, bool known_play);
// The notice of the pasted pieces a page dropped ("001 胜平负 9"), joined; empty for none.
QString DroppedPicksText(const QStringList& dropped);
// How a dropped piece names its match: the number of the day ("001") of a nine-digit id.
QString MatchNumberText(qint64 id);

class OddsGroup {
 public:
  struct Report {
    QString pick;        // codes of the checked buttons in button order, joined "/"
    QList<double> odds;  // their odds; empty when the odds are not shown
  };

  // Flags from the pick text: pieces that are codes of the member check their button; "#" and
  // the empty text check nothing.
  OddsGroup(const OddsMember& member, const QString& value);

  // The play's odds list; shown only with exactly one entry per button.
  void setOdds(std::vector<double> odds);
  bool showOdds() const { return show_odds_; }
  const std::vector<bool>& checked() const { return checked_; }
  const OddsMember& member() const { return *member_; }
  // The rank colour of a button's odds (only while the odds are shown).
  QColor oddsColor(int index) const;
  double odds(int index) const { return odds_[size_t(index)]; }

  // Sets the flag and reports the group's pick.
  Report click(int index, bool on);
  // Undoes a refused click.
  void undo(int index, bool on);
  void restore(std::vector<bool> checked) { checked_ = std::move(checked); }

 private:
  const OddsMember* member_;
  std::vector<bool> checked_;
  std::vector<double> odds_;
  std::vector<int> rank_;
  bool show_odds_ = false;
};

// The QML face of OddsGroup. `kind` is read when the item is created; `odds` on every change;
// `value` when the item is created and whenever it names other flags than the group holds.
class OddsGroupState : public QObject, public QQmlParserStatus {
  Q_OBJECT
  Q_INTERFACES(QQmlParserStatus)
  QML_ELEMENT
  Q_PROPERTY(QString kind READ kind WRITE setKind NOTIFY kindChanged)
  Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged)
  Q_PROPERTY(QVariantList odds READ odds WRITE setOdds NOTIFY oddsChanged)
  Q_PROPERTY(QString play READ play NOTIFY kindChanged)
  Q_PROPERTY(QStringList labels READ labels NOTIFY kindChanged)
  Q_PROPERTY(QVariantList values READ values NOTIFY kindChanged)
  Q_PROPERTY(int count READ count NOTIFY kindChanged)
  Q_PROPERTY(QVariantList checked READ checked NOTIFY checkedChanged)
  Q_PROPERTY(bool showOdds READ showOdds NOTIFY oddsChanged)
  Q_PROPERTY(QStringList oddsTexts READ oddsTexts NOTIFY oddsChanged)
  Q_PROPERTY(QVariantList oddsColors READ oddsColors NOTIFY oddsChanged)
  Q_PROPERTY(int buttonWidth READ buttonWidth NOTIFY oddsChanged)

 public:
  explicit OddsGroupState(QObject* parent = nullptr);

  QString kind() const { return kind_; }
  void setKind(const QString& kind);
  QString value() const { return value_; }
  void setValue(const QString& value);
  QVariantList odds() const { return odds_; }
  void setOdds(const QVariantList& odds);

  QString play() const;
  QStringList labels() const;
  QVariantList values() const;
  int count() const;
  QVariantList checked() const;
  bool showOdds() const { return group_ && group_->showOdds(); }
  QStringList oddsTexts() const;
  QVariantList oddsColors() const;
  int buttonWidth() const;

  // A tap: sets the flag, calls onChange(id, play, pick, odds) when it is a function, undoes
  // the flag when it answers false. Answers whether the change stands.
  Q_INVOKABLE bool click(int index, bool on, const QJSValue& onChange, int id);

  void classBegin() override {}
  void componentComplete() override;

 signals:
  void kindChanged();
  void valueChanged();
  void oddsChanged();
  void checkedChanged();

 private:
  void rebuild();

  QString kind_;
  QString value_;
  QVariantList odds_;
  std::optional<OddsGroup> group_;
  bool complete_ = false;
};

// The shared palettes, published to QML.
class OddsPalette : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QList<QColor> colorOdds READ colorOdds CONSTANT)

 public:
  using QObject::QObject;
  QList<QColor> colorOdds() const { return ColorOdds(); }
};

}  // namespace kelto::app
