#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "services/device_data.h"
#include "services/outcome.h"
#include "wire/chart_records.h"
#include "wire/doc_records.h"
#include "wire/draw_records.h"
#include "wire/filter_records.h"
#include "wire/rpc.h"
#include "wire/sport_records.h"
#include "wire/tool_records.h"

namespace kelto::app {

// The game as the routes take it: its index, in decimal.
QString GameText(ID game);

// The one client of every server request. Requests are asynchronous and may be outstanding in
// any number; replies arrive in any order. Every call reads the server base afresh from
// DeviceData. A call's callback runs on the GUI thread when its reply has been read, and never
// once its context object is destroyed (the request is then aborted); a null context means no
// guard. GUI thread only.
class Session : public QObject {
  Q_OBJECT

 public:
  using Headers = std::vector<std::pair<QByteArray, QByteArray>>;

  // A reply as read off the wire; `text` is the body decoded by the charset that the content
  // type names, UTF-8 when it names none.
  struct HttpReply {
    int status = 0;
    Headers headers;
    QByteArray body;
    QString text;
  };

  // Inactivity limits: a request whose reply stays silent this long fails.
  static constexpr int kRequestTimeoutMs = 300'000;
  static constexpr int kStatusTimeoutMs = 3'000;

  explicit Session(const DeviceData& device, QObject* parent = nullptr);

  // {"Content-Type": "application/json"}, sent when a call names no headers.
  static const Headers& DefaultHeaders();

  QString server() const { return device_.server(); }
  void setTimeouts(int request_ms, int status_ms);

  // Transport. A reply with any status is a reply; only a missing reply (no connection,
  // broken connection, time-out) is a failure.
  void get(const QString& url, QObject* context, Callback<HttpReply> done,
           const std::optional<Headers>& headers = std::nullopt);
  // The body is sent as UTF-8 with "Content-Type: application/json; charset=utf-8" unless
  // other headers are named.
  void post(const QString& url, const QByteArray& body, QObject* context, Callback<HttpReply> done,
            const std::optional<Headers>& headers = std::nullopt);
  void put(const QString& url, const QByteArray& body, QObject* context, Callback<HttpReply> done);
  // True when GET /status answers "ok" once trimmed; false on any failure. Never fails.
  // `timeout_ms` in place of the session's status time-out when given.
  void status(QObject* context, std::function<void(bool)> done, int timeout_ms = 0);
  // GET /status told apart: kUp as status() is true, kOtherUser when the server on the port
  // refuses this program with 403 (it serves another user of the machine), kDown otherwise.
  enum class StatusAnswer { kUp, kDown, kOtherUser };
  void statusAnswer(QObject* context, std::function<void(StatusAnswer)> done, int timeout_ms = 0);

  // server base + path + "?" + key=value&..., each value percent-escaped, then "&" + `tail`
  // (a query text that its caller built and escaped) when not empty.
  QString address(std::string_view path,
                  std::initializer_list<std::pair<const char*, QString>> query = {},
                  const QString& tail = {}) const;

  // Endpoint methods. The game is sent as its index; query texts that a caller built are
  // appended unchanged; a JSON text that a caller built is sent unchanged as the body.
  using HisReply = Rpc<std::vector<HisCode>>;
  void queryHis(ID game, const QString& query, QObject* context, Callback<HisReply> done);
  void queryDetails(ID game, qint64 issue, QObject* context, Callback<Rpc<CodeDetails>> done);
  void lastCode(const QString& id, int offset, QObject* context,
                Callback<std::vector<LastCode>> done);
  void drawStatus(QObject* context, Callback<DrawTimes> done);
  void querySaleIssue(ID game, QObject* context, Callback<std::vector<Issue>> done);

  void helps(QObject* context, Callback<std::vector<Help>> done);
  void links(QObject* context, Callback<std::vector<Links>> done);
  void news(QObject* context, Callback<std::vector<News>> done);
  void notice(QObject* context, Callback<std::vector<Notice>> done);
  void version(QObject* context, Callback<std::optional<VersionLimit>> done);
  void versionBeta(QObject* context, Callback<std::optional<VersionInfo>> done);
  void shrinkList(QObject* context, Callback<ShrinkList> done);

  void queryFuncSet(ID game, QObject* context, Callback<std::vector<FtSet>> done);
  void queryFuncLine(ID game, int chart_type, QObject* context,
                     Callback<std::vector<FuncItem>> done);
  void queryChartLine(ID game, const QString& query, QObject* context, Callback<RpcResult> done);
  void queryChartBar(ID game, const QString& query, QObject* context, Callback<RpcResult> done);
  void queryChartTable(ID game, const QString& query, QObject* context,
                       Callback<std::optional<FtTable>> done);
  void queryChartOmit(ID game, const QString& query, QObject* context, Callback<FtTable> done);

