#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QVariant>
#include <vector>

#include "models/base_model.h"
#include "wire/doc_records.h"

namespace kelto::app {

class Session;

// The buttons of a lottery group ("fc", "tc"): the links before the first heading, then one
// row per heading ("-" address) with the links that follow it.
struct SiteGroup {
  struct Row {
    QString heading;
    std::vector<Url> links;
  };
  std::vector<Url> top;
  std::vector<Row> rows;
};
SiteGroup BuildSiteGroup(const std::vector<Url>& links);

// Ascending weight.
void SortHelps(std::vector<Help>& helps);

// A list of link entries that one server document fills: empty until load() has an answer,
// and when the server has no such document or it does not decode. GUI thread only.
class LinkListModel : public BaseModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("LinkListModel is the base of the link lists")
  Q_PROPERTY(QVariantList entries READ entries NOTIFY entriesChanged)

 public:
  explicit LinkListModel(QObject* parent = nullptr, Session* session = nullptr);

  QVariantList entries() const { return entries_; }
  Q_INVOKABLE virtual void load() = 0;

 signals:
  void entriesChanged();

 protected:
  Session& session();
  void setEntries(QVariantList entries);

 private:
  Session* session_ = nullptr;
  QVariantList entries_;
};

// The tutorial links of /v1/cfg/help by weight, as maps {"caption", "url", "date":
// "yyyy-MM-dd" or "" without a date}.
class HelpLinksModel : public LinkListModel {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit HelpLinksModel(QObject* parent = nullptr, Session* session = nullptr)
      : LinkListModel(parent, session) {}
  void load() override;
};

// The sites of /v1/cfg/links in received order, as maps {"title", "url", "icon", "group":
// true for "fc" / "tc", "logo": "福" / "体" / "", and for a group "top": [{"t", "u"}] and
// "rows": [{"heading", "links": [{"t", "u"}]}]}.
class SiteLinksModel : public LinkListModel {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit SiteLinksModel(QObject* parent = nullptr, Session* session = nullptr)
      : LinkListModel(parent, session) {}
  void load() override;
};

}  // namespace kelto::app
