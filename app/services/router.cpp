/*
 * Maps page paths to QML pages and turns requests to open or close a page into signals. Table()
 * builds the routes through Make(), which looks up each page's QML file in PageFiles(), and
 * Routes() keeps them for the life of the program. resolve() finds the route, settles its argument
 * and packs page name, address and properties into one map; push() and go() emit that map, so a
 * bad path or argument still produces a signal, with ErrorScreen in it. Script values become plain
 * variants on the way, for arguments as well as for results given to pop().
 */
#include "services/router.h"

#include <QJSValue>
#include <QLoggingCategory>
#include <map>

#include "wire/game_id.h"

namespace kelto::app {

namespace {

Q_LOGGING_CATEGORY(lcRouter, "kelto.router")

using Arg = Router::Arg;
using Route = Router::Route;

// Pages that have their own file (under qml/, in the folder of their feature); every other route
// shows the placeholder until its page is built.
const std::map<QString, QString>& PageFiles() {
  // Keyed by page name, not by path, so routes that share a page share its file: /tools_bonus,
  // /tools_ssq_bonus and /tools_dlt_bonus all find ToolsBonus here. The names must match those in
  // Table() letter for letter, since Make() doesn't report a miss and falls back to the
  // placeholder.
  static const std::map<QString, QString> kFiles = {
      {QStringLiteral("HomeScreen"), QStringLiteral("home/HomePage.qml")},
      {QStringLiteral("DcCodeSelect"), QStringLiteral("sports/DcCodeSelectPage.qml")},
      {QStringLiteral("JcZqCodeSelect"), QStringLiteral("sports/JcZqCodeSelectPage.qml")},
      {QStringLiteral("JcZqBonusOpt"), QStringLiteral("sports/JcZqBonusOptPage.qml")},
      {QStringLiteral("SfcCodeSelect"), QStringLiteral("sports/SfcCodeSelectPage.qml")},
      {QStringLiteral("Rx9CodeSelect"), QStringLiteral("sports/Rx9CodeSelectPage.qml")},
      {QStringLiteral("JqcCodeSelect"), QStringLiteral("sports/JqcCodeSelectPage.qml")},
      {QStringLiteral("BqcCodeSelect"), QStringLiteral("sports/BqcCodeSelectPage.qml")},
      {QStringLiteral("LotteryCode"), QStringLiteral("home/LotteryCodePage.qml")},
      {QStringLiteral("HisPage"), QStringLiteral("home/HisPage.qml")},
      {QStringLiteral("TvHomePage"), QStringLiteral("utility/TvHomePage.qml")},
      {QStringLiteral("Settings"), QStringLiteral("shell/SettingsPage.qml")},
      {QStringLiteral("RulesWidget"), QStringLiteral("home/RulesPage.qml")},
      {QStringLiteral("HelpLinks"), QStringLiteral("home/HelpLinksPage.qml")},
      {QStringLiteral("SiteLinks"), QStringLiteral("home/SiteLinksPage.qml")},
      {QStringLiteral("ToolsQrCode"), QStringLiteral("utility/QrCodePage.qml")},
      {QStringLiteral("SplitImageWidget"), QStringLiteral("utility/SplitImagePage.qml")},
      {QStringLiteral("Expr"), QStringLiteral("utility/ExprPage.qml")},
      {QStringLiteral("FileExplorer"), QStringLiteral("utility/FileExplorerPage.qml")},
      {QStringLiteral("AsciiPage"), QStringLiteral("utility/AsciiPage.qml")},
      {QStringLiteral("MyAppFonts"), QStringLiteral("utility/FontsPage.qml")},
      {QStringLiteral("MyStatelessWidget"), QStringLiteral("utility/TestPage.qml")},
      // charts: trend tables
      {QStringLiteral("ChartTable"), QStringLiteral("charts/ChartTable.qml")},
      {QStringLiteral("ChartTablePage"), QStringLiteral("charts/ChartTablePage.qml")},
      {QStringLiteral("SsqHistoryHit"), QStringLiteral("analysis/SsqHistoryHitPage.qml")},
      {QStringLiteral("DltHistoryHit"), QStringLiteral("analysis/DltHistoryHitPage.qml")},
      {QStringLiteral("P5HistoryHit"), QStringLiteral("analysis/P5HistoryHitPage.qml")},
      {QStringLiteral("QxcHistoryHit"), QStringLiteral("analysis/QxcHistoryHitPage.qml")},
      {QStringLiteral("P3HistoryHit"), QStringLiteral("analysis/P3HistoryHitPage.qml")},
      {QStringLiteral("Kl8HistoryHit"), QStringLiteral("analysis/Kl8HistoryHitPage.qml")},
      {QStringLiteral("AnalysisSsq"), QStringLiteral("analysis/AnalysisSsqPage.qml")},
      {QStringLiteral("AnalysisDlt"), QStringLiteral("analysis/AnalysisDltPage.qml")},
      {QStringLiteral("AnalysisQlc"), QStringLiteral("analysis/AnalysisQlcPage.qml")},
      {QStringLiteral("AnalysisP5"), QStringLiteral("analysis/AnalysisP5Page.qml")},
      {QStringLiteral("AnalysisQxc"), QStringLiteral("analysis/AnalysisQxcPage.qml")},
      {QStringLiteral("AnalysisKl8"), QStringLiteral("analysis/AnalysisKl8Page.qml")},
      {QStringLiteral("Hz3D"), QStringLiteral("charts/Hz3DPage.qml")},
      // charts: line and bar
      {QStringLiteral("LineChartHomePage"), QStringLiteral("charts/LineChartHomePage.qml")},
      {QStringLiteral("MyChartHomePage"), QStringLiteral("charts/MyChartHomePage.qml")},
      // charts: row-column, hot and layout charts
      {QStringLiteral("ChartHl"), QStringLiteral("charts/ChartHlPage.qml")},
      {QStringLiteral("Kl8HotChart"), QStringLiteral("charts/Kl8HotChartPage.qml")},
      {QStringLiteral("Kl8JnChart"), QStringLiteral("charts/Kl8JnChartPage.qml")},
      {QStringLiteral("CaptureScreen"), QStringLiteral("charts/CaptureScreen.qml")},
      // charts: omission pages
      {QStringLiteral("ChartOmitHisPage"), QStringLiteral("charts/ChartOmitHisPage.qml")},
      {QStringLiteral("ChartOmitPage"), QStringLiteral("charts/ChartOmitPage.qml")},
      // codetools
      {QStringLiteral("CodeSplit"), QStringLiteral("codetools/CodeSplitPage.qml")},
      {QStringLiteral("CodeMerge"), QStringLiteral("codetools/CodeMergePage.qml")},
      {QStringLiteral("CodePermutation"), QStringLiteral("codetools/CodePermutationPage.qml")},
      {QStringLiteral("OperationSet"), QStringLiteral("codetools/OperationSetPage.qml")},
      {QStringLiteral("SplitFs"), QStringLiteral("codetools/SplitFsPage.qml")},
      {QStringLiteral("SplitFsDlt"), QStringLiteral("codetools/SplitFsDltPage.qml")},
      {QStringLiteral("TextViewer"), QStringLiteral("codetools/TextViewerPage.qml")},
      {QStringLiteral("CodeStyle"), QStringLiteral("codetools/CodeStylePage.qml")},
      {QStringLiteral("CodeDis"), QStringLiteral("codetools/CodeDisPage.qml")},
      // analysis: prize query and vertical statistics
      {QStringLiteral("StatsHit"), QStringLiteral("analysis/StatsHitPage.qml")},
      {QStringLiteral("StatsVertical"), QStringLiteral("analysis/StatsVerticalPage.qml")},
      // filter
      {QStringLiteral("FilterWidget"), QStringLiteral("filter/FilterPage.qml")},
      // selection
      {QStringLiteral("DltCodeSelect"), QStringLiteral("selection/DltCodeSelectPage.qml")},
      {QStringLiteral("SsqCodeSelect"), QStringLiteral("selection/SsqCodeSelectPage.qml")},
      {QStringLiteral("QlcCodeSelect"), QStringLiteral("selection/QlcCodeSelectPage.qml")},
      {QStringLiteral("X15CodeSelect"), QStringLiteral("selection/X15CodeSelectPage.qml")},
      {QStringLiteral("QxcCodeSelect"), QStringLiteral("selection/QxcCodeSelectPage.qml")},
      {QStringLiteral("Pl5CodeSelect"), QStringLiteral("selection/Pl5CodeSelectPage.qml")},
      {QStringLiteral("Pl3CodeSelect"), QStringLiteral("selection/Pl3CodeSelectPage.qml")},
      {QStringLiteral("Kl8CodeSelect"), QStringLiteral("selection/Kl8CodeSelectPage.qml")},
      {QStringLiteral("TdCodeSelect"), QStringLiteral("selection/TdCodeSelectPage.qml")},
      {QStringLiteral("ToolsBonus"), QStringLiteral("selection/ToolsBonusPage.qml")},
      {QStringLiteral("Multiply"), QStringLiteral("codetools/MultiplyPage.qml")},
      // analysis: keno tools
      {QStringLiteral("FollowKl8"), QStringLiteral("analysis/FollowKl8Page.qml")},
      {QStringLiteral("HmSkKl8"), QStringLiteral("analysis/HmSkKl8Page.qml")},
      {QStringLiteral("FsShrinkKl8"), QStringLiteral("analysis/FsShrinkKl8Page.qml")},
      {QStringLiteral("FsHitTestKl8"), QStringLiteral("analysis/FsHitTestKl8Page.qml")},
      // media
      {QStringLiteral("Media"), QStringLiteral("media/MediaPage.qml")},
      {QStringLiteral("MediaKl8"), QStringLiteral("media/MediaKl8Page.qml")},
      {QStringLiteral("MediaQlc"), QStringLiteral("media/MediaQlcPage.qml")},
      {QStringLiteral("Media15X5"), QStringLiteral("media/Media15X5Page.qml")},
      {QStringLiteral("MediaP3"), QStringLiteral("media/MediaP3Page.qml")},
      {QStringLiteral("MediaP5"), QStringLiteral("media/MediaP5Page.qml")},
      {QStringLiteral("MediaQxc"), QStringLiteral("media/MediaQxcPage.qml")},
      {QStringLiteral("MediaDlt"), QStringLiteral("media/MediaDltPage.qml")},
      {QStringLiteral("MediaSsq"), QStringLiteral("media/MediaSsqPage.qml")},
  };
  return kFiles;
}

// Texts are read as Latin-1, so paths, page names and types in the table must keep to that range.
// constant is read just for kConstant routes, and type is checked just for kRequired and kOptional
// ones; on a kConstant route, type only describes the value.
Route Make(const char* path, const char* page, Arg arg = Arg::kNone, const char* type = "",
           QVariant constant = {}, QVariantMap fixed = {}) {
  Route r;
  r.path = QString::fromLatin1(path);
  r.page = QString::fromLatin1(page);
  auto file = PageFiles().find(r.page);
  r.file = file != PageFiles().end() ? file->second : QString::fromLatin1(Router::kPlaceholderPage);
  r.arg = arg;
  r.type = QString::fromLatin1(type);
  r.constant = std::move(constant);
  r.fixed = std::move(fixed);
  return r;
}

// A route whose argument is the index of one game, fixed here so the opener can't change it.
// /Media_3d and /Media_p3 both show MediaP3 and differ, apart from the path, only in this index.
Route Game(const char* path, const char* page, ID game) {
  return Make(path, page, Arg::kConstant, "ID", Index(game));
}

// A route that opens only with an argument from the caller. constant stays invalid because
// resolve() doesn't read it for kRequired; fixed reaches the page beside the argument, under a
// property of its own.
Route Required(const char* path, const char* page, const char* type, QVariantMap fixed = {}) {
  return Make(path, page, Arg::kRequired, type, {}, std::move(fixed));
}

// The order here is the order of Routes() and paths(). Find() stops at the first match, so a
// second entry with the same path would never open. The test compares the number of entries with
// 86, so adding or removing a route means changing that number too.
std::vector<Route> Table() {
  // Serves in two ways: as the constant argument of /tools_Kl8Hot, and as the fixed members of
  // /tools_dltRowCol, where the argument itself comes from the opener.
  const QVariantMap flag_off{{QStringLiteral("flag"), false}};
  return {
      Make("/", "HomeScreen"),
      Make("/ascii", "AsciiPage"),
      Make("/code_list", "LotteryCode"),
      Make("/tools_bonus", "ToolsBonus", Arg::kConstant, "int", -1),
      Make("/tools_dlt_code_select", "DltCodeSelect"),
      Make("/tools_ssq_code_select", "SsqCodeSelect"),
      Make("/tools_qlc_code_select", "QlcCodeSelect"),
      Make("/tools_x15_code_select", "X15CodeSelect"),
      Make("/tools_qxc_code_select", "QxcCodeSelect"),
      Make("/tools_pl5_code_select", "Pl5CodeSelect"),
      Make("/tools_pl3_code_select", "Pl3CodeSelect"),
      Make("/tools_kl8_code_select", "Kl8CodeSelect"),
      Make("/tools_3d_code_select", "TdCodeSelect"),
      Make("/tools_sfc_code_select", "SfcCodeSelect"),
      Make("/tools_rx9_code_select", "Rx9CodeSelect"),
      Make("/tools_bqc_code_select", "BqcCodeSelect"),
      Make("/tools_jqc_code_select", "JqcCodeSelect"),
      Make("/tools_dc_code_select", "DcCodeSelect", Arg::kConstant, "bool", false),
      Make("/tools_JcZq_code_select", "JcZqCodeSelect"),
      Make("/settings", "Settings"),
      Make("/fonts", "MyAppFonts"),
      Make("/test", "MyStatelessWidget"),
      Make("/code_split", "CodeSplit"),
      Make("/lot_3d_hz_table", "Hz3D"),
      Make("/Multiply", "Multiply"),
      Make("/Media", "Media"),
      Make("/tools_file_explorer", "FileExplorer"),
      Make("/tools_SiteLinks", "SiteLinks"),
      Make("/tools_HelpLinks", "HelpLinks"),
      Make("/tools_AnalysisKl8", "AnalysisKl8"),
      Make("/tools_AnalysisDlt", "AnalysisDlt"),
      Make("/tools_AnalysisSsq", "AnalysisSsq"),
      Make("/tools_AnalysisP5", "AnalysisP5"),
      Make("/tools_AnalysisQxc", "AnalysisQxc"),
      Make("/tools_AnalysisQlc", "AnalysisQlc"),
      Make("/tv", "TvHomePage"),
      Make("/tools_captureScreen", "CaptureScreen"),
      Make("/tools_splitImage", "SplitImageWidget"),
      Make("/tools_Kl8Hot", "Kl8HotChart", Arg::kConstant, "map", flag_off),
      Make("/tools_kl8Jn", "Kl8JnChart", Arg::kConstant, "map",
           QVariantMap{{QStringLiteral("flag"), false}, {QStringLiteral("number"), 0}}),
      Make("/tools_Follow", "FollowKl8"),
      Make("/tools_HistoryHit", "Kl8HistoryHit"),
      Make("/tools_HistoryHitDlt", "DltHistoryHit"),
      Make("/tools_HistoryHitSsq", "SsqHistoryHit"),
      Make("/tools_HistoryHitQxc", "QxcHistoryHit"),
      Make("/tools_HistoryHitP5", "P5HistoryHit"),
      Make("/expr", "Expr"),
      Make("/tools_HmSkKl8", "HmSkKl8"),
      Make("/tools_ToolsKl8FilterFsCode", "FsHitTestKl8"),
      Make("/tools_ToolsKl8ShrinkCode", "FsShrinkKl8"),
      Make("/tools_qrcode", "ToolsQrCode"),
      Game("/random_media", "MediaKl8", ID::IdKl8),
      Game("/Media_qlc", "MediaQlc", ID::IdQlc),
      Game("/Media_15x5", "Media15X5", ID::Id15x5),
      Game("/Media_3d", "MediaP3", ID::Id3d),
      Game("/Media_p3", "MediaP3", ID::IdP3),
      Game("/Media_p5", "MediaP5", ID::IdP5),
      Game("/Media_qxc", "MediaQxc", ID::IdQxc),
      Game("/Media_dlt", "MediaDlt", ID::IdDlt),
      Game("/Media_ssq", "MediaSsq", ID::IdSsq),
      Make("/tools_ssq_bonus", "ToolsBonus", Arg::kConstant, "int", 0),
      Make("/tools_dlt_bonus", "ToolsBonus", Arg::kConstant, "int", 1),
      Make("/tools_qlc_bonus", "ToolsBonus", Arg::kConstant, "int", 2),
      Game("/tools_HistoryHit3d", "P3HistoryHit", ID::Id3d),
      Game("/tools_HistoryHitP3", "P3HistoryHit", ID::IdP3),
      Required("/charts_table", "ChartTablePage", "ChartArguments",
               {{QStringLiteral("flag"), false}, {QStringLiteral("text"), QString()}}),
      Required("/charts_table_v2", "ChartTable", "ChartArguments"),
      Make("/Rules", "RulesWidget", Arg::kOptional, "ID"),
      Required("/tools_dltRowCol", "ChartHl", "ID", flag_off),
      Required("/lot_code_his", "HisPage", "ID"),
      Required("/operation_set", "OperationSet", "ID"),
      Required("/code_dis", "CodeDis", "ID"),
      Required("/charts", "LineChartHomePage", "ChartArguments"),
      Required("/charts_bar", "MyChartHomePage", "ChartArguments"),
      Required("/text_viewrer", "TextViewer", "text"),
      Required("/charts_omit", "ChartOmitPage", "ChartArguments"),
      Required("/charts_omit_his", "ChartOmitHisPage", "ChartArguments"),
      Required("/code_merge", "CodeMerge", "ID"),
      Required("/code_permutation", "CodePermutation", "ID"),
      Required("/code_style", "CodeStyle", "text"),
      Required("/tools_JcZq_code_bonus", "JcZqBonusOpt", "text"),
      Required("/filter", "FilterWidget", "FilterCode"),
      Required("/stats_vertical", "StatsVertical", "ID"),
      Required("/stats_hit", "StatsHit", "HitArguments"),
      Required("/tools_split_fs", "SplitFs", "map"),
      Required("/tools_SplitFsDlt", "SplitFsDlt", "map"),
  };
}

// A value handed over from a script, as a plain variant.
QVariant Plain(const QVariant& value) {
  // A value from a script can arrive wrapped in a QJSValue, whose own type would fail the checks
  // in Fits(). toVariant() unwraps it: the script object {x: 1} becomes a QVariantMap with x = 1,
  // a script string becomes a QString.
  if (value.metaType() == QMetaType::fromType<QJSValue>()) {
    return value.value<QJSValue>().toVariant();
  }
  return value;
}

// After Plain(), a script's undefined is an invalid variant and a script's null is a null one, so
// both count as no argument. An empty string, 0 and false are values and don't count as absent.
bool IsAbsent(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Whether the argument is of the route's kind.
bool Fits(const QString& type, const QVariant& v) {
  // A game is accepted as a number whose index GameFromIndex() knows: 22 passes and 29 does not.
  if (type == u"ID") {
    bool ok = false;
    const int index = v.toInt(&ok);
    // toInt() alone would also accept a numeric string such as "2", so the stored type is checked
    // as well. Double is allowed because script numbers can arrive in that form.
    const bool number = v.metaType().id() == QMetaType::Int ||
                        v.metaType().id() == QMetaType::Double ||
                        v.metaType().id() == QMetaType::LongLong;
    return number && ok && GameFromIndex(index).has_value();
  }
  if (type == u"text") return v.metaType().id() == QMetaType::QString;
  // The remaining kinds, "map" and record names such as ChartArguments or FilterCode alike, need
  // only be a QVariantMap. Its members aren't looked at here.
  return v.metaType().id() == QMetaType::QVariantMap;
}

// Builds the map that the signals carry. The path appears twice: at the top level for the receiver
// of the signal, and as routePath among the properties for the page. The argument key is there
// even when the route has no argument, and then holds an invalid variant.
QVariantMap Page(const QString& path, const QString& page, const QString& file,
                 const QVariant& argument, const QVariantMap& fixed) {
  return {
      {QStringLiteral("path"), path},
      {QStringLiteral("page"), page},
      {QStringLiteral("url"), Router::PageUrl(file)},
      {QStringLiteral("properties"), QVariantMap{{QStringLiteral("argument"), argument},
                                                 {QStringLiteral("fixed"), fixed},
                                                 {QStringLiteral("routePath"), path}}},
  };
}

QVariantMap ErrorPage(const QString& path) {
  return Page(path, QStringLiteral("ErrorScreen"), QString::fromLatin1(Router::kErrorPage), {}, {});
}

}  // namespace

// Built on the first call and not changed afterwards. Find() hands out pointers into this vector,
// and they stay valid because it is never resized.
const std::vector<Route>& Router::Routes() {
  static const std::vector<Route> kRoutes = Table();
  return kRoutes;
}

// Compares path by path in table order, without trimming or case folding: /settings/ and /Media_3D
// match nothing, although /settings and /Media_3d do.
const Route* Router::Find(const QString& path) {
  for (const Route& r : Routes()) {
    if (r.path == path) return &r;
  }
  return nullptr;
}

QString Router::PageUrl(const QString& file) {
  return QStringLiteral("qrc:/qt/qml/Kelto/App/qml/") + file;
}

Router::Router(QObject* parent) : QObject(parent) {}

QVariantMap Router::resolve(const QString& path, const QVariant& extra) const {
  const Route* route = Find(path);
  if (!route) {
    qCInfo(lcRouter) << "no page at" << path;
    return ErrorPage(path);
  }
  // Unwrapped before the checks, because IsAbsent() and Fits() judge by what the variant itself
  // holds.
  const QVariant given = Plain(extra);
  QVariant argument;
  switch (route->arg) {
    case Arg::kNone:
      break;
    case Arg::kConstant:
      // The opener's extra is ignored without a warning: /tools_qlc_bonus opened with 9 still gets
      // 2. The same holds for kNone above.
      argument = route->constant;
      break;
    case Arg::kRequired:
    case Arg::kOptional:
      // The two kinds part only when nothing was given: /lot_code_his without an argument fails,
      // /Rules without one opens. A value that was given is checked for both, so /Rules with a
      // text fails too.
      if (IsAbsent(given)) {
        if (route->arg == Arg::kRequired) {
          qCWarning(lcRouter) << path << "opened without its" << route->type << "argument";
          return ErrorPage(path);
        }
      } else if (!Fits(route->type, given)) {
        qCWarning(lcRouter) << path << "opened with" << given << "which is no" << route->type;
        return ErrorPage(path);
      } else {
        // The value goes on in the type it came in; a game sent as the double 2.0 passes Fits()
        // but isn't turned into an int.
        argument = given;
      }
      break;
  }
  return Page(path, route->page, route->file, argument, route->fixed);
}

void Router::push(const QString& path, const QVariant& extra, const QJSValue& onResult) {
  // Undefined is the normal case of no handler and passes quietly. Another non-function, such as
  // null or 3, is logged and replaced by undefined below, but the push still happens.
  if (!onResult.isUndefined() && !onResult.isCallable()) {
    qCWarning(lcRouter) << path << "pushed with a result handler that is no function";
  }
  emit pushRequested(resolve(path, extra), onResult.isCallable() ? onResult : QJSValue());
}

// Passes no argument, so a kRequired route reached this way shows ErrorScreen; such routes need
// push().
void Router::go(const QString& path) { emit goRequested(resolve(path)); }

void Router::pop(const QVariant& result) {
  // A script's undefined arrives as an invalid variant or as an undefined QJSValue.
  const bool undefined_value = result.metaType() == QMetaType::fromType<QJSValue>() &&
                               result.value<QJSValue>().isUndefined();
  // Undefined is sent on as an invalid variant, the sign for a close without a result. Other
  // values, 0 and null among them, count as results and go through Plain().
  emit popRequested(undefined_value ? QVariant() : Plain(result));
}

QStringList Router::paths() const {
  QStringList out;
  for (const Route& r : Routes()) out.append(r.path);
  return out;
}

namespace {

// A set of the 福彩3D chart menu that the chart screen of `path` can show: the position
// columns for the tables, the sum and the odd numbers' sum for the line and bar charts.
QVariantMap SampleChart(const QString& path) {
  const int game = Index(ID::Id3d);
  // Each prefix covers two routes: /charts_table with /charts_table_v2, and /charts_omit with
  // /charts_omit_his. The other routes that take ChartArguments, /charts and /charts_bar, match
  // neither and get the second set of keys.
  const bool table = path.startsWith(u"/charts_table") || path.startsWith(u"/charts_omit");
  const QStringList keys = table ? QStringList{QStringLiteral("dw1"), QStringLiteral("dw2")}
                                 : QStringList{QStringLiteral("hz"), QStringLiteral("jhhz")};
  QVariantList items;
  for (const QString& k : keys) {
    items.append(QVariantMap{{QStringLiteral("k"), k},
                             {QStringLiteral("h"), QVariantMap{{QStringLiteral("n"), k}}},
                             {QStringLiteral("w"), table ? 3 : 1}});
  }
  // t follows from the path: 3 for the table paths, 1 for /charts_bar and 0 for /charts.
  const QVariantMap set{{QStringLiteral("n"), table ? QStringLiteral("基本走势")
                                                    : QStringLiteral("和值")},
                        {QStringLiteral("t"), table ? 3 : (path == u"/charts_bar" ? 1 : 0)},
                        {QStringLiteral("l"), items}};
  return QVariantMap{{QStringLiteral("id"), game}, {QStringLiteral("set"), set}};
}

}  // namespace

// Picks a value by the route's type that passes Fits(), so that resolve() opens the route's own
// page with it. A new kind of argument that Fits() doesn't take as a map needs its own branch
// here, or it falls through to the map at the end.
QVariant Router::sampleArgument(const QString& path) const {
  const Route* route = Find(path);
  // These routes ignore what the opener gives, so an invalid variant is enough; an unknown path
  // gets the same and resolves to ErrorScreen anyway.
  if (!route || route->arg == Arg::kNone || route->arg == Arg::kConstant) return {};
  const int game = Index(ID::IdSsq);
  if (route->type == u"ID") return game;
  // An empty text, but in a valid variant, so IsAbsent() doesn't take it for a missing argument.
  if (route->type == u"text") return QString();
  if (route->type == u"ChartArguments") return SampleChart(path);
  if (route->type == u"map") {
    return QVariantMap{{QStringLiteral("code"), QVariant()}, {QStringLiteral("id"), game}};
  }
  // Reached by the record kinds FilterCode and HitArguments, which get just the game.
  return QVariantMap{{QStringLiteral("id"), game}};
}

}  // namespace kelto::app
