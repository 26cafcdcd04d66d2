/*
 * Maps the chart URLs to methods of one chart service and gives each a wrapper that decides its
 * envelope, encoding and caching. Handlers hold the service by reference, so it must outlive the
 * router.
 */
#include "core/chart_routes.h"

#include "chart/wire.h"
#include "core/cache_result.h"
#include "core/wrappers.h"

namespace kelto::core {
namespace {
constexpr std::chrono::seconds kChartTtl{60};
}  // namespace

void InitChartRoutes(Router& r, const chart::Chart& chart) {
  using Method = Json (chart::Chart::*)(const db::Params&) const;
  // Makes a handler from a member function pointer. `m` is captured by value because the parameter
  // is gone by the time a request arrives.
  auto value = [&chart](Method m) {
    return [&chart, m](Request& req) { return (chart.*m)(req.raw().params); };
  };
  r.Get("/v1/chart/list", JsonResult(value(&chart::Chart::List)));
  r.Get("/v1/chart/set", JsonResult(value(&chart::Chart::ChartSet)));
  r.Get("/v1/chart/line",
        RawResult(CacheResult(value(&chart::Chart::HandlerLine), kChartTtl, true)));
  r.Get("/v1/chart/bar", RawResult(CacheResult(value(&chart::Chart::HandlerBar), kChartTtl, true)));
  r.Get("/v1/chart/scatter",
        RawResult(CacheResult(value(&chart::Chart::HandlerScatter), kChartTtl, false)));
  // The table is encoded straight to the form asked for, without an envelope, so a failure is
  // neither wrapped nor stored.
  r.Get("/v1/chart/table", RawResult(CacheEncoded(
                               [&chart](Request& req, bool msgpack) {
                                 return chart::EncodeTable(chart.HandlerTable(req.raw().params),
                                                           msgpack);
                               },
                               kChartTtl)));
  r.Get("/v1/chart/omit", RawResult(CacheEncoded(
                              [&chart](Request& req, bool msgpack) {
                                return chart::EncodeTable(chart.HandlerOmit(req.raw().params),
                                                          msgpack);
                              },
                              kChartTtl)));
  r.Get("/v1/chart/omit/line",
        RawResult(CacheResult(value(&chart::Chart::HandlerOmitLine), kChartTtl, false)));
  // No caching wrapper here: each request computes its result.
  r.Get("/v1/chart/line/omit", JsonRpc([&chart](RpcCtx& ctx) {
          ctx.result = chart.HandlerLineOmit(ctx.req.raw().params);
        }));
}

const chart::Chart& ChartService() {
  // Built on the first call, once even with several threads, and never deleted, so references held
  // by routes stay valid to process end.
  static const chart::Chart* chart = new chart::Chart(db::DefaultHisDB(), chart::DefaultCharts());
  return *chart;
}

}  // namespace kelto::core
