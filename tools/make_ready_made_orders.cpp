// Writes the ready-made order files of the program folder: 9年_<N>组_市场订单.csv for N = 6 to 16
// companies, each holding a market forecast of 9 years, the market orders drawn from it by the
// automatic order generation, an empty bidding section and the forecast itself.
//
//   make_ready_made_orders [output folder]      (default: install/orders)
//
// The draws come from a seeded generator, so running the program again writes the same bytes.
//
// The market model
// ----------------
// Markets open one after another: 本地 (L) and 区域 (R) from year 1, 国内 (D) from year 2, 亚洲 (I)
// from year 3, 国际 (C) from year 4. A market takes 60% of its full size in its first year and
// 85% in its second. Products come on the market one after another as well: P1 from year 1, P2
// from year 2, P3 from year 3, P4 from year 4.
//
// Each product has a demand per company and year (units all markets together would buy per
// company, so the market grows with the number of companies) and a mean unit price (millions):
//
//   year        1    2    3    4    5    6    7    8    9
//   P1 demand  7.0  6.6  6.0  5.4  4.8  4.2  3.6  3.2  2.8   an old product: falling demand
//   P1 price   5.0  4.8  4.6  4.4  4.2  4.0  3.8  3.6  3.5   and falling prices
//   P2 demand   -   3.0  4.4  5.4  6.0  5.8  5.2  4.6  4.0   grows, peaks in year 5, declines
//   P2 price    -   7.0  7.2  7.3  7.2  7.0  6.8  6.5  6.2
//   P3 demand   -    -   1.6  2.8  4.0  5.0  5.8  6.4  6.8   rising demand
//   P3 price    -    -   9.3  9.5  9.6  9.7  9.8  9.8  9.8   and rising prices
//   P4 demand   -    -    -   1.0  1.8  2.6  3.4  4.2  5.0   the newest product, rising fastest
//   P4 price    -    -    -  11.8 12.0 12.2 12.4 12.5 12.6
//
// (before its launch a product's rows carry its launch price).
//
// Developing a product pays: over its unit cost (core::unitCost: P1 2, P2 3, P3 4, P4 5) each
// newer product earns at least 1 more per unit than the product before it, in every year from
// its launch and in every market (the smallest market price factor, 0.97, still leaves the gap).
//
// A product's demand is shared among the open markets by weight: the market's size (本地 1.0,
// 区域 0.8, 国内 1.0, 亚洲 0.9, 国际 1.0) times the market's liking of the product (国际 buys
// more P1 and less P3, 亚洲 more P3 and P4, 国内 a little more of the newer products) times the
// opening ramp. The quantity of a forecast row is N x demand x share, rounded. Prices differ a
// little by market (本地 1.00, 区域 1.02, 国内 1.00, 亚洲 1.05, 国际 0.97 of the mean), rounded
// to one decimal. Every year, market and product has a row; a market not yet open or a product
// not yet on sale has the quantity 0 (no orders) and keeps its modelled price, so the teacher
// only has to type a quantity to open it.
//
// The orders are drawn with the generation panel's defaults (payment terms 10/10/30/30/20%,
// 量差 2, 价差 0.2, certification only above the forecast price) except for a few delivery
// conditions (1季度, 2季度, 3季度, 4季度 4% each, 1-2季度 and 1-3季度 7% each, 全年 70%) and
// certification requirements that grow over the years: ISO9000 0, 0, 10, 20, 25, 30, 35, 40,
// 45% and ISO14000 0, 0, 0, 10, 15, 20, 25, 30, 35% in years 1 to 9.
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "core/Codes.h"
#include "core/Numeric.h"
#include "core/Random.h"
#include "db/Connection.h"
#include "db/Quote.h"
#include "db/Schema.h"
#include "orders/OrderFile.h"
#include "orders/OrderGenerator.h"

namespace fs = std::filesystem;

