// The painted trend table in a real window (run under xvfb-run): the 20-of-80 table of every
// table column over its latest 300 real draws, in the second-version cells with the line
// columns joined. Counters: "reply_bytes", "open_ms" (the reply decoded and shown, to the first
// frame), "decode_ms" its part before the table is shown,
// "fps" scrolling down through every row, "fps_sideways" through every column, and
// "rss_mb", the process's resident memory while the table is shown (with the server's chart
// engine and draws of this process), "rss_table_mb" the part added by the window and table,
// "rss_decoded_mb" that part right after the decoding, before the table is shown.
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

#include "bench/chart_table.h"
#include "bench/quick_bench.h"
#include "lib/json.h"
#include "models/charts/table_model.h"
#include "models/shell/app_init.h"
#include "models/shell/app_shell.h"
#include "models/shell/model_singletons.h"
#include "models/shell/settings_model.h"
#include "models/shell/theme_model.h"
#include "services/colors.h"
#include "services/device_data.h"
#include "services/router.h"
#include "services/session.h"
#include "services/storage.h"
#include "wire/wire.h"

Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

namespace {

using namespace kelto::app;

constexpr const char* kQml = R"qml(
import QtQuick
import Kelto.App
TrendTableView {
    width: 1440
    height: 900
    variant: 2
}
)qml";

double RssMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
  }
  return 0;
}

struct World {
  DeviceData device;
  Session session{device};
  Storage storage{session};
  ThemeModel theme{storage};
  SettingsModel settings{storage, device};
  AppInit init{theme, settings};
  Router router;
  World() {
    Publish(&session, &storage, nullptr);
    PublishModels(&theme, &settings, &init, &router);
  }
};

void BM_Kl8TrendTable(benchmark::State& state) {
  static const kelto::bench::TableWorld* table_world = kelto::bench::NewTableWorld(
      kelto::lot::kKl8, "id=22&limit=300", kelto::bench::TableKeys);
  const std::string reply =
      kelto::chart::EncodeTable(table_world->service->HandlerTable(table_world->query), false);
  World world;
  const double rss_before = RssMb();
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
  view.setColor(Qt::white);
  for (auto _ : state) {
    QQmlComponent component(view.engine());
    component.setData(kQml, QUrl(QStringLiteral("qrc:/bench/TrendTable.qml")));
    std::unique_ptr<QQuickItem> item(qobject_cast<QQuickItem*>(component.create()));
    if (!item) {
      state.SkipWithError(qPrintable(component.errorString()));
      return;
    }
    TableChartModel model;
    item->setParentItem(view.contentItem());
    view.resize(1440, 900);
    view.show();
    QCoreApplication::processEvents();
    item->setProperty("model", QVariant::fromValue(static_cast<QObject*>(&model)));
    qint64 shown = -1;
    QElapsedTimer clock;
    auto frames = QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
      if (shown < 0) shown = clock.elapsed();
    });
    clock.start();
    // As the client reads a table reply, off the GUI thread there.
    auto table = std::make_shared<const FtTable>(FtTable::fromText(reply, RandomColors()));
    const qint64 decoded = clock.elapsed();
    state.counters["rss_decoded_mb"] = RssMb() - rss_before;
    model.showTable(std::move(table));
    item->update();
    while (shown < 0 && clock.elapsed() < 30000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    }
    QObject::disconnect(frames);
    state.counters["reply_bytes"] = static_cast<double>(reply.size());
    state.counters["rows"] = item->property("rowCount").toDouble();
    state.counters["columns"] = item->property("columnCount").toDouble();
    state.counters["open_ms"] = static_cast<double>(shown);
    state.counters["decode_ms"] = static_cast<double>(decoded);
    state.counters["fps"] = kelto::bench::ScrollFps(view, item.get(), item->height(), 4000);
    int sideways = 0;
    auto count = QObject::connect(&view, &QQuickWindow::frameSwapped, [&sideways] { ++sideways; });
    QElapsedTimer side;
    side.start();
    const qreal end = item->property("contentWidth").toReal() - item->width();
    while (side.elapsed() < 3000) {
      item->setProperty("contentX", end * side.elapsed() / 3000.0);
      QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    }
    QObject::disconnect(count);
    state.counters["fps_sideways"] = sideways * 1000.0 / side.elapsed();
    state.counters["segments"] = item->property("segmentCount").toDouble();
    state.counters["rss_mb"] = RssMb();
    state.counters["rss_table_mb"] = RssMb() - rss_before;
    view.hide();
  }
}
BENCHMARK(BM_Kl8TrendTable)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  PrepareLook(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
