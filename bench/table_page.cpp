// The table with a fixed column and the editable code list in a real window (run under
// xvfb-run): HorizontalDataTable over the 快乐8 draws of data/draws (a row per draw, a cell per
// number, marked when drawn) and over 3,000 generated rows × 80, and SliverCodeListWidget over
// 100,000 codes. Counters: "first_frame_ms" (model set to first frame), "fps" scrolling down,
// "fps_sideways", "max_step_rows" (largest gap between the fixed column and the rows, in rows,
// seen at any frame).
#include <QtQml/qqmlextensionplugin.h>
#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/quick_bench.h"
#include "models/shell/app_init.h"
#include "models/shell/app_shell.h"
#include "models/shell/model_singletons.h"
#include "models/shell/settings_model.h"
#include "models/shell/theme_model.h"
#include "services/device_data.h"
#include "services/router.h"
#include "services/session.h"
#include "services/storage.h"
#include "testing/build_paths.h"

// Makes the statically linked Kelto.App module known to the engine; the `import Kelto.App` lines
// in the QML below depend on it.
Q_IMPORT_QML_PLUGIN(Kelto_AppPlugin)

namespace {

using namespace kelto::app;

// Column 0 the issue, columns 1 … 80 the number when drawn, else empty.
class DrawTable : public QAbstractTableModel {
 public:
  struct Row {
    QString issue;
    std::vector<bool> drawn;  // 80
  };
  // The rows are fixed from here on: the model has no way to change them and so sends no change
  // signals.
  explicit DrawTable(std::vector<Row> rows) : rows_(std::move(rows)) {}
  int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(rows_.size()); }
  int columnCount(const QModelIndex& = {}) const override { return 81; }
  // Needs a valid index, as row and column go straight into the vectors. Column 7 reads drawn[6]
  // and gives "07" when that number was drawn, otherwise an empty string.
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return {};
    const Row& row = rows_[static_cast<size_t>(index.row())];
    if (index.column() == 0) return row.issue;
    return row.drawn[static_cast<size_t>(index.column() - 1)]
               ? QString::number(index.column()).rightJustified(2, u'0')
               : QString();
  }
  // Orientation is ignored, so rows and columns would get the same labels. Unlike the cells,
  // numbers are not padded here: column 7 is headed "7".
  QVariant headerData(int section, Qt::Orientation, int role) const override {
    if (role != Qt::DisplayRole) return {};
    return section == 0 ? QStringLiteral("期号") : QString::number(section);
  }

 private:
  std::vector<Row> rows_;
};

std::vector<DrawTable::Row> KenoDraws() {
  QFile csv(kelto::app::testing::SourceDir() + QStringLiteral("/data/draws/kl8.csv"));
  std::vector<DrawTable::Row> out;
  if (!csv.open(QIODevice::ReadOnly)) return out;
  const QList<QByteArray> lines = csv.readAll().split('\n');
  for (qsizetype i = lines.size() - 1; i >= 1; --i) {
    const QList<QByteArray> f = lines[i].trimmed().split(',');
    // Also drops the empty piece that split() leaves after a final newline.
    if (f.size() != 3) continue;
    DrawTable::Row row{QString::fromUtf8(f[0]), std::vector<bool>(80, false)};
    for (const QByteArray& n : f[2].split(' ')) {
      // toInt() gives 0 for text that is no number, and the range check then drops it, keeping the
      // index within the 80 flags.
      const int v = n.toInt();
      if (v >= 1 && v <= 80) row.drawn[static_cast<size_t>(v - 1)] = true;
    }
    out.push_back(std::move(row));
  }
  return out;
}

std::vector<DrawTable::Row> Generated(int rows) {
  std::vector<DrawTable::Row> out;
  for (int r = 0; r < rows; ++r) {
    DrawTable::Row row{QString::number(2000000 + r), std::vector<bool>(80, false)};
    // The formula marks every fourth cell and moves one column per row: row 0 has c = 0, 4, 8 …,
    // row 1 has c = 1, 5, 9 … (7 + 13 = 20 divides by 4). Each row thus has 20 marks.
    for (int c = 0; c < 80; ++c) row.drawn[static_cast<size_t>(c)] = (r * 7 + c * 13) % 4 == 0;
    out.push_back(std::move(row));
  }
  return out;
}

// rowHeight must stay equal to the 24 that the step measurement divides by, or max_step_rows is no
// longer in rows.
constexpr const char* kTableQml = R"qml(
import QtQuick
import Kelto.App
HorizontalDataTable {
    width: 1000
    height: 900
    leftWidth: 90
    cellWidth: 28
    rowHeight: 24
}
)qml";

constexpr const char* kListQml = R"qml(
import QtQuick
import Kelto.App
SliverCodeListWidget {
    width: 1000
    height: 900
}
)qml";

// The members are built in the order declared, and each takes references to earlier ones, so
// reordering them would hand out objects not yet constructed. The benchmarks declare a World
// before their view, so the view and its QML are destroyed first.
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

// Returns null when the QML does not build, with the error already set on `state`, so a caller
// only has to return. The caller owns the item and must still give it a visual parent.
std::unique_ptr<QQuickItem> Load(QQuickView& view, const char* qml, benchmark::State& state) {
  QQmlComponent component(view.engine());
  component.setData(qml, QUrl(QStringLiteral("qrc:/bench/Table.qml")));
  std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
  if (!root) state.SkipWithError(qPrintable(component.errorString()));
  return root;
}

