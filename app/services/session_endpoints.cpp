// The endpoint methods of Session: one per shared server route.
#include <QFutureWatcher>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>
#include <exception>
#include <memory>

#include "lib/error.h"
#include "services/colors.h"
#include "services/session.h"
#include "wire/wire.h"

namespace kelto::app {

// Wraps `done` in an HttpReply callback and hands it to get() or post(). A missing reply fails, a
// body named by `empty` gives `on_empty`, and other text goes through `decode` on the GUI thread.
// The HTTP status is not looked at: the body of a 404 goes the same way as that of a 200.
template <typename T, typename Decode>
void Session::fetch(Verb verb, const QString& url, const QByteArray& body, QObject* context,
                    Callback<T> done, Decode decode, Empty empty, T on_empty) {
  Callback<HttpReply> finish = [done = std::move(done), decode = std::move(decode), empty,
                                on_empty = std::move(on_empty)](Outcome<HttpReply> reply) mutable {
    if (!reply.ok()) return done(Failure{reply.error()});
    const QString& text = reply.value().text;
    // An empty body matches kEmptyText and kEmptyOrNull, the text null matches kEmptyOrNull alone,
    // and with kNoTest both reach the decoder. The comparison is exact, so null followed by a
    // newline is decoded.
    if ((empty != Empty::kNoTest && text.isEmpty()) ||
        (empty == Empty::kEmptyOrNull && text == u"null")) {
      return done(std::move(on_empty));
    }
    // The view given to `decode` points into this string, so a decoded value must not keep parts
    // of the view beyond this callback.
    const std::string utf8 = text.toStdString();
    // The optional carries the value out of the try block. done() is then called outside it, so an
    // exception from the caller's code is not mistaken for a decoding failure and done() is not
    // called a second time.
    std::optional<T> value;
    try {
      value.emplace(decode(std::string_view(utf8)));
    } catch (const std::exception& e) {
      return done(Failure{QString::fromUtf8(e.what())});
    }
    done(std::move(*value));
  };
  // A verb other than kGet is posted. The methods below pass kGet or kPost; a kPut would go out as
  // a POST.
  if (verb == Verb::kGet) {
    get(url, context, std::move(finish));
  } else {
    post(url, body, context, std::move(finish));
  }
}

// Takes the same steps as fetch(), but moves the decoding to the thread pool. Failures and empty
// bodies are answered straight from the reply's callback. `decode` runs on another thread, so it
// must not touch this session or GUI objects.
template <typename T, typename Decode>
void Session::fetchOffThread(const QString& url, QObject* context, Callback<T> done, Decode decode,
                             Empty empty, T on_empty) {
  get(url, context,
      [this, guard = QPointer<QObject>(context), guarded = context != nullptr,
       done = std::move(done), decode = std::move(decode), empty,
       on_empty = std::move(on_empty)](Outcome<HttpReply> reply) mutable {
        if (!reply.ok()) return done(Failure{reply.error()});
        QString text = std::move(reply).value().text;
        if ((empty != Empty::kNoTest && text.isEmpty()) ||
            (empty == Empty::kEmptyOrNull && text == u"null")) {
          return done(std::move(on_empty));
        }
        using Result = std::shared_ptr<Outcome<T>>;
        // A child of the session, so that it goes with the session and the callback is then not
        // run. A decoding already under way still finishes, on data of its own.
        auto* watcher = new QFutureWatcher<Result>(this);
        // Connected before setFuture(), so that a decoding that ends quickly is not missed.
        connect(watcher, &QFutureWatcherBase::finished, watcher,
                [watcher, guard, guarded, done = std::move(done)]() {
                  // result() returns a copy. Through the shared pointer that is a copied pointer,
                  // and the large value itself is moved out below.
                  Result result = watcher->result();
                  watcher->deleteLater();
                  // get() watched the context only until the reply arrived. It may have died
                  // during the decoding, so it is checked again here; a context that was null from
                  // the start does not stop the delivery.
                  if (guarded && !guard) return;
                  done(std::move(*result));
                });
        // The task takes the decoder and the text with it, so it needs neither the reply nor the
        // session while it runs.
        watcher->setFuture(QtConcurrent::run([decode = std::move(decode), text = std::move(text)] {
          const std::string utf8 = text.toStdString();
          // Exceptions become a Failure on the pool thread; left in the future, they would be
          // thrown again by result() inside the slot on the GUI thread.
          try {
            return std::make_shared<Outcome<T>>(decode(std::string_view(utf8)));
          } catch (const std::exception& e) {
            return std::make_shared<Outcome<T>>(Failure{QString::fromUtf8(e.what())});
          }
        }));
      });
}

QString GameText(ID game) { return QString::number(Index(game)); }

namespace {

QByteArray Body(const QString& json) { return json.toUtf8(); }
// The text is already bytes and is copied unchanged, where the QString overload has to encode.
QByteArray Body(const std::string& json) { return QByteArray::fromStdString(json); }

// Decoders of the common reply shapes.
RpcResult Envelope(std::string_view text) { return RpcResult::fromJson(text); }

// Makes a decoder for a body that is a JSON array, with `read` turning an entry into a T. T has to
// be named by the caller, as in ListOf<Issue>(Issue::fromMap). `read` is captured by value because
// the decoder runs long after this call has returned.
template <typename T, typename Read>
auto ListOf(Read read) {
  return [read](std::string_view text) { return wire::List<T>(wire::ParseArray(text), read); };
}

}  // namespace

// `query` follows the id as the address tail: index 3 with n=10 asks for /v1/query?id=3&n=10. The
// inner function reads the payload of the reply as a list, while HisReply::fromMap reads what
// surrounds it.
void Session::queryHis(ID game, const QString& query, QObject* context, Callback<HisReply> done) {
  fetch<HisReply>(Verb::kGet, address("/v1/query", {{"id", GameText(game)}}, query), {}, context,
                  std::move(done), [](std::string_view text) {
                    return HisReply::fromMap(wire::ParseAny(text), [](const Json& r) {
                      return wire::List<HisCode>(r, HisCode::fromMap);
                    });
                  });
}

// Uses the route of queryHis() with an `issue` parameter in place of a query text; the payload is
// then one CodeDetails instead of a list.
void Session::queryDetails(ID game, qint64 issue, QObject* context,
                           Callback<Rpc<CodeDetails>> done) {
  fetch<Rpc<CodeDetails>>(
      Verb::kGet, address("/v1/query", {{"id", GameText(game)}, {"issue", QString::number(issue)}}),
      {}, context, std::move(done), [](std::string_view text) {
        return Rpc<CodeDetails>::fromMap(wire::ParseAny(text), CodeDetails::fromMap);
      });
}

// `id` is a text here, not an ID, and is sent as given apart from the escaping in address(). An
// empty body or null gives an empty list, which the caller cannot tell from an empty array.
void Session::lastCode(const QString& id, int offset, QObject* context,
                       Callback<std::vector<LastCode>> done) {
  fetch<std::vector<LastCode>>(
      Verb::kGet, address("/v1/fc/last", {{"id", id}, {"of", QString::number(offset)}}), {},
      context, std::move(done), ListOf<LastCode>(LastCode::fromMap), Empty::kEmptyOrNull);
}

// Names no empty test, so an empty body goes to ParseObject like other text.
void Session::drawStatus(QObject* context, Callback<DrawTimes> done) {
  fetch<DrawTimes>(Verb::kGet, address("/v1/fc/status"), {}, context, std::move(done),
                   [](std::string_view text) { return DrawTimesFromMap(wire::ParseObject(text)); });
}

// As in lastCode(), an empty body or null gives an empty list instead of reaching the parser.
void Session::querySaleIssue(ID game, QObject* context, Callback<std::vector<Issue>> done) {
  fetch<std::vector<Issue>>(Verb::kGet, address("/v1/i/query", {{"id", GameText(game)}}), {},
                            context, std::move(done), ListOf<Issue>(Issue::fromMap),
                            Empty::kEmptyOrNull);
}

// helps(), links(), news() and notice() share one rule: an empty body gives an empty list, but the
// text null goes to the decoder, unlike in lastCode().
void Session::helps(QObject* context, Callback<std::vector<Help>> done) {
  fetch<std::vector<Help>>(Verb::kGet, address("/v1/cfg/help"), {}, context, std::move(done),
                           ListOf<Help>(Help::fromMap), Empty::kEmptyText);
}

void Session::links(QObject* context, Callback<std::vector<Links>> done) {
  fetch<std::vector<Links>>(Verb::kGet, address("/v1/cfg/links"), {}, context, std::move(done),
                            linksFromJson, Empty::kEmptyText);
}

void Session::news(QObject* context, Callback<std::vector<News>> done) {
  fetch<std::vector<News>>(Verb::kGet, address("/v1/cfg/news"), {}, context, std::move(done),
                           newsFromJson, Empty::kEmptyText);
}

void Session::notice(QObject* context, Callback<std::vector<Notice>> done) {
  fetch<std::vector<Notice>>(Verb::kGet, address("/v1/cfg/notice"), {}, context, std::move(done),
                             noticeFromJson, Empty::kEmptyText);
}

// The optional is null when the body is empty. Decoded text is wrapped in a value, and a decoding
// error becomes a failure, so the three cases stay apart.
void Session::version(QObject* context, Callback<std::optional<VersionLimit>> done) {
  fetch<std::optional<VersionLimit>>(
      Verb::kGet, address("/v1/cfg/version"), {}, context, std::move(done),
      [](std::string_view text) { return std::optional(VersionLimit::fromJson(text)); },
      Empty::kEmptyText);
}

// Follows the rule of version() for an empty body, on a route and with a record type of its own.
void Session::versionBeta(QObject* context, Callback<std::optional<VersionInfo>> done) {
  fetch<std::optional<VersionInfo>>(
      Verb::kGet, address("/v1/cfg/version.beta"), {}, context, std::move(done),
      [](std::string_view text) { return std::optional(VersionInfo::fromJson(text)); },
      Empty::kEmptyText);
}

// An empty body or null gives a default-made ShrinkList, which the caller sees as a success.
void Session::shrinkList(QObject* context, Callback<ShrinkList> done) {
  fetch<ShrinkList>(
      Verb::kGet, address("/v1/cfg/shrink"), {}, context, std::move(done),
      [](std::string_view text) { return ShrinkListFromMap(wire::ParseObject(text)); },
      Empty::kEmptyOrNull);
}

// Sends `ft` as a fixed 3, where queryFuncLine() fills the same parameter from its `chart_type`.
void Session::queryFuncSet(ID game, QObject* context, Callback<std::vector<FtSet>> done) {
  fetch<std::vector<FtSet>>(
      Verb::kGet, address("/v1/chart/set", {{"id", GameText(game)}, {"ft", QStringLiteral("3")}}),
      {}, context, std::move(done), ListOf<FtSet>(FtSet::fromMap));
}

void Session::queryFuncLine(ID game, int chart_type, QObject* context,
                            Callback<std::vector<FuncItem>> done) {
  fetch<std::vector<FuncItem>>(
      Verb::kGet,
      address("/v1/chart/list", {{"id", GameText(game)}, {"ft", QString::number(chart_type)}}), {},
      context, std::move(done), ListOf<FuncItem>(FuncItem::fromMap));
}

// Delivers the RpcResult as decoded. The Outcome tells whether a readable reply came; an error
// that the server names inside the reply sits in the RpcResult, so callers have to look at both.
// The same holds for the other methods that decode with Envelope.
void Session::queryChartLine(ID game, const QString& query, QObject* context,
                             Callback<RpcResult> done) {
  fetch<RpcResult>(Verb::kGet, address("/v1/chart/line", {{"id", GameText(game)}}, query), {},
                   context, std::move(done), Envelope);
}

void Session::queryChartBar(ID game, const QString& query, QObject* context,
                            Callback<RpcResult> done) {
  fetch<RpcResult>(Verb::kGet, address("/v1/chart/bar", {{"id", GameText(game)}}, query), {},
                   context, std::move(done), Envelope);
}

// An empty body gives a null optional without starting a decoding; queryChartOmit() has no such
// test and passes an empty body to FtTable::fromText.
void Session::queryChartTable(ID game, const QString& query, QObject* context,
                              Callback<std::optional<FtTable>> done) {
  fetchOffThread<std::optional<FtTable>>(
      address("/v1/chart/table", {{"id", GameText(game)}}, query), context, std::move(done),
      [](std::string_view text) {
        // Runs on a pool thread, RandomColors() included, so neither call may depend on the GUI
        // thread.
        return std::optional(FtTable::fromText(text, RandomColors()));
      },
      Empty::kEmptyText);
}

void Session::queryChartOmit(ID game, const QString& query, QObject* context,
                             Callback<FtTable> done) {
  fetchOffThread<FtTable>(address("/v1/chart/omit", {{"id", GameText(game)}}, query), context,
                          std::move(done), [](std::string_view text) {
                            return FtTable::fromText(text, RandomColors());
                          });
}

void Session::getFilterModule(ID game, QObject* context, Callback<ModuleInfoList> done) {
  // The game is a path segment here: index 3 gives /v1/tools/filter/3/module. The joined string is
  // a temporary that lives until the whole call ends, so the view that address() takes of it stays
  // valid.
  fetch<ModuleInfoList>(Verb::kGet,
                        address("/v1/tools/filter/" + GameText(game).toStdString() + "/module"), {},
                        context, std::move(done), ModuleInfoList::fromJson, Empty::kEmptyOrNull);
}

// Posts to the bare path, /v1/tools/filter/3 for index 3, where Filter() adds an operation after
// it.
void Session::FilterRun(ID game, const QString& body, QObject* context, Callback<RpcResult> done) {
  fetch<RpcResult>(Verb::kPost, address("/v1/tools/filter/" + GameText(game).toStdString()),
                   Body(body), context, std::move(done), Envelope);
}

void Session::FilterCode(ID game, const QString& body, QObject* context, Callback<RpcResult> done) {
  Filter(game, QStringLiteral("code"), body, context, std::move(done));
}

void Session::FilterOpenCode(ID game, const QString& body, QObject* context,
                             Callback<RpcResult> done) {
  Filter(game, QStringLiteral("open"), body, context, std::move(done));
}

// `operation` becomes the last path segment: index 3 with code posts to /v1/tools/filter/3/code.
// FilterCode() and FilterOpenCode() come through here with code and open. The segment is not
// escaped, so it must already be fit for a URL.
void Session::Filter(ID game, const QString& operation, const QString& body, QObject* context,
                     Callback<RpcResult> done) {
  fetch<RpcResult>(
      Verb::kPost,
      address("/v1/tools/filter/" + GameText(game).toStdString() + "/" + operation.toStdString()),
      Body(body), context, std::move(done), Envelope);
}

// `name` goes into the path without escaping, so it has to be a route name and not free text.
void Session::queryToolsApi(const QString& name, const QString& body, QObject* context,
                            Callback<RpcResult> done) {
  fetch<RpcResult>(Verb::kPost, address("/v1/tools/" + name.toStdString()), Body(body), context,
                   std::move(done), Envelope);
}

void Session::queryToolsHis(const QString& name, ID game, const QString& query, const QString& body,
                            QObject* context, Callback<RpcResult> done) {
  // The id comes last here, the reverse of queryHis(): n=10 with index 3 gives n=10&id=3, and an
  // empty query gives id=3 without a stray &. No pairs are passed to address(), so it puts the ?
  // in front of this tail.
  QString tail = query;
  if (!tail.isEmpty()) tail += u'&';
  tail += QStringLiteral("id=") + GameText(game);
  fetch<RpcResult>(Verb::kPost, address("/v1/tools/" + name.toStdString(), {}, tail), Body(body),
                   context, std::move(done), Envelope);
}

// Reads the reply object straight into an OperationResult, with no RpcResult around it, unlike
// queryToolsApi().
void Session::queryTools(const QString& body, QObject* context, Callback<OperationResult> done) {
  fetch<OperationResult>(
      Verb::kPost, address("/v1/tools/set"), Body(body), context, std::move(done),
      [](std::string_view text) { return OperationResult::fromMap(wire::ParseObject(text)); });
}

// Easily mixed up with codeSplit(): this one posts a text that the caller built to
// /v1/tools/split, the other a QueryCount to /v1/tools/code/split.
void Session::queryCodeSplit(const QString& body, QObject* context,
                             Callback<CodeSplitSetResult> done) {
  fetch<CodeSplitSetResult>(
      Verb::kPost, address("/v1/tools/split"), Body(body), context, std::move(done),
      [](std::string_view text) { return CodeSplitSetResult::fromJson(wire::ParseObject(text)); });
}

// `file` is turned into JSON before this call returns, so the caller need not keep it until the
// reply. The same holds for the other methods that take a record and post its toJson().
void Session::queryToolsDis(ID game, const FileCode& file, QObject* context,
                            Callback<RpcResult> done) {
  fetch<RpcResult>(Verb::kPost, address("/v1/tools/dis/" + GameText(game).toStdString()),
                   Body(file.toJson()), context, std::move(done), Envelope);
}

// The game goes in the URL and `body` is posted beside it. The decoder opens the RpcResult itself
// and builds the CodeOmitResult from its result and error message, with a null text when there is
// no error. An error named by the server therefore arrives inside a successful Outcome.
void Session::queryCodeHot(ID game, const QString& body, QObject* context,
                           Callback<CodeOmitResult> done) {
  fetch<CodeOmitResult>(Verb::kPost, address("/v1/hot", {{"id", GameText(game)}}), Body(body),
                        context, std::move(done), [](std::string_view text) {
                          const RpcResult r = RpcResult::fromJson(text);
                          return CodeOmitResult::fromMap(r.result,
                                                         r.error ? r.error->message : QString());
                        });
}

// Unwraps the reply just as queryCodeHot() does, from another route; a change to how the error
// message is passed on concerns both.
void Session::queryCodeOmit(ID game, const QString& body, QObject* context,
                            Callback<CodeOmitResult> done) {
  fetch<CodeOmitResult>(Verb::kPost, address("/v1/omit", {{"id", GameText(game)}}), Body(body),
                        context, std::move(done), [](std::string_view text) {
                          const RpcResult r = RpcResult::fromJson(text);
                          return CodeOmitResult::fromMap(r.result,
                                                         r.error ? r.error->message : QString());
                        });
}

void Session::Shrink(const ShrinkQuery& query, QObject* context, Callback<RpcResult> done) {
  fetch<RpcResult>(Verb::kPost, address("/v1/tools/code/shrink"), Body(query.toJson()), context,
                   std::move(done), Envelope);
}

// Posts an empty body. The answer comes when the synchronisation has ended, so the wait counts
// against the request time-out: 300,000 ms by default, or five minutes of silence.
void Session::syncNow(QObject* context, Callback<RpcResult> done) {
  fetch<RpcResult>(Verb::kPost, address("/v1/sync"), {}, context, std::move(done), Envelope);
}

// The verb alone separates this from syncNow(): a GET on the same path asks for the state and a
// POST starts the work.
void Session::syncState(QObject* context, Callback<RpcResult> done) {
  fetch<RpcResult>(Verb::kGet, address("/v1/sync"), {}, context, std::move(done), Envelope);
}

void Session::statsHit(const HitQuery& query, QObject* context, Callback<RpcResult> done) {
  fetch<RpcResult>(Verb::kPost, address("/v1/tools/code/stats/hit"), Body(query.toJson()), context,
                   std::move(done), Envelope);
}

// The reply has a result type of its own, so the whole body goes to VerticalResultRpc::fromJson
// instead of Envelope as in statsHit().
void Session::statsVertical(const VerticalQuery& query, QObject* context,
                            Callback<VerticalResultRpc> done) {
  fetch<VerticalResultRpc>(Verb::kPost, address("/v1/tools/code/stats/vertical"),
                           Body(query.toJson()), context, std::move(done),
                           VerticalResultRpc::fromJson);
}

void Session::parseCode(const Parse& parse, QObject* context, Callback<RpcResult> done) {
  fetch<RpcResult>(Verb::kPost, address("/v1/tools/parse/code"), Body(parse.toJson()), context,
                   std::move(done), Envelope);
}

// Takes the same Parse as parseCode(), but reads the reply object directly into a ParseResult,
// without an RpcResult around it.
void Session::parseOdds(const Parse& parse, QObject* context, Callback<ParseResult> done) {
  fetch<ParseResult>(
      Verb::kPost, address("/v1/tools/parse/odds"), Body(parse.toJson()), context, std::move(done),
      [](std::string_view text) { return ParseResult::fromMap(wire::ParseObject(text)); });
}

// fromRawJson gets the whole body text and does its own parsing, so a text it throws on becomes
// this call's failure. codePrizeRange() works the same way.
void Session::codePrize(const Parse& parse, QObject* context, Callback<Prize> done) {
  fetch<Prize>(Verb::kPost, address("/v1/tools/code/prize"), Body(parse.toJson()), context,
               std::move(done), Prize::fromRawJson);
}

void Session::codePrizeRange(const Parse& parse, QObject* context, Callback<JointPrize> done) {
  fetch<JointPrize>(Verb::kPost, address("/v1/tools/code/prize/range"), Body(parse.toJson()),
                    context, std::move(done), JointPrize::fromRawJson);
}

// Shares its QueryCount argument with codeSplit(); the route and the result type differ.
void Session::codeCount(const QueryCount& query, QObject* context, Callback<DcCodeCount> done) {
  fetch<DcCodeCount>(Verb::kPost, address("/v1/tools/code/count"), Body(query.toJson()), context,
                     std::move(done), DcCodeCount::fromJson);
}

void Session::codeSplit(const QueryCount& query, QObject* context, Callback<SplitResult> done) {
  fetch<SplitResult>(Verb::kPost, address("/v1/tools/code/split"), Body(query.toJson()), context,
                     std::move(done), SplitResult::fromJson);
}

// The match queries share /v1/c/query/m and are told apart by `id`: the caller's game here, 19 in
// queryDcMatch() and 20 in queryJcZqMatch(). `k` carries the issue here.
void Session::queryZcMatch(const QString& issue, ID game, QObject* context,
                           Callback<std::vector<MatchInfo>> done) {
  fetch<std::vector<MatchInfo>>(
      Verb::kGet, address("/v1/c/query/m", {{"k", issue}, {"id", GameText(game)}}), {}, context,
      std::move(done), ListOf<MatchInfo>(MatchInfo::fromMap));
}

// Hands the body on as text without parsing it, so an empty body is a success with an empty text.
// The length is passed along because a string_view need not end in a zero byte.
void Session::queryZcOdds(const QString& key, QObject* context, Callback<QString> done) {
  fetch<QString>(Verb::kGet, address("/v1/c/query/o", {{"k", key}, {"id", QStringLiteral("6")}}),
                 {}, context, std::move(done), [](std::string_view text) {
                   return QString::fromUtf8(text.data(), qsizetype(text.size()));
                 });
}

// Posts to the path that the odds queries read with GET.
void Session::saveUserOdds(const UserOddsArgs& odds, QObject* context, Callback<ParseResult> done) {
  fetch<ParseResult>(Verb::kPost, address("/v1/c/query/o"), Body(odds.toJson()), context,
                     std::move(done), ParseResult::fromJson);
}

// The optional is null for an empty body, while an empty JSON array gives a list without entries,
// so a caller can tell the two apart. A comma in `ids` is sent as %2C, since address() escapes the
// values.
void Session::queryDcMatch(const QString& key, const QString& ids, QObject* context,
                           Callback<std::optional<std::vector<DcMatchInfo>>> done) {
  fetch<std::optional<std::vector<DcMatchInfo>>>(
      Verb::kGet, address("/v1/c/query/m", {{"k", key}, {"id", QStringLiteral("19")}, {"i", ids}}),
      {}, context, std::move(done),
      [](std::string_view text) {
        return std::optional(wire::List<DcMatchInfo>(wire::ParseArray(text), DcMatchInfo::fromMap));
      },
      Empty::kEmptyText);
}

void Session::queryDcOdds(const QString& key, int number, const QString& ids, QObject* context,
                          Callback<std::optional<OddsMap>> done) {
  // Key and number are joined into one parameter: key 25 with number 7 is sent as k=25_7. The
  // underscore needs no escaping, so it arrives as written.
  fetch<std::optional<OddsMap>>(
      Verb::kGet,
      address(
          "/v1/c/query/o",
          {{"k", key + u'_' + QString::number(number)}, {"id", QStringLiteral("19")}, {"i", ids}}),
      {}, context, std::move(done),
      [](std::string_view text) { return std::optional(oddsFromMap(text)); }, Empty::kEmptyText);
}

// `k` is a fixed 0 here. Both an empty body and the text null give a null optional, where
// queryDcMatch() does so for the empty body alone.
void Session::queryJcZqMatch(QObject* context,
                             Callback<std::optional<std::vector<JcZqMatchInfo>>> done) {
  fetch<std::optional<std::vector<JcZqMatchInfo>>>(
      Verb::kGet,
      address("/v1/c/query/m", {{"k", QStringLiteral("0")}, {"id", QStringLiteral("20")}}), {},
      context, std::move(done),
      [](std::string_view text) { return std::optional(jcZqMatchInfoFromJson(text)); },
      Empty::kEmptyOrNull);
}

// Sends the same fixed parameters as queryJcZqMatch() to the odds route, but the text null is not
// tested for and goes to oddsFromMap.
void Session::queryJcZqOdds(QObject* context, Callback<std::optional<OddsMap>> done) {
  fetch<std::optional<OddsMap>>(
      Verb::kGet,
      address("/v1/c/query/o", {{"k", QStringLiteral("0")}, {"id", QStringLiteral("20")}}), {},
      context, std::move(done),
      [](std::string_view text) { return std::optional(oddsFromMap(text)); }, Empty::kEmptyText);
}

}  // namespace kelto::app
