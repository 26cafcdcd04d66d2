// The client against a loopback fake server: the exact requests of every endpoint method, the
// empty-body rules, reply decoding, status, time-outs, dropped callbacks and the requests held
// while the server is gone.
#include "services/session.h"

#include <sys/socket.h>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <functional>
#include <memory>
#include <type_traits>

#include "services/server_link.h"
#include "testing/await.h"
#include "testing/fake_http_server.h"

using namespace kelto::app;
using kelto::Json;
using kelto::app::testing::Await;
using kelto::app::testing::FakeHttpServer;
using kelto::app::testing::FakeRequest;
using kelto::app::testing::FakeResponse;

namespace {

// Compile-time test used by Summary() to choose its branch. The primary template answers false and
// the partial specialization below matches a std::vector with the default allocator.
template <typename>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};
// Same pattern for std::optional. An optional that holds a vector matches this trait and not
// IsVector, so Summary() gives "ok some" for it, without the list's size.
template <typename>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

// "fail", or "ok" with what the value holds: a list's size, "none" / "some", a catalogue's
// list sizes, an envelope's error or result.
template <typename T>
QString Summary(const Outcome<T>& outcome) {
  // The error text is dropped here, so a row that expects "fail" accepts a failure of whatever
  // cause. Tests that care about the cause read the outcome's error() themselves.
  if (!outcome.ok()) return QStringLiteral("fail");
  const T& v = outcome.value();
  // The branches have to be `if constexpr`: members such as size(), g or error exist only on some
  // of the reply types, and a discarded branch is not instantiated for the others.
  if constexpr (IsVector<T>::value) {
    return QStringLiteral("ok %1").arg(v.size());
  } else if constexpr (IsOptional<T>::value) {
    return v ? QStringLiteral("ok some") : QStringLiteral("ok none");
  } else if constexpr (std::is_same_v<T, ModuleInfoList>) {
    // Two empty lists give "ok g0 i0", the text the module rows of emptyBodies expect.
    return QStringLiteral("ok g%1 i%2").arg(v.g.size()).arg(v.i.size());
  } else if constexpr (std::is_same_v<T, RpcResult>) {
    // The error is tested before the result, so an envelope that carried both would be summarized
    // as an error.
    if (v.error) return QStringLiteral("ok error ") + v.error->message;
    return v.result ? QStringLiteral("ok result") : QStringLiteral("ok none");
  } else {
    return QStringLiteral("ok");
  }
}

// Starts one endpoint call; reports its summary.
using Invoke = std::function<void(Session&, std::function<void(QString)>)>;

// Adapts a plain text reporter to the typed callback an endpoint wants. T appears only in the
// return type, so each caller has to name it. The reporter is captured by value because the reply
// arrives after the row's lambda has returned.
template <typename T>
Callback<T> Report(std::function<void(QString)> report) {
  return [report](Outcome<T> outcome) { report(Summary(outcome)); };
}

// Makes close() reset the connection, as a killed process's sockets do.
void ResetOnClose(QTcpSocket* socket) {
  // Lingering switched on with a time of zero makes close() drop unsent data and send a reset
  // instead of the normal end of stream. The option acts at close, so it has to be set before the
  // socket is closed.
  const linger abort{1, 0};
  ::setsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abort,
               sizeof abort);
}

}  // namespace

// Lets an Invoke travel through QVariant, which addColumn<Invoke>() and QFETCH need. The macro
// specializes a Qt template, so it has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(Invoke)

class SessionTest : public QObject {
  Q_OBJECT

 private:
  // Sends one call and returns its summary.
  QString run(const Invoke& invoke) {
    // Two levels of outcome meet here. The endpoint's own failure has already become the text
    // "fail" and arrives as a value; the outer outcome holds an error only if the wait itself
    // produced one, and that error text is then returned in place of a summary.
    const Outcome<QString> out = Await<QString>([&](Callback<QString> done) {
      invoke(session_, [done](QString s) { done(std::move(s)); });
    });
    return out.ok() ? out.value() : out.error();
  }

  // Answers every request with `body` (and `status`).
  void answer(QByteArray body, int status = 200,
              QByteArray type = "application/json; charset=utf-8") {
    // The handler runs later, when a request comes in, so it captures copies of the body, status
    // and type rather than references to this method's parameters.
    server_.setHandler([=](const FakeRequest&) { return FakeResponse{status, body, type}; });
  }

  // One server, device and session serve the whole run. The order of the members matters: session_
  // is built from device_, so device_ must be constructed before it and destroyed after it.
  FakeHttpServer server_;
  DeviceData device_;
  Session session_{device_};