  void getFilterModule(ID game, QObject* context, Callback<ModuleInfoList> done);
  void FilterRun(ID game, const QString& body, QObject* context, Callback<RpcResult> done);
  void FilterCode(ID game, const QString& body, QObject* context, Callback<RpcResult> done);
  void FilterOpenCode(ID game, const QString& body, QObject* context, Callback<RpcResult> done);
  void Filter(ID game, const QString& operation, const QString& body, QObject* context,
              Callback<RpcResult> done);

  void queryToolsApi(const QString& name, const QString& body, QObject* context,
                     Callback<RpcResult> done);
  // As queryToolsApi for the tools that read a draw window and a game from the URL: posts to
  // "/v1/tools/" + name + "?" + `query` (a history query text, see queryHis) + "&id=" + game.
  void queryToolsHis(const QString& name, ID game, const QString& query, const QString& body,
                     QObject* context, Callback<RpcResult> done);
  void queryTools(const QString& body, QObject* context, Callback<OperationResult> done);
  void queryCodeSplit(const QString& body, QObject* context, Callback<CodeSplitSetResult> done);
  void queryToolsDis(ID game, const FileCode& file, QObject* context, Callback<RpcResult> done);
  void queryCodeHot(ID game, const QString& body, QObject* context, Callback<CodeOmitResult> done);
  void queryCodeOmit(ID game, const QString& body, QObject* context, Callback<CodeOmitResult> done);
  void Shrink(const ShrinkQuery& query, QObject* context, Callback<RpcResult> done);
  // POST /v1/sync (one synchronisation, answered when it has ended: "d", "m", "t") and
  // GET /v1/sync (the data server's address "u", "t", and "e" when it is not reached).
  void syncNow(QObject* context, Callback<RpcResult> done);
  void syncState(QObject* context, Callback<RpcResult> done);
  void statsHit(const HitQuery& query, QObject* context, Callback<RpcResult> done);
  void statsVertical(const VerticalQuery& query, QObject* context,
                     Callback<VerticalResultRpc> done);

  void parseCode(const Parse& parse, QObject* context, Callback<RpcResult> done);
  void parseOdds(const Parse& parse, QObject* context, Callback<ParseResult> done);
  void codePrize(const Parse& parse, QObject* context, Callback<Prize> done);
  void codePrizeRange(const Parse& parse, QObject* context, Callback<JointPrize> done);
  void codeCount(const QueryCount& query, QObject* context, Callback<DcCodeCount> done);
  void codeSplit(const QueryCount& query, QObject* context, Callback<SplitResult> done);

  void queryZcMatch(const QString& issue, ID game, QObject* context,
                    Callback<std::vector<MatchInfo>> done);
  void queryZcOdds(const QString& key, QObject* context, Callback<QString> done);
  void saveUserOdds(const UserOddsArgs& odds, QObject* context, Callback<ParseResult> done);
  void queryDcMatch(const QString& key, const QString& ids, QObject* context,
                    Callback<std::optional<std::vector<DcMatchInfo>>> done);
  void queryDcOdds(const QString& key, int number, const QString& ids, QObject* context,
                   Callback<std::optional<OddsMap>> done);
  void queryJcZqMatch(QObject* context, Callback<std::optional<std::vector<JcZqMatchInfo>>> done);
  void queryJcZqOdds(QObject* context, Callback<std::optional<OddsMap>> done);

 signals:
  // A request was sent ("GET", "POST", "PUT") with its body, for diagnostics and tests.
  void requestStarted(const QString& verb, const QUrl& url, const QByteArray& body);

 private:
  enum class Verb { kGet, kPost, kPut };
  // Which body texts a method answers without decoding.
  enum class Empty { kNoTest, kEmptyText, kEmptyOrNull };

  void send(Verb verb, const QString& url, const QByteArray& body, const Headers& headers,
            int timeout_ms, QObject* context, Callback<HttpReply> done);

  // Sends, then turns the body text into T with `decode` (given the body as UTF-8), or into
  // `on_empty` when the body is one of the texts that `empty` names. Decoding failures
  // become the call's failure.
  template <typename T, typename Decode>
  void fetch(Verb verb, const QString& url, const QByteArray& body, QObject* context,
             Callback<T> done, Decode decode, Empty empty = Empty::kNoTest, T on_empty = T{});
  // As fetch for a GET, but the body is decoded on the thread pool (large replies); `done`
  // runs on the GUI thread, and not at all once `context` or the client is gone.
  template <typename T, typename Decode>
  void fetchOffThread(const QString& url, QObject* context, Callback<T> done, Decode decode,
                      Empty empty = Empty::kNoTest, T on_empty = T{});

  const DeviceData& device_;
  QNetworkAccessManager manager_;
  int request_timeout_ms_ = kRequestTimeoutMs;
  int status_timeout_ms_ = kStatusTimeoutMs;
};

}  // namespace kelto::app
