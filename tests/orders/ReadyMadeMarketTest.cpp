// The ready-made order files as shipped in install/orders: each newer product earns clearly more
// per unit over its cost than the older ones, in the forecast of every market and in the orders
// actually drawn, from its launch year on.
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "core/Codes.h"
#include "orders/OrderFile.h"
#include "support/TempDatabase.h"

namespace {

// What "clearly" means: at least this much more per unit than the product before it.
constexpr double kMinimumGap = 0.9;

struct Sold {
  double quantity = 0;
  double revenue = 0;
};

// Margin per unit of each product sold, in product order; products not sold are left out.
std::vector<std::pair<std::string, double>> margins(const std::map<std::string, Sold>& sold) {
  std::vector<std::pair<std::string, double>> out;
  for (const auto& product : core::products()) {
    auto it = sold.find(product);
    if (it == sold.end() || it->second.quantity <= 0) continue;
    out.emplace_back(product, it->second.revenue / it->second.quantity - core::unitCost(product));
  }
  return out;
}

void expectRisingMargins(const std::vector<std::pair<std::string, double>>& m, const std::string& where) {
  for (size_t i = 1; i < m.size(); ++i)
    EXPECT_GE(m[i].second - m[i - 1].second, kMinimumGap)
        << where << ": " << m[i].first << " earns " << m[i].second << " per unit over its cost, " << m[i - 1].first
        << " " << m[i - 1].second;
}

}  // namespace

TEST(ReadyMadeMarket, NewerProductsEarnMorePerUnitOverTheirCostFromTheirLaunch) {
  for (int companies = 6; companies <= 16; ++companies) {
    SCOPED_TRACE(std::to_string(companies) + " companies");
    testing_support::TempDatabase db;
    auto& c = db.connection();
    orders::importOrderFile(
        c, std::filesystem::path(ZORADA_READY_MADE_ORDERS) / orders::readyMadeOrderFileName(companies), 9, true);
    for (int year = 1; year <= 9; ++year) {
      const std::string y = std::to_string(year);
      // The forecast, market by market: a product is on sale where its quantity is above 0.
      for (const auto& market : core::markets()) {
        std::map<std::string, Sold> forecast;
        auto rows =
            c.query("select 产品,产量,单价 from 市场预测 where 年度='" + y + "' and 市场='" + market.letter + "'");
        for (size_t r = 0; r < rows.rowCount(); ++r)
          if (rows.number(r, 1) > 0) forecast[rows.text(r, 0)] = {1, rows.number(r, 2)};
        expectRisingMargins(margins(forecast), "year " + y + " " + market.name + " forecast");
      }
      // The orders of the year, all markets together.
      std::map<std::string, Sold> sold;
      auto rows = c.query("select 产品,sum(数量),sum(总额) from 市场订单 where 年度='" + y + "' group by 产品");
      for (size_t r = 0; r < rows.rowCount(); ++r) sold[rows.text(r, 0)] = {rows.number(r, 1), rows.number(r, 2)};
      auto m = margins(sold);
      EXPECT_EQ(m.size(), static_cast<size_t>(std::min(year, 4))) << "products on sale in year " << y;
      expectRisingMargins(m, "year " + y + " orders");
    }
  }
}