 private slots:
  // QtTest calls this before each test function and before each row of a data-driven one. It puts
  // back what tests change on the shared members: the server base, the time-outs and the holding
  // state. Clearing the server lets exactRequests count its own request alone.
  void init() {
    device_.setServer(server_.base());
    session_.setTimeouts(Session::kRequestTimeoutMs, Session::kStatusTimeoutMs);
    server_.clear();
    // Find() can yield null, so a session without a link is left alone here, whereas
    // brokenConnectionsAreHeld uses For(), which returns a reference.
    if (ServerLink* link = ServerLink::Find(session_)) link->setHolding(false);
  }

  // Each row holds a call and the request it must put on the wire. The target is compared as sent,
  // with its escapes and parameter order, so reordering parameters in the client breaks a row even
  // if a server would treat both forms alike.
  void exactRequests_data() {
    QTest::addColumn<Invoke>("invoke");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("body");
    // Sent as ready-made JSON and compared byte for byte, so the client must pass it on without
    // reformatting. The rows that use it capture by value, since their lambdas run after this
    // function has returned.
    const QString post_body = QStringLiteral("{\"m\":\"f\",\"p\":{}}");
    // The values are streamed in the order in which the columns were added. A row that leaves out
    // the body gets an empty one, so the GET rows also check that nothing is sent as a body.
    auto row = [](const char* name, Invoke invoke, const char* method, const char* target,
                  QByteArray body = {}) {
      QTest::newRow(name) << invoke << QByteArray(method) << QByteArray(target) << body;
    };
    using R = std::function<void(QString)>;
    // The game goes out as its number, here 3, and the window text follows it unchanged.
    row(
        "queryHis",
        [](Session& s, R r) {
          s.queryHis(ID::IdDlt, "by=0&limit=30&offset=0", nullptr, Report<Session::HisReply>(r));
        },
        "GET", "/v1/query?id=3&by=0&limit=30&offset=0");
    row(
        "queryDetails",
        [](Session& s, R r) {
          s.queryDetails(ID::IdSsq, 2023001, nullptr, Report<Rpc<CodeDetails>>(r));
        },
        "GET", "/v1/query?id=2&issue=2023001");
    // An empty id is still sent as "id=", so asking for the whole list differs from asking for one
    // game only in the value.
    row(
        "lastCode all",
        [](Session& s, R r) { s.lastCode("", 0, nullptr, Report<std::vector<LastCode>>(r)); },
        "GET", "/v1/fc/last?id=&of=0");
    row(
        "lastCode one",
        [](Session& s, R r) { s.lastCode("22", 3, nullptr, Report<std::vector<LastCode>>(r)); },
        "GET", "/v1/fc/last?id=22&of=3");
    row(
        "drawStatus", [](Session& s, R r) { s.drawStatus(nullptr, Report<DrawTimes>(r)); }, "GET",
        "/v1/fc/status");
    row(
        "querySaleIssue",
        [](Session& s, R r) { s.querySaleIssue(ID::IdZc, nullptr, Report<std::vector<Issue>>(r)); },
        "GET", "/v1/i/query?id=6");
    row(
        "helps", [](Session& s, R r) { s.helps(nullptr, Report<std::vector<Help>>(r)); }, "GET",
        "/v1/cfg/help");
    row(
        "links", [](Session& s, R r) { s.links(nullptr, Report<std::vector<Links>>(r)); }, "GET",
        "/v1/cfg/links");
    row(
        "news", [](Session& s, R r) { s.news(nullptr, Report<std::vector<News>>(r)); }, "GET",
        "/v1/cfg/news");
    row(
        "notice", [](Session& s, R r) { s.notice(nullptr, Report<std::vector<Notice>>(r)); }, "GET",
        "/v1/cfg/notice");
    row(
        "version",
        [](Session& s, R r) { s.version(nullptr, Report<std::optional<VersionLimit>>(r)); }, "GET",
        "/v1/cfg/version");
    row(
        "shrinkList", [](Session& s, R r) { s.shrinkList(nullptr, Report<ShrinkList>(r)); }, "GET",
        "/v1/cfg/shrink");
    // The caller passes only the game; "ft=3" is added by the client. In queryFuncLine below, the
    // same parameter comes from the caller.
    row(
        "queryFuncSet",
        [](Session& s, R r) { s.queryFuncSet(ID::IdP3, nullptr, Report<std::vector<FtSet>>(r)); },
        "GET", "/v1/chart/set?id=4&ft=3");
    row(
        "queryFuncLine",
        [](Session& s, R r) {
          s.queryFuncLine(ID::IdP3, 2, nullptr, Report<std::vector<FuncItem>>(r));
        },
        "GET", "/v1/chart/list?id=4&ft=2");
    // The comma in "hz,kd" stays as it is, because this argument is a finished piece of query
    // text. Compare queryDcOdds, where a single value is passed and its comma is escaped.
    row(
        "queryChartLine",
        [](Session& s, R r) {
          s.queryChartLine(ID::IdP3, "fn=hz,kd&by=0&limit=30", nullptr, Report<RpcResult>(r));
        },
        "GET", "/v1/chart/line?id=4&fn=hz,kd&by=0&limit=30");
    row(
        "queryChartBar",
        [](Session& s, R r) { s.queryChartBar(ID::IdP3, "fn=hz", nullptr, Report<RpcResult>(r)); },
        "GET", "/v1/chart/bar?id=4&fn=hz");
    row(
        "queryChartTable",
        [](Session& s, R r) {
          s.queryChartTable(ID::IdP3, "fn=hz", nullptr, Report<std::optional<FtTable>>(r));
        },
        "GET", "/v1/chart/table?id=4&fn=hz");
    row(
        "queryChartOmit",
        [](Session& s, R r) { s.queryChartOmit(ID::IdP3, "fn=hz", nullptr, Report<FtTable>(r)); },
        "GET", "/v1/chart/omit?id=4&fn=hz");
    // In the filter endpoints the game number is a path segment and not a query parameter: 22
    // stands between "filter" and "module".
    row(
        "getFilterModule",
        [](Session& s, R r) { s.getFilterModule(ID::IdKl8, nullptr, Report<ModuleInfoList>(r)); },
        "GET", "/v1/tools/filter/22/module");
    row(
        "FilterRun",
        [=](Session& s, R r) { s.FilterRun(ID::IdSsq, post_body, nullptr, Report<RpcResult>(r)); },
        "POST", "/v1/tools/filter/2", post_body.toUtf8());
    row(
        "FilterCode",
        [=](Session& s, R r) { s.FilterCode(ID::IdSsq, post_body, nullptr, Report<RpcResult>(r)); },
        "POST", "/v1/tools/filter/2/code", post_body.toUtf8());
    row(
        "FilterOpenCode",
        [=](Session& s, R r) {
          s.FilterOpenCode(ID::IdSsq, post_body, nullptr, Report<RpcResult>(r));
        },
        "POST", "/v1/tools/filter/2/open", post_body.toUtf8());
    // The action may have several segments; its slash must reach the server as a path separator
    // and not as %2F.
    row(
        "Filter",
        [=](Session& s, R r) {
          s.Filter(ID::IdSsq, "basket/undo", post_body, nullptr, Report<RpcResult>(r));
        },
        "POST", "/v1/tools/filter/2/basket/undo", post_body.toUtf8());
    row(
        "queryToolsApi",
        [=](Session& s, R r) {
          s.queryToolsApi("merge", post_body, nullptr, Report<RpcResult>(r));
        },
        "POST", "/v1/tools/merge", post_body.toUtf8());
    // Here the window comes first and the id last, the reverse of queryHis. The body is raw JSON
    // and goes out unchanged next to the query.
    row(
        "queryToolsHis follow",
        [](Session& s, R r) {
          s.queryToolsHis("code/follow/kl8", ID::IdKl8, "by=0&limit=30&offset=0",
                          R"({"v":[1,2],"i":22,"d":true})", nullptr, Report<RpcResult>(r));
        },
        "POST", "/v1/tools/code/follow/kl8?by=0&limit=30&offset=0&id=22",
        R"({"v":[1,2],"i":22,"d":true})");
    // With an empty window the query is just "id=4", with no stray "&" left in front of it.
    row(
        "queryToolsHis without a window",
        [](Session& s, R r) {
          s.queryToolsHis("code/history/p3", ID::IdP3, "", "{}", nullptr, Report<RpcResult>(r));
        },
        "POST", "/v1/tools/code/history/p3?id=4", "{}");
    row(
        "queryTools",
        [=](Session& s, R r) { s.queryTools(post_body, nullptr, Report<OperationResult>(r)); },
        "POST", "/v1/tools/set", post_body.toUtf8());
    row(
        "queryCodeSplit",
        [=](Session& s, R r) {
          s.queryCodeSplit(post_body, nullptr, Report<CodeSplitSetResult>(r));
        },
        "POST", "/v1/tools/split", post_body.toUtf8());
    // The fourth value of the FileCode is empty and its key is left out of the body, which has
    // only "c", "f" and "b".
    row(
        "queryToolsDis",
        [](Session& s, R r) {
          s.queryToolsDis(ID::IdSsq, FileCode{{"c"}, "f", "b", ""}, nullptr, Report<RpcResult>(r));
        },
        "POST", "/v1/tools/dis/2", "{\"c\":[\"c\"],\"f\":\"f\",\"b\":\"b\"}");
    row(
        "queryCodeHot",
        [=](Session& s, R r) {
          s.queryCodeHot(ID::IdP3, post_body, nullptr, Report<CodeOmitResult>(r));
        },
        "POST", "/v1/hot?id=4", post_body.toUtf8());
    row(
        "queryCodeOmit",
        [=](Session& s, R r) {
          s.queryCodeOmit(ID::IdP3, post_body, nullptr, Report<CodeOmitResult>(r));
        },
        "POST", "/v1/omit?id=4", post_body.toUtf8());
    // In contrast to the empty field of queryToolsDis, a false flag and an empty array are written
    // out here, as "b":false and "c":[].
    row(
        "Shrink",
        [](Session& s, R r) {
          s.Shrink(ShrinkQuery{"v", 1, 2, false, Json::array()}, nullptr, Report<RpcResult>(r));
        },
        "POST", "/v1/tools/code/shrink", "{\"v\":\"v\",\"h\":1,\"i\":2,\"b\":false,\"c\":[]}");
    row(
        "statsHit",
        [](Session& s, R r) {
          s.statsHit(HitQuery{"f", "v", 3}, nullptr, Report<RpcResult>(r));
        },
        "POST", "/v1/tools/code/stats/hit", "{\"f\":\"f\",\"v\":\"v\",\"i\":3}");
    row(
        "statsVertical",
        [](Session& s, R r) {
          s.statsVertical(VerticalQuery{"f", "v", 3, 1}, nullptr, Report<VerticalResultRpc>(r));
        },
        "POST", "/v1/tools/code/stats/vertical", "{\"f\":\"f\",\"v\":\"v\",\"i\":3,\"c\":1}");
    // The game inside the body is written as its number: IdSsq becomes "i":2.
    row(
        "parseCode",
        [](Session& s, R r) {
          s.parseCode(Parse{"01 02", ID::IdSsq}, nullptr, Report<RpcResult>(r));
        },
        "POST", "/v1/tools/parse/code", "{\"v\":\"01 02\",\"i\":2}");
    row(
        "parseOdds",
        [](Session& s, R r) {
          s.parseOdds(Parse{"1.5", ID::IdDc}, nullptr, Report<ParseResult>(r));
        },
        "POST", "/v1/tools/parse/odds", "{\"v\":\"1.5\",\"i\":19}");
    row(
        "codePrize",
        [](Session& s, R r) {
          s.codePrize(Parse{"x", ID::IdJcZq}, nullptr, Report<Prize>(r));
        },
        "POST", "/v1/tools/code/prize", "{\"v\":\"x\",\"i\":20}");
    // The last member of the QueryCount is left empty and has no key in the body; codeSplit below
    // sends the same three keys.
    row(
        "codeCount",
        [](Session& s, R r) {
          s.codeCount(QueryCount{"x", 19, 2, {}}, nullptr, Report<DcCodeCount>(r));
        },
        "POST", "/v1/tools/code/count", "{\"v\":\"x\",\"i\":19,\"o\":2}");
    row(
        "codeSplit",
        [](Session& s, R r) {
          s.codeSplit(QueryCount{"x", 19, 2, {}}, nullptr, Report<SplitResult>(r));
        },
        "POST", "/v1/tools/code/split", "{\"v\":\"x\",\"i\":19,\"o\":2}");
    row(
        "queryZcMatch",
        [](Session& s, R r) {
          s.queryZcMatch("23045", ID::IdZc, nullptr, Report<std::vector<MatchInfo>>(r));
        },
        "GET", "/v1/c/query/m?k=23045&id=6");
    // The call has no game argument; the client adds "id=6" itself, after the key.
    row(
        "queryZcOdds", [](Session& s, R r) { s.queryZcOdds("23045", nullptr, Report<QString>(r)); },
        "GET", "/v1/c/query/o?k=23045&id=6");
    // Saving uses the same path as reading the odds; the POST method and the body tell the two
    // apart.
    row(
        "saveUserOdds",
        [](Session& s, R r) {
          s.saveUserOdds(UserOddsArgs{"1", 6, "k"}, nullptr, Report<ParseResult>(r));
        },
        "POST", "/v1/c/query/o", "{\"v\":\"1\",\"i\":6,\"k\":\"k\"}");
    // An empty last argument still produces "i=", unlike the empty window of queryToolsHis, which
    // disappears.
    row(
        "queryDcMatch",
        [](Session& s, R r) {
          s.queryDcMatch("230316", "", nullptr, Report<std::optional<std::vector<DcMatchInfo>>>(r));
        },
        "GET", "/v1/c/query/m?k=230316&id=19&i=");
    // The second argument is joined to the key with an underscore, so "230316" and 2 become
    // "k=230316_2". The list "1,2" is escaped as one value and goes out as "1%2C2".
    row(
        "queryDcOdds",
        [](Session& s, R r) {
          s.queryDcOdds("230316", 2, "1,2", nullptr, Report<std::optional<OddsMap>>(r));
        },
        "GET", "/v1/c/query/o?k=230316_2&id=19&i=1%2C2");
    // There is nothing for the caller to choose: the key 0 and the game 20 are both supplied by
    // the client.
    row(
        "queryJcZqMatch",
        [](Session& s, R r) {
          s.queryJcZqMatch(nullptr, Report<std::optional<std::vector<JcZqMatchInfo>>>(r));
        },
        "GET", "/v1/c/query/m?k=0&id=20");
    row(
        "queryJcZqOdds",
        [](Session& s, R r) { s.queryJcZqOdds(nullptr, Report<std::optional<OddsMap>>(r)); }, "GET",
        "/v1/c/query/o?k=0&id=20");
    // Without escaping, the "&" would start a new parameter. A space becomes %20, "&" %26, "="
    // %3D, and the Chinese character becomes its three UTF-8 bytes, %E4%B8%AD.
    row(
        "values are escaped",
        [](Session& s, R r) { s.queryZcOdds("a b&c=中", nullptr, Report<QString>(r)); }, "GET",
        "/v1/c/query/o?k=a%20b%26c%3D%E4%B8%AD&id=6");
  }
  void exactRequests() {
    QFETCH(Invoke, invoke);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, body);
    // The summary is ignored on purpose: only the request counts here, and it has been sent
    // whether or not the reply could be decoded.
    run(invoke);
    // Also guards the index below, since a failed QCOMPARE returns from the test. A second request
    // for the same call would fail here too.
    QCOMPARE(server_.requests().size(), size_t(1));
    const FakeRequest& sent = server_.requests()[0];
    QCOMPARE(sent.method, method);
    QCOMPARE(sent.target, target);
    QCOMPARE(sent.body, body);
    // A GET carries a content type although it has no body, and without the charset that the POST
    // requests name.
    QCOMPARE(sent.header("Content-Type"), method == "GET"
                                              ? QByteArray("application/json")
                                              : QByteArray("application/json; charset=utf-8"));
    QVERIFY(sent.header("Origin").isEmpty());
  }

  // What an empty body or a JSON null means is decided per endpoint, and the two may differ for
  // the same one. The rows pin this down, so a common rule for every endpoint would break some of
  // them.
  void emptyBodies_data() {
    QTest::addColumn<Invoke>("invoke");
    QTest::addColumn<QByteArray>("body");
    // The rows stream plain string literals into this column; QtTest turns them into QString.
    QTest::addColumn<QString>("expected");
    using R = std::function<void(QString)>;
    const Invoke sale = [](Session& s, R r) {
      s.querySaleIssue(ID::IdSsq, nullptr, Report<std::vector<Issue>>(r));
    };
    const Invoke helps = [](Session& s, R r) { s.helps(nullptr, Report<std::vector<Help>>(r)); };
    const Invoke links = [](Session& s, R r) { s.links(nullptr, Report<std::vector<Links>>(r)); };
    const Invoke version = [](Session& s, R r) {
      s.version(nullptr, Report<std::optional<VersionLimit>>(r));
    };
    const Invoke shrink = [](Session& s, R r) { s.shrinkList(nullptr, Report<ShrinkList>(r)); };
    const Invoke table = [](Session& s, R r) {
      s.queryChartTable(ID::IdP3, "", nullptr, Report<std::optional<FtTable>>(r));
    };
    const Invoke module = [](Session& s, R r) {
      s.getFilterModule(ID::IdP3, nullptr, Report<ModuleInfoList>(r));
    };
    const Invoke dc = [](Session& s, R r) {
      s.queryDcMatch("k", "", nullptr, Report<std::optional<std::vector<DcMatchInfo>>>(r));
    };
    const Invoke jc = [](Session& s, R r) {
      s.queryJcZqMatch(nullptr, Report<std::optional<std::vector<JcZqMatchInfo>>>(r));
    };
    const Invoke his = [](Session& s, R r) {
      s.queryHis(ID::IdP3, "", nullptr, Report<Session::HisReply>(r));
    };
    const Invoke last = [](Session& s, R r) {
      s.lastCode("", 0, nullptr, Report<std::vector<LastCode>>(r));
    };
    const Invoke line = [](Session& s, R r) {
      s.queryChartLine(ID::IdP3, "", nullptr, Report<RpcResult>(r));
    };
    QTest::newRow("sale issues, empty") << sale << QByteArray("") << "ok 0";
    QTest::newRow("sale issues, null") << sale << QByteArray("null") << "ok 0";
    QTest::newRow("helps, empty") << helps << QByteArray("") << "ok 0";
    // An empty body counts as no entries, but null is refused, while the sale issues above accept
    // both as an empty list.
    QTest::newRow("helps, null") << helps << QByteArray("null") << "fail";
    QTest::newRow("links, empty") << links << QByteArray("") << "ok 0";
    QTest::newRow("version, empty") << version << QByteArray("") << "ok none";
    QTest::newRow("version, null") << version << QByteArray("null") << "fail";
    QTest::newRow("shrink, empty") << shrink << QByteArray("") << "ok 0";
    QTest::newRow("shrink, null") << shrink << QByteArray("null") << "ok 0";
    QTest::newRow("chart table, empty") << table << QByteArray("") << "ok none";
    QTest::newRow("chart table, null") << table << QByteArray("null") << "fail";
    QTest::newRow("module, empty") << module << QByteArray("") << "ok g0 i0";
    QTest::newRow("module, null") << module << QByteArray("null") << "ok g0 i0";
    QTest::newRow("single matches, empty") << dc << QByteArray("") << "ok none";
    QTest::newRow("single matches, null") << dc << QByteArray("null") << "fail";
    // Null gives an empty optional here, yet the single matches in the row above, also an optional
    // list, fail on it.
    QTest::newRow("football matches, null") << jc << QByteArray("null") << "ok none";
    // History has no empty form: neither an empty body nor null stands for "no draws".
    QTest::newRow("history, empty") << his << QByteArray("") << "fail";
    QTest::newRow("history, null") << his << QByteArray("null") << "fail";
    // A game without draws: the server answers null.
    QTest::newRow("latest draws, empty") << last << QByteArray("") << "ok 0";
    QTest::newRow("latest draws, null") << last << QByteArray("null") << "ok 0";
    QTest::newRow("chart line, null") << line << QByteArray("null") << "fail";
  }
  void emptyBodies() {
    QFETCH(Invoke, invoke);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    // Empty bodies come with status 400 and null with 200. The rows that expect "ok" for an empty
    // body therefore also show that the status code alone does not fail those calls.
    answer(body, body.isEmpty() ? 400 : 200);
    QCOMPARE(run(invoke), expected);
  }

  void historyResultIsRead() {
    // The second entry has only its issue number. The missing "c" must leave an empty code instead
    // of failing the call, which the last check confirms.
    answer(R"({"result":[{"i":2023002,"d":"2023-01-03T21:15:00+08:00","c":"1 2"},{"i":2023001}]})");
    const auto out = Await<Session::HisReply>(
        [&](auto done) { session_.queryHis(ID::IdSsq, "by=0", nullptr, done); });
    QVERIFY(out.ok());
    QCOMPARE(out.value().result->size(), size_t(2));
    QCOMPARE(out.value().result->at(0).issue, 2023002);
    QCOMPARE(out.value().result->at(1).code, QString());
  }

  // A failing status code does not hide the envelope: its error reaches the caller.
  void errorEnvelopeWithStatus500() {
    answer(R"({"error":{"code":0,"message":"暂不支持的彩种"}})", 500);
    const auto out =
        Await<RpcResult>([&](auto done) { session_.queryChartLine(ID::IdP3, "", nullptr, done); });
    // A successful outcome means that an envelope was read, not that the server did what was
    // asked, so callers have to look at its error as well.
    QVERIFY(out.ok());
    QCOMPARE(out.value().error->message, QStringLiteral("暂不支持的彩种"));
    QVERIFY(!out.value().result);
  }

  // CodeOmitResult is not handed over as an envelope: the error's message is moved into its own
  // message field and the values stay empty, while the outcome still counts as ok.
  void omitCarriesTheErrorMessage() {
    answer(R"({"error":{"code":0,"message":"无效参数"}})");
    const auto out = Await<CodeOmitResult>(
        [&](auto done) { session_.queryCodeOmit(ID::IdP3, "{}", nullptr, done); });
    QVERIFY(out.ok());
    QCOMPARE(out.value().message, QStringLiteral("无效参数"));
    QVERIFY(out.value().values.empty());
  }

  void badItemFailsTheCall() {
    // The first entry is good and the second has an "i" of 29, which is refused as a game id. One
    // bad entry fails the whole list rather than being skipped, and the error says what was wrong.
    answer(R"([{"i":2,"v":{"i":1}},{"i":29,"v":{"i":1}}])");
    const auto out =
        Await<std::vector<LastCode>>([&](auto done) { session_.lastCode("", 0, nullptr, done); });
    QVERIFY(!out.ok());
    QVERIFY(out.error().contains(QStringLiteral("game id")));
  }

  void charset_data() {
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    // queryZcOdds hands over the body as text without parsing it as JSON, so the quotation marks
    // are part of the expected value.
    QTest::newRow("no charset is UTF-8")
        << QByteArray("application/json") << QByteArray("\"双色球\"")
        << QStringLiteral("\"双色球\"");
    QTest::newRow("no content type")
        << QByteArray() << QByteArray("\"快乐8\"") << QStringLiteral("\"快乐8\"");
    // The charset name may be quoted and in capitals.
    QTest::newRow("named UTF-8") << QByteArray("text/plain; charset=\"UTF-8\"")
                                 << QByteArray("\"七星彩\"") << QStringLiteral("\"七星彩\"");
    // The single byte E9 is "é" in Latin-1 but is not valid UTF-8 on its own, so this row passes
    // only if the named charset is used.
    QTest::newRow("named Latin-1") << QByteArray("text/plain; charset=ISO-8859-1")
                                   << QByteArray("caf\xe9") << QStringLiteral("café");
  }
  void charset() {
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    answer(body, 200, type);
    const auto out = Await<QString>([&](auto done) { session_.queryZcOdds("1", nullptr, done); });
    QVERIFY(out.ok());
    QCOMPARE(out.value(), text);
  }

  // Surrounding white space is ignored, but the rest must be exactly "ok": "  ok \r\n" counts as
  // up, while "OK" fails on case and "okay" shows that a matching start is not enough.
  void status_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("up");
    QTest::newRow("ok and line end") << QByteArray("ok\n") << true;
    QTest::newRow("ok with blanks") << QByteArray("  ok \r\n") << true;
    QTest::newRow("capitals") << QByteArray("OK") << false;
    QTest::newRow("other text") << QByteArray("okay") << false;
    QTest::newRow("empty") << QByteArray("") << false;
  }
  void status() {
    QFETCH(QByteArray, body);
    QFETCH(bool, up);
    answer(body, 200, "text/plain; charset=utf-8");
    // status() reports a plain bool instead of an Outcome, so a lambda passes it on to the waiting
    // callback.
    const auto out =
        Await<bool>([&](auto done) { session_.status(nullptr, [done](bool b) { done(b); }); });
    QCOMPARE(out.value(), up);
    // The health check is outside the "/v1" prefix that the endpoint calls use.
    QCOMPARE(server_.requests().at(0).target, QByteArray("/status"));
  }

  void refusedConnection() {
    QTcpServer closed;
    // Port 0 lets the system choose a free port. Closing the listener afterwards leaves an address
    // where nothing listens, so connecting is refused. The port has to be read before close().
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    device_.setServer(QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort()));
    closed.close();
    const auto up =
        Await<bool>([&](auto done) { session_.status(nullptr, [done](bool b) { done(b); }); });
    QCOMPARE(up.value(), false);
    const auto his = Await<Session::HisReply>(
        [&](auto done) { session_.queryHis(ID::IdP3, "", nullptr, done); });
    QVERIFY(!his.ok());
    QVERIFY(his.error() != QStringLiteral("no callback"));
  }

  // While the link holds, a write whose connection breaks waits for the server instead of
  // failing: refused, closed before the reply, reset with the request in flight (the server
  // killed), or closed or reset as soon as it is accepted (a dying server's backlog); once
  // holding ends it fails with the connection's error.
  void brokenConnectionsAreHeld_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("refused") << QStringLiteral("refused");
    QTest::newRow("closed") << QStringLiteral("closed");
    QTest::newRow("reset") << QStringLiteral("reset");
    QTest::newRow("kept-alive then reset") << QStringLiteral("kept");
    QTest::newRow("closed on accept") << QStringLiteral("accepted");
    QTest::newRow("reset on accept") << QStringLiteral("accepted-reset");
  }

  void brokenConnectionsAreHeld() {
    QFETCH(QString, how);
    QTcpServer dying;
    QVERIFY(dying.listen(QHostAddress::LocalHost, 0));
    device_.setServer(QStringLiteral("http://127.0.0.1:%1").arg(dying.serverPort()));
    // With the listener gone the handler below does not run; the client's connection attempt
    // itself fails.
    if (how == u"refused") dying.close();
    // Shared by the handlers of every connection, so only the first request in the "kept" case
    // gets a reply, even if the second one arrives on a new connection.
    auto answered = std::make_shared<bool>(false);
    connect(&dying, &QTcpServer::newConnection, &dying, [&dying, how, answered] {
      QTcpSocket* socket = dying.nextPendingConnection();
      // These two cases end the connection before anything is read from it, so no request is taken
      // in.
      if (how.startsWith(u"accepted")) {
        if (how == u"accepted-reset") ResetOnClose(socket);
        socket->close();
        return;
      }
      connect(socket, &QTcpSocket::readyRead, socket, [socket, how, answered] {
        // The reply is complete, with a Content-Length of 2 for "{}", and HTTP/1.1 keeps the
        // connection open by default. The client can then reuse it for the next write, which is
        // the one that gets reset.
        if (how == u"kept" && !*answered) {
          *answered = true;
          socket->readAll();
          socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}");
          return;
        }
        if (how == u"reset" || how == u"kept") ResetOnClose(socket);
        socket->close();
      });
    });
    // Uses up the one good reply before holding starts, so that the write under test meets a
    // server that has answered before.
    if (how == u"kept") {
      const auto first = Await<Session::HttpReply>([&](auto done) {
        session_.put(session_.server() + QStringLiteral("/v1/box?key=kelto.001"), "{}", nullptr,
                     done);
      });
      QVERIFY(first.ok());
    }
    ServerLink& link = ServerLink::For(session_);
    // Holding has to be on before the write is made, since the break may come as soon as the event
    // loop runs.
    link.setHolding(true);
    bool called = false;
    QString error;
    session_.put(session_.server() + QStringLiteral("/v1/box?key=kelto.001"), "{}", nullptr,
                 [&](Outcome<Session::HttpReply> reply) {
                   called = true;
                   if (!reply.ok()) error = reply.error();
                 });
    // Waits for either result, so a write that fails at once ends the wait early and the next
    // check can print its error.
    QTRY_VERIFY2(called || link.heldCount() == 1, "the write neither failed nor was held");
    QVERIFY2(!called, qPrintable(error));
    QCOMPARE(link.heldCount(), 1);
    // The held write is failed inside this call: `called` is checked right after it, without
    // running the event loop in between. A change that delivers the failure later would break this
    // check.
    link.setHolding(false);
    QVERIFY(called);
    QVERIFY(!error.isEmpty());
  }

  void silentServerTimesOut() {
    server_.setHandler([](const FakeRequest&) { return FakeResponse{200, {}, {}, 0, true}; });
    // The first value is for ordinary requests, the second for status(). They differ so that the
    // "200 ms" in the error below shows which of the two was applied; init() restores the usual
    // ones.
    session_.setTimeouts(200, 100);
    const auto up =
        Await<bool>([&](auto done) { session_.status(nullptr, [done](bool b) { done(b); }); });
    QCOMPARE(up.value(), false);
    const auto his = Await<Session::HisReply>(
        [&](auto done) { session_.queryHis(ID::IdP3, "", nullptr, done); });
    QVERIFY(!his.ok());
    QVERIFY(his.error().contains(QStringLiteral("no reply within 200 ms")));
  }

  // The server base is read at every call.
  void followsTheServerBase() {
    FakeHttpServer other;
    // Only the device data changes and session_ is not told. The base keeps pointing at this local
    // server until init() sets it back for the next test.
    device_.setServer(other.base());
    run([](Session& s, std::function<void(QString)> r) {
      s.drawStatus(nullptr, Report<DrawTimes>(r));
    });
    QCOMPARE(other.requests().size(), size_t(1));
    QVERIFY(server_.requests().empty());
  }

  void deadContextDropsTheCallback() {
    server_.setHandler([](const FakeRequest&) {
      return FakeResponse{200, "[]", "application/json", 300};
    });
    bool called = false;
    auto* context = new QObject;
    session_.lastCode("", 0, context, [&called](Outcome<std::vector<LastCode>>) { called = true; });
    // Makes sure the request has reached the server, so that the context is deleted while the
    // reply is pending and not before anything was sent.
    QTRY_COMPARE(server_.requests().size(), size_t(1));
    delete context;
    // Sent later with the same delay, this request is answered after the dropped one would be.
    QVERIFY(Await<std::vector<LastCode>>([&](auto done) {
              session_.lastCode("", 0, nullptr, done);
            }).ok());
    QVERIFY(!called);
  }
};

// Network and event loop need only a QCoreApplication, so the test runs without a display. The moc
// include below is needed because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(SessionTest)
#include "session_test.moc"
