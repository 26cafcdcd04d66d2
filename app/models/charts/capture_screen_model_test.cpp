// The capture run with the page played by the test: the order of the steps, the files and
// their folder, the window frames around wide presets, stopping, failures that name their
// preset, and leaving the screen during a run. The fixed waits are sped up (AppClock).
#include "models/charts/capture_screen_model.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QWindow>
#include <memory>

#include "models/charts/capture_presets.h"
#include "services/app_clock.h"
#include "services/device_data.h"

using namespace kelto::app;

namespace {

// 2026-03-07 23:59:59, a second before midnight.
const QDateTime kOpened(QDate(2026, 3, 7), QTime(23, 59, 59));

// Answers the model as the page does: data as soon as a build appears, the area as an image
// of the area's size; `withhold` keeps the data of every build back.
class FakePage : public QObject {
 public:
  FakePage(CaptureScreenModel& model, bool withhold = false) : model_(model) {
    if (!withhold) {
      connect(&model, &CaptureScreenModel::presetChanged, this, [this] {
        QTimer::singleShot(0, this,
                           [this, serial = model_.serial()] { model_.dataArrived(serial); });
      });
    }
    connect(&model, &CaptureScreenModel::captureWanted, this, [this](int serial) {
      progress << model_.progress();
      heights << model_.areaHeight();
      const QVariantMap preset = model_.preset();
      kinds << preset.value("kind").toInt() * 10 + preset.value("spiral").toInt();
      widths << (model_.window() ? model_.window()->width() : 0);
      QImage image(int(model_.areaWidth()), 20, QImage::Format_RGB32);
      image.fill(Qt::white);
      model_.captured(serial, image);
    });
  }
  QStringList progress;
  QList<double> heights;
  QList<int> widths;
  QList<int> kinds;  // 0 a trend table, 10 the row-column chart, 20/21 the spiral 01~80/80~01

 private:
  CaptureScreenModel& model_;
};

}  // namespace

class CaptureScreenModelTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  DeviceData device_;

  QString gameFolder(const QString& game) const {
    return device_.documentsDirectory() + QStringLiteral("/走势截图/2026-03/7/") + game;
  }
  QStringList files(const QString& game) const {
    return QDir(gameFolder(game)).entryList(QDir::Files, QDir::Name);
  }

 private slots:
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    device_ = DeviceData();
    device_.initPathInfo({dir_->path() + QStringLiteral("/documents"), dir_->path()},
                         QStringLiteral("x"));
    AppClock::SetSpeed(200);
    AppClock::SetNow(kOpened);
  }
  void cleanup() {
    AppClock::SetSpeed(1);
    AppClock::SetNow(std::nullopt);
  }

  void opensOnTheTestPreset() {
    CaptureScreenModel model(device_);
    QCOMPARE(model.folder(), device_.documentsDirectory() + QStringLiteral("/走势截图/2026-03/7"));
    QCOMPARE(model.busy(), false);
    QCOMPARE(model.preset().value("name").toString(), QStringLiteral("邻孤传"));
    QCOMPARE(model.areaHeight(), 0.0);  // no width yet: a square area
    model.setAreaWidth(1080);
    QCOMPARE(model.areaHeight(), CaptureTableHeight(ChartOriginKl8Test()[0], 1080, 30));
    QCOMPARE(model.picture(), QString());
  }

  // A whole list, across midnight: every file in the folder of the opening day.
  void runWritesEveryPresetInOrder() {
    CaptureScreenModel model(device_);
    model.setAreaWidth(1080);
    FakePage page(model);
    QSignalSpy finished(&model, &CaptureScreenModel::finished);
    QSignalSpy saved(&model, &CaptureScreenModel::saved);
    model.run(int(ID::IdQlc));
    QVERIFY(model.busy());
    AppClock::SetNow(kOpened.addSecs(2));
    model.run(int(ID::IdSsq));  // ignored while the run is under way
    QVERIFY(finished.wait(20000));
    QCOMPARE(model.busy(), false);
    QCOMPARE(model.progress(), QString());
    QCOMPARE(saved.count(), 6);
    QCOMPARE(files(QStringLiteral("七乐彩")),
             (QStringList{"01_基本走势.png", "02_012路分布.png", "03_邻码分布.png",
                          "04_孤码分布.png", "05_传码分布.png", "06_综合数据.png"}));
    QCOMPARE(files(QStringLiteral("双色球")), QStringList());
    QCOMPARE(page.progress.first(), QStringLiteral("1 / 6 基本走势"));
    QCOMPARE(page.progress.last(), QStringLiteral("6 / 6 综合数据"));
    QCOMPARE(finished.first().first().toString(),
             QStringLiteral("已生成 6 张图片，保存在 ") + gameFolder(QStringLiteral("七乐彩")));
    // The fitted first preset asks 90-odd draws; the area stays the last preset's.
    QVERIFY(page.heights.first() >= 2100 && page.heights.first() <= 2200);
    QCOMPARE(model.preset().value("name").toString(), QStringLiteral("综合数据"));
  }

  // 快乐8: the layout presets draw the row-column chart or the spiral in place of a table.
  void kenoLayoutsDrawTheirCharts() {
    CaptureScreenModel model(device_);
    model.setAreaWidth(1080);
    FakePage page(model);
    QSignalSpy finished(&model, &CaptureScreenModel::finished);
    model.run(int(ID::IdKl8));
    QVERIFY(finished.wait(30000));
    QCOMPARE(page.kinds.size(), 33);
    QCOMPARE(page.kinds.mid(10, 9), (QList<int>{0, 10, 10, 10, 10, 10, 21, 20, 0}));
    QVERIFY(qAbs(page.heights[15] - 2136.4) < 1e-6);  // 4*20: 26.9 × 76 + 92
    const QStringList written = files(DisplayName(ID::IdKl8));
    QCOMPARE(written.size(), 33);
    QVERIFY(written.contains(QStringLiteral("12_行列图 8x10.png")));
    QVERIFY(written.contains(QStringLiteral("17_数字螺旋80~01走势图.png")));
  }

  void stopEndsAfterTheCurrentImage() {
    CaptureScreenModel model(device_);
    model.setAreaWidth(1080);
    FakePage page(model);
    QSignalSpy finished(&model, &CaptureScreenModel::finished);
    connect(&model, &CaptureScreenModel::saved, &model, [&model] { model.stop(); });
    model.run(int(ID::Id15x5));
    QVERIFY(finished.wait(20000));
    QCOMPARE(files(DisplayName(ID::Id15x5)), QStringList{"01_基本走势.png"});
    QCOMPARE(model.busy(), false);
  }

  // The 体彩P5 list: preset 6 in the wide window and saved turned, preset 7 narrow again.
  void widePresetsTakeTheWideWindow() {
    QWindow window;
    window.setGeometry(100, 100, 1080, 720);
    window.show();
    CaptureScreenModel model(device_);
    model.setWindow(&window);
    connect(&window, &QWindow::widthChanged, &model, [&] { model.setAreaWidth(window.width()); });
    model.setAreaWidth(window.width());
    FakePage page(model);
    QSignalSpy finished(&model, &CaptureScreenModel::finished);
    model.run(int(ID::IdP5));
    QVERIFY(finished.wait(30000));
    QCOMPARE(page.widths, (QList<int>{1080, 1080, 1080, 1080, 1080, 2268, 1080}));
    QCOMPARE(window.height(), 900);
    const QString folder = gameFolder(DisplayName(ID::IdP5));
    const QImage turned(folder + QStringLiteral("/06_邻孤传.png"));
    QCOMPARE(turned.size(), QSize(20, 2268));
    QCOMPARE(QImage(folder + QStringLiteral("/07_综合数据.png")).size(), QSize(1080, 20));
  }

  // A documents folder that cannot be written (here a plain file in its place, which holds
  // for root as well): the run ends at the first preset, with its name and the reason.
  void failureNamesThePreset() {
    QFile plain(dir_->path() + QStringLiteral("/documents"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    CaptureScreenModel model(device_);
    model.setAreaWidth(1080);
    FakePage page(model);
    QSignalSpy failed(&model, &CaptureScreenModel::failed);
    model.run(int(ID::IdSsq));
    QVERIFY(failed.wait(20000));
    const QString text = failed.first().first().toString();
    QVERIFY2(text.startsWith(QStringLiteral("01 基本走势 生成失败：")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("无法创建文件夹")), qPrintable(text));
    QCOMPARE(model.busy(), false);
    QCOMPARE(model.progress(), QString());
    QCOMPARE(page.progress.size(), 1);
    // Nothing runs on: the next game starts afresh.
    QTest::qWait(100);  // a window for a preset timer left running, which nothing announces
    QCOMPARE(page.progress.size(), 1);
  }

  // Data that never comes: no picture of an empty page.
  void missingDataIsAFailure() {
    CaptureScreenModel model(device_);
    model.setAreaWidth(1080);
    model.setDataDeadline(200);
    FakePage page(model, true);
    QSignalSpy failed(&model, &CaptureScreenModel::failed);
    model.run(int(ID::IdQlc));
    QVERIFY(failed.wait(5000));
    QCOMPARE(failed.first().first().toString(),
             QStringLiteral("01 基本走势 生成失败：图表数据 30 秒内未能加载"));
    QVERIFY(page.progress.isEmpty());
    QCOMPARE(model.busy(), false);
  }

  void pageErrorEndsTheRun() {
    CaptureScreenModel model(device_);
    model.setAreaWidth(1080);
    QSignalSpy failed(&model, &CaptureScreenModel::failed);
    model.run(int(ID::IdQlc));
    model.dataArrived(model.serial() - 1, QStringLiteral("旧的"));  // an earlier build: ignored
    model.dataArrived(model.serial(), QStringLiteral("查询结果为空，请更换查询条件！"));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(),
             QStringLiteral("01 基本走势 生成失败：查询结果为空，请更换查询条件！"));
  }

  void leavingTheScreenWritesNoFurtherFile() {
    auto model = std::make_unique<CaptureScreenModel>(device_);
    model->setAreaWidth(1080);
    FakePage page(*model);
    connect(
        model.get(), &CaptureScreenModel::saved, this, [&model] { model.reset(); },
        Qt::QueuedConnection);
    model->run(int(ID::IdQlc));
    QTRY_VERIFY_WITH_TIMEOUT(!model, 20000);
    // Files are written on the thread pool: every save begun has ended.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(20000));
    QCOMPARE(files(QStringLiteral("七乐彩")), QStringList{"01_基本走势.png"});
  }

  // A new width fits the draw count again, and a new count builds a new page.
  void widthChangeRebuildsWhenTheCountChanges() {
    CaptureScreenModel model(device_);
    model.setAreaWidth(1080);
    model.run(int(ID::IdSsq));
    const int serial = model.serial();
    QVERIFY(model.preset().value("query").toString().contains(QStringLiteral("\"limit\":90")));
    model.setAreaWidth(1081);
    QCOMPARE(model.serial(), serial);
    QSignalSpy rebuilt(&model, &CaptureScreenModel::presetChanged);
    model.setAreaWidth(360);
    QCOMPARE(model.serial(), serial + 1);
    QVERIFY(rebuilt.wait(2000));
    QVERIFY(model.preset().value("query").toString().contains(QStringLiteral("\"limit\":263")));
  }
};

QTEST_MAIN(CaptureScreenModelTest)
#include "capture_screen_model_test.moc"
