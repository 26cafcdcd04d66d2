#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

// Pass tables and the ticket text of single-match and competitive-football tickets. Plain values.
namespace kelto::app {

// One pass type: "单关" or "N串M"; legs is N (1 for "单关").
struct Pass {
  QString name;
  int legs = 1;

  // The pass of a name; legs are the digits before "串" (1 when there are none).
  static Pass of(const QString& name);
  bool operator==(const Pass& other) const { return name == other.name; }
};

// A pass table: the full list of a play and the passes offered for a number of picked matches.
class DcPass {
 public:
  virtual ~DcPass() = default;
  // The full list, in table order.
  virtual std::vector<Pass> all() const = 0;
  // Offers, in table order, every row of all() with at most n legs.
  void change(int n);
  const std::vector<Pass>& passes() const { return passes_; }

 private:
  std::vector<Pass> passes_;
};

class DcPassSf : public DcPass {
 public:
  std::vector<Pass> all() const override;
};
class DcPassSpf : public DcPass {
 public:
  std::vector<Pass> all() const override;
};
class DcPassSxp : public DcPass {
 public:
  std::vector<Pass> all() const override;
};
class DcPassJqs : public DcPassSxp {};
class DcPassBqc : public DcPassSxp {};
class DcPassCbf : public DcPass {
 public:
  std::vector<Pass> all() const override;
};

// The competitive-football table of 55 rows (the server's), cut by the plays of the ticket:
// passes with one-match legs only when every pick sells as a single, at most 4 matches with
// 比分 or 半全场, at most 6 with 总进球.
class JcZqPassSpf : public DcPass {
 public:
  bool allSingle = false;
  bool hasJqs = false;
  bool hasBqc = false;
  bool hasCbf = false;

  std::vector<Pass> all() const override;
};

// The leg sizes of a competitive-football pass ("4串11": 2, 3, 4); empty for another name.
std::vector<int> JcZqLegSizes(const QString& name);

// The single-match table of a play index (0 SF … 5 CBF); null outside 0 to 5.
std::unique_ptr<DcPass> DcPassFor(int lotType);

// The pass part of a ticket: "单关" as "1*1", "串" as "*", ordered by legs (stable), joined ",".
QString PassText(const std::vector<Pass>& chosen);
// Reads a pass part back; items whose legs are not an integer are skipped.
std::vector<Pass> PassesFromText(const QString& part);

// One item of a ticket: id, optional own play (mixed tickets), picks.
struct JcItem {
  QString play;
  qint64 id = 0;
  QStringList picks;

  // None unless the text is "id=picks" or "id-PLAY=picks" with an id above 0.
  static std::optional<JcItem> fromString(const QString& text);
  QString string() const;
  // The picks as labels joined "/"; `ticketPlay` is used when the item has no play of its own.
  // A code the play does not have is labelled with itself.
  QString title(const QString& ticketPlay) const;
  // "周四001" for 231214001; "-" and the id when the id is not nine digits of a date.
  QString week() const;
};

// A whole ticket "PLAY|items|passes|multiple".
struct JcZqCode {
  QString play;
  qint64 multiple = 1;
  std::vector<JcItem> items;
  QString passes;

  // None for a text of fewer than four parts (the empty text included).
  static std::optional<JcZqCode> fromString(const QString& text);
  QString string() const;
  QStringList IDs() const;
};

}  // namespace kelto::app