namespace {

constexpr int kYears = 9;

// Mean demand per company (units) and mean price of each product by year; 0 before launch.
constexpr std::array<std::array<double, kYears>, 4> kDemand{{
    {7.0, 6.6, 6.0, 5.4, 4.8, 4.2, 3.6, 3.2, 2.8},
    {0, 3.0, 4.4, 5.4, 6.0, 5.8, 5.2, 4.6, 4.0},
    {0, 0, 1.6, 2.8, 4.0, 5.0, 5.8, 6.4, 6.8},
    {0, 0, 0, 1.0, 1.8, 2.6, 3.4, 4.2, 5.0},
}};
constexpr std::array<std::array<double, kYears>, 4> kPrice{{
    {5.0, 4.8, 4.6, 4.4, 4.2, 4.0, 3.8, 3.6, 3.5},
    {7.0, 7.0, 7.2, 7.3, 7.2, 7.0, 6.8, 6.5, 6.2},
    {9.3, 9.3, 9.3, 9.5, 9.6, 9.7, 9.8, 9.8, 9.8},
    {11.8, 11.8, 11.8, 11.8, 12.0, 12.2, 12.4, 12.5, 12.6},
}};

// Per market in the order 本地, 区域, 国内, 亚洲, 国际.
constexpr std::array<int, 5> kOpeningYear{1, 1, 2, 3, 4};
constexpr std::array<double, 5> kMarketSize{1.0, 0.8, 1.0, 0.9, 1.0};
constexpr std::array<double, 5> kPriceFactor{1.00, 1.02, 1.00, 1.05, 0.97};
// Liking of each product (rows P1 to P4) by market.
constexpr std::array<std::array<double, 5>, 4> kLiking{{
    {1.0, 0.9, 1.0, 0.8, 1.3},
    {1.0, 1.0, 1.1, 1.0, 0.8},
    {1.0, 1.0, 1.1, 1.2, 0.7},
    {0.8, 0.9, 1.1, 1.3, 0.9},
}};

double openingRamp(int market, int year) {
  int age = year - kOpeningYear[market];
  if (age < 0) return 0;
  if (age == 0) return 0.6;
  if (age == 1) return 0.85;
  return 1.0;
}

// A seeded generator: the same seed gives the same draws. Reseeding mixes a running count into
// the state instead of the clock, so each attempt still draws afresh and a rerun repeats them.
class SeededRandom : public core::Random {
 public:
  explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
  double next() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
  void reseed() override { engine_.seed(engine_() ^ (++reseeds_ * 0x9E3779B97F4A7C15ull)); }

 private:
  std::mt19937_64 engine_;
  std::uint64_t reseeds_ = 0;
};

void insertForecast(db::Connection& c, int companies) {
  db::Transaction transaction(c);
  for (int year = 1; year <= kYears; ++year) {
    for (int m = 0; m < 5; ++m) {
      const auto& market = core::markets()[m];
      for (int p = 0; p < 4; ++p) {
        double weightSum = 0;
        for (int other = 0; other < 5; ++other)
          weightSum += kMarketSize[other] * kLiking[p][other] * openingRamp(other, year);
        double weight = kMarketSize[m] * kLiking[p][m] * openingRamp(m, year);
        double quantity =
            weightSum > 0 ? core::roundHalfEven(companies * kDemand[p][year - 1] * weight / weightSum) : 0;
        double price = core::roundHalfAwayFromZero(kPrice[p][year - 1] * kPriceFactor[m], 1);
        c.execute("insert into 市场预测 values(" + db::quote(std::to_string(year)) + "," + db::quote(market.letter) +
                  "," + db::quote(core::products()[p]) + "," + db::quote(core::formatNumber(quantity)) + "," +
                  db::quote(core::formatNumber(price)) + ")");
      }
    }
  }
  transaction.commit();
}

orders::GenerationSettings readyMadeSettings() {
  orders::GenerationSettings settings;
  settings.delivery = {4, 4, 4, 4, 7, 7, 70};
  settings.iso9000 = {0, 0, 10, 20, 25, 30, 35, 40, 45};
  settings.iso14000 = {0, 0, 0, 10, 15, 20, 25, 30, 35};
  return settings;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path out = argc > 1 ? fs::path(argv[1]) : fs::path("install/orders");
  fs::path work = fs::temp_directory_path() / "zorada-ready-made-orders";
  try {
    fs::create_directories(out);
    for (int companies = 6; companies <= 16; ++companies) {
      fs::remove_all(work);
      fs::create_directories(work);
      db::createStandardDatabase(work);
      auto connection = db::open("Initial Catalog=zaz;Data Source=", work);
      connection->execute("update 规则库_重要参数 set 企业数量=" + db::quote(std::to_string(companies)) +
                          ",经营年度='9'");
      insertForecast(*connection, companies);
      SeededRandom random(0x5EED0000u + static_cast<std::uint64_t>(companies));
      auto result = orders::OrderGenerator(*connection, random).run(readyMadeSettings());
      fs::path file = out / orders::readyMadeOrderFileName(companies);
      orders::writeOrderFile(*connection, file, companies, true);

      // The file must load back as written.
      orders::importOrderFile(*connection, file, kYears, true);
      auto count = connection->query("select count(*) from 市场订单").text(0, 0);
      if (count != std::to_string(result.ordersInserted - result.ordersRemoved))
        throw std::runtime_error("重新导入 " + file.string() + " 得到 " + count + " 个订单");
      std::printf("%s: %d orders from %d forecast rows\n", file.string().c_str(),
                  result.ordersInserted - result.ordersRemoved, result.forecastRows);
    }
    fs::remove_all(work);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_ready_made_orders: %s\n", e.what());
    return 1;
  }
  return 0;
}
