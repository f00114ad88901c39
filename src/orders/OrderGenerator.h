#pragma once
// Automatic order generation: turns the market forecast (市场预测) into the customer orders of
// every year, market and product (市场订单). Each forecast row is split into one order per
// company; quantities and unit prices are drawn from normal distributions around the forecast,
// delivery condition, payment term and certification requirements from percentage tables.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/Random.h"
#include "core/Refusal.h"
#include "db/Connection.h"

namespace orders {

// The panel's inputs, each already read as the numeric value of its text.
struct GenerationSettings {
  // Delivery condition percentages (Text13 .. Text19): 1季度, 2季度, 3季度, 4季度, 1-2季度,
  // 1-3季度, 全年 (the empty condition).
  std::array<double, 7> delivery{0, 0, 0, 0, 0, 0, 100};
  // Payment term percentages for the terms 0 to 4 (Text20, Text23, Text22, Text11, Text12).
  std::array<double, 5> paymentTerms{10, 10, 30, 30, 20};
  // Per year 1 to 9: percentage chance that an order requires ISO9000 (Text21) / ISO14000 (Text25).
  std::array<double, 9> iso9000{0, 0, 0, 10, 20, 30, 0, 0, 0};
  std::array<double, 9> iso14000{0, 0, 0, 10, 20, 30, 0, 0, 0};
  // Check8 "要求满足大于平均单价": only orders priced above the forecast price may carry a
  // certification requirement.
  bool certificationAboveMeanPrice = true;
  double quantitySpread = 2;  // Combo18 量差: standard deviation of an order's quantity
  double priceSpread = 0.2;   // Combo17 价差: standard deviation of an order's unit price
  // Quantity attempts allowed for one forecast row before the run is given up (and rolled back)
  // as one that would practically never end; 0 or less allows any number.
  long long attemptLimit = 1000000;
};

// Shown once per forecast row, before the row is worked on.
struct GenerationProgress {
  int row = 0;        // position of the row, counted from 0
  int rowCount = 0;   // number of forecast rows
  std::string label;  // 第1年本地市场P1产品
};

struct GenerationResult {
  int companyCount = 0;
  int forecastRows = 0;
  int ordersInserted = 0;
  int ordersRemoved = 0;   // inserted, then removed for a total of 1 or less
  long long attempts = 0;  // quantity attempts over all rows
};

class OrderGenerator {
 public:
  static constexpr const char* kPaymentTermsMessage = "账期概率之和不为1，请修改";
  static constexpr const char* kDoneMessage = "产生完毕";
  static constexpr const char* kEmptyForecastMessage =
      "市场预测为空（没有产量大于 0 的行），订单未生成，原有订单未改变";
  static constexpr int kMaxCompanies = 100;

  OrderGenerator(db::Connection& connection, core::Random& random) : connection_(connection), random_(random) {}

  // Called once per forecast row; the window lets the interface process its events here. It
  // runs inside the generation's transaction: it must not use the connection, and an exception
  // from it stops the run and rolls everything back.
  void setProgress(std::function<void(const GenerationProgress&)> progress) { progress_ = std::move(progress); }

  // Replaces all market orders by orders drawn from the forecast; the company count is read
  // from 规则库_重要参数. All or nothing: throws core::Refusal (what() is the message to show as
  // it stands) or db::Error, and then the
  // orders that were there stay. Refused before anything changes: a company count that is not
  // a whole number from 1 to 100, payment term percentages not adding up to exactly 100
  // (kPaymentTermsMessage), and forecast rows the quantity loop could never finish: a year
  // outside 1 to 9, a negative or fractional quantity, a 量差 of 0 or less with a quantity that
  // is not a multiple of the company count, a forecast without any quantity above 0
  // (kEmptyForecastMessage: it would only delete the orders). Refused after rolling back: a
  // forecast row whose quantities still do not add up after settings.attemptLimit attempts.
  GenerationResult run(const GenerationSettings& settings);

 private:
  // One forecast row as the run reads it.
  struct ForecastRow {
    int year = 0;
    std::string letter;
    std::string product;
    double quantity = 0;  // Q
    double price = 0;     // M
  };

  // The steps of a run.
  int checkedCompanyCount();
  std::vector<ForecastRow> checkedForecast(int companyCount, const GenerationSettings& settings);
  // Draws whole attempts until the N quantities add up to the row's quantity; returns the
  // number of attempts.
  long long drawQuantities(const ForecastRow& row, const std::string& marketName, const GenerationSettings& settings,
                           std::vector<double>& quantities);
  void drawPrices(const ForecastRow& row, const GenerationSettings& settings, std::vector<double>& prices);
  // Delivery, payment term and certifications of one order; delivery and term carry over from
  // the previous order when no band matches.
  struct Terms {
    std::string delivery;
    std::string term;
    bool iso9000 = false;
    bool iso14000 = false;
  };
  void drawTerms(const ForecastRow& row, double price, const GenerationSettings& settings, Terms& terms);

  // Orders are appended through one prepared insert: compiling a statement per order would
  // cost far more than inserting it.
  void insertOrder(const ForecastRow& row, const std::string& marketName, int sequence, int companyCount,
                   double quantity, double price, double total, const Terms& terms);

  double percentageDraw();  // an integer 1 to 100
  // Standard normal deviates rounded to three decimals, one per element.
  void normalDraws(std::vector<double>& deviates);

  db::Connection& connection_;
  core::Random& random_;
  std::vector<double> uniforms_;
  std::function<void(const GenerationProgress&)> progress_;
};

}  // namespace orders