void BM_FixedColumnTable(benchmark::State& state) {
  World world;
  // Argument 0 takes the draws from the CSV file, argument 1 the 3,000 generated rows.
  const bool keno = state.range(0) == 0;
  DrawTable model(keno ? KenoDraws() : Generated(3000));
  if (model.rowCount() == 0) {
    state.SkipWithError("data/draws/kl8.csv not readable");
    return;
  }
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
  view.setColor(Qt::white);
  for (auto _ : state) {
    std::unique_ptr<QQuickItem> table = Load(view, kTableQml, state);
    if (!table) return;
    table->setParentItem(view.contentItem());
    view.resize(1000, 900);
    view.show();
    // The window's own first frame (its graphics set up) comes before the clock starts.
    bool swapped = false;
    const auto first =
        QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&swapped] { swapped = true; });
    QElapsedTimer setup;
    setup.start();
    // After 10 s without a frame the run goes on regardless; this wait only keeps window setup out
    // of the measured time.
    while (!swapped && setup.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    }
    QObject::disconnect(first);
    auto* left = table->property("leftView").value<QQuickItem*>();
    auto* right = table->property("rightView").value<QQuickItem*>();
    QElapsedTimer clock;
    qint64 shown = -1;
    double max_gap = 0;
    // Keeps the time of the first frame only. If none comes within the 30 s wait below,
    // first_frame_ms is reported as -1.
    auto frames = QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
      if (shown < 0) shown = clock.elapsed();
    });
    // Before each frame, on the GUI thread: the offsets the frame will show.
    auto step = QObject::connect(&view, &QQuickWindow::afterAnimating, &view, [&] {
      const double gap =
          std::abs(left->property("contentY").toReal() - right->property("contentY").toReal());
      // Pixels to rows: offsets 12 px apart count as 0.5. The maximum covers both the downward and
      // the sideways scroll, as the connection is cut after the two.
      max_gap = std::max(max_gap, gap / 24.0);
    });
    clock.start();
    // Handed over as a plain QObject pointer, because DrawTable has no Q_OBJECT of its own. The
    // model lives on this function's stack and outlasts the table.
    table->setProperty("model", QVariant::fromValue(static_cast<QObject*>(&model)));
    while (shown < 0 && clock.elapsed() < 30000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    }
    state.counters["rows"] = model.rowCount();
    state.counters["first_frame_ms"] = static_cast<double>(shown);
    // Down through every row, then sideways through every column.
    state.counters["fps"] = kelto::bench::ScrollFps(view, right, right->height(), 4000);
    int sideways = 0;
    auto count = QObject::connect(&view, &QQuickWindow::frameSwapped, [&sideways] { ++sideways; });
    QElapsedTimer side;
    side.start();
    const qreal end = right->property("contentWidth").toReal() - right->width();
    while (side.elapsed() < 3000) {
      // The position follows the clock, not the frame count, so slow frames make bigger jumps
      // instead of a longer run: with an `end` of 1,330 px, 1,500 ms puts it at 665.
      right->setProperty("contentX", end * side.elapsed() / 3000.0);
      QCoreApplication::processEvents(QEventLoop::AllEvents, 16);
    }
    // The handlers hold references to locals of this iteration while `view` lives on, so they must
    // be disconnected before the iteration ends.
    QObject::disconnect(count);
    QObject::disconnect(frames);
    QObject::disconnect(step);
    // Divides by the time really spent, which can pass 3,000 ms by the last event slice; 180
    // frames in 3,000 ms are 60 fps.
    state.counters["fps_sideways"] = sideways * 1000.0 / side.elapsed();
    state.counters["max_step_rows"] = max_gap;
    view.hide();
  }
}
BENCHMARK(BM_FixedColumnTable)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CodeList(benchmark::State& state) {
  World world;
  QVariantList codes;
  codes.reserve(100000);
  for (int i = 0; i < 100000; ++i) {
    // The different divisors make neighbouring lines differ: i = 40 gives "08 02 06+09". Numbers
    // may repeat within a line, as in "01 01 01+01" for i = 0, so these are list text and not
    // valid tickets.
    codes.append(QStringLiteral("%1 %2 %3+%4")
                     .arg(i % 33 + 1, 2, 10, QLatin1Char('0'))
                     .arg((i / 33) % 33 + 1, 2, 10, QLatin1Char('0'))
                     .arg((i / 7) % 33 + 1, 2, 10, QLatin1Char('0'))
                     .arg(i % 16 + 1, 2, 10, QLatin1Char('0')));
  }
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
  view.setColor(Qt::white);
  for (auto _ : state) {
    std::unique_ptr<QQuickItem> list = Load(view, kListQml, state);
    if (!list) return;
    list->setParentItem(view.contentItem());
    // The codes are set before the window is shown and outside any clock, so this benchmark
    // reports scrolling speed only.
    list->setProperty("codes", codes);
    view.resize(1000, 900);
    view.show();
    state.counters["fps"] = kelto::bench::ScrollFps(view, list.get(), 900, 4000);
    view.hide();
  }
}
BENCHMARK(BM_CodeList)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// Both benchmarks create a QQuickView, which needs the application object first. Initialize()
// takes its own flags out of argv after Qt has taken its own.
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  PrepareLook(app);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
