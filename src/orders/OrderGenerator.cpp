/*
 * Generates market orders from the forecast in one transaction. run checks the company count and
 * the payment-term sum, reads and checks every forecast row, and deletes the old orders. Then, for
 * each row with a quantity above 0, it draws quantities until they add up, draws prices, and draws
 * terms and appends one order per company with a non-zero quantity. Orders with a total of 1 or
 * less are deleted together at the end. Every draw comes from the shared random_, so the order of
 * the calls fixes the results.
 */
#include "orders/OrderGenerator.h"

#include <algorithm>
#include <cmath>

#include "core/Codes.h"
#include "core/Numeric.h"
#include "core/Refusal.h"
#include "orders/GenerationDraws.h"

namespace orders {

namespace {

// Indexed by the band of settings.delivery. The seventh, empty text is the whole-year condition.
const std::array<const char*, 7> kDeliveryTexts{"1季度", "2季度", "3季度", "4季度", "1-2季度", "1-3季度", ""};
// Indexed by the band of settings.paymentTerms, so band i gives term i.
const std::array<const char*, 5> kTermTexts{"0", "1", "2", "3", "4"};

// Round(x): halves to the even integer.
double bankersRound(double x) { return core::roundHalfEven(x); }

// Rounding to a number of decimals with halves away from zero ("0.0", "0.000").
double roundAway(double x, int decimals) { return core::roundHalfAwayFromZero(x, decimals); }

// The band of a percentage table that the draw r falls in: previous sum < r <= running sum.
// Every band is tested and a later match replaces an earlier one; -1 when none matches.
template <size_t N>
int band(const std::array<double, N>& percentages, double r) {
  // Example with {10,10,30,30,20}: r=25 fails 0<25<=10 and 10<25<=20, then matches 20<25<=50,
  // giving band 2. A 0 percentage gives an empty band that never matches, and an r above the total
  // gives -1.
  int found = -1;
  double previous = 0;
  for (size_t i = 0; i < N; ++i) {
    double sum = previous + percentages[i];
    if (previous < r && r <= sum) found = static_cast<int>(i);
    previous = sum;
  }
  return found;
}

std::string rowLabel(int year, const std::string& marketName, const std::string& product) {
  return "第" + core::formatNumber(year) + "年" + marketName + "市场" + product + "产品";
}

std::string rowName(size_t index, const db::Recordset& rows) {
  return "市场预测第 " + std::to_string(index + 1) + " 行（年度“" + rows.text(index, 0) + "”，市场“" +
         rows.text(index, 1) + "”，产品“" + rows.text(index, 2) + "”）";
}

bool isWhole(double x) { return std::isfinite(x) && x == std::floor(x); }

}  // namespace

// Floors draw*100+1: a draw of 0.254 gives floor(26.4)=26.
double OrderGenerator::percentageDraw() { return std::floor(random_.next() * 100 + 1); }

// The uniforms of all the deviates are drawn first, in the order one deviate after another would
// draw them, and the deviates then worked out together.
void OrderGenerator::normalDraws(std::vector<double>& deviates) {
  // Two uniforms per deviate. The buffer is a member so repeated calls reuse its storage.
  uniforms_.resize(2 * deviates.size());
  random_.fill(uniforms_.data(), uniforms_.size());
  normalDeviates(uniforms_.data(), deviates.data(), deviates.size());
}

int OrderGenerator::checkedCompanyCount() {
  // Only the first row is read. An empty table reads as 0 companies and is refused below.
  auto parameters = connection_.query("select 企业数量 from 规则库_重要参数");
  double companies = parameters.empty() ? 0 : core::readNumber(parameters.text(0, 0));
  // isWhole also rejects NaN and infinities, so a non-numeric text cannot pass; 2.5 is refused as
  // a fraction.
  if (!isWhole(companies) || companies < 1 || companies > kMaxCompanies)
    throw core::Refusal("企业数量为 " + core::formatNumber(companies) + "，应为 1 到 " + std::to_string(kMaxCompanies) +
                        " 之间的整数，订单未生成");
  return static_cast<int>(companies);
}

// Every forecast row is checked before anything changes: a row the quantity loop could never
// finish refuses the whole run.
std::vector<OrderGenerator::ForecastRow> OrderGenerator::checkedForecast(int n, const GenerationSettings& settings) {
  // Columns are read by position: 0 year, 1 market letter, 2 product, 3 quantity, 4 price.
  auto forecast = connection_.query("select * from  市场预测 ");
  std::vector<ForecastRow> rows;
  rows.reserve(forecast.rowCount());
  for (size_t k = 0; k < forecast.rowCount(); ++k) {
    ForecastRow row;
    double year = forecast.number(k, 0);
    row.letter = forecast.text(k, 1);
    row.product = forecast.text(k, 2);
    row.quantity = forecast.number(k, 3);
    row.price = forecast.number(k, 4);
    if (!isWhole(year) || year < 1 || year > 9)
      throw core::Refusal(rowName(k, forecast) + "：年度应为 1 到 9 之间的整数，订单未生成");
    row.year = static_cast<int>(year);
    if (row.quantity < 0)
      throw core::Refusal(rowName(k, forecast) + "：产量 " + core::formatNumber(row.quantity) + " 为负数，订单未生成");
    if (!isWhole(row.quantity))
      throw core::Refusal(rowName(k, forecast) + "：产量 " + core::formatNumber(row.quantity) +
                          " 不是整数，订单数量之和无法等于它，订单未生成");
    // fmod example with 3 companies: a quantity of 10 is refused, 12 passes.
    if (settings.quantitySpread <= 0 && std::fmod(row.quantity, n) != 0)
      throw core::Refusal(rowName(k, forecast) + "：量差为 " + core::formatNumber(settings.quantitySpread) +
                          "，而产量 " + core::formatNumber(row.quantity) + " 不是企业数量 " + std::to_string(n) +
                          " 的整数倍，订单数量之和无法等于产量；请把量差设为大于 0 的值");
    rows.push_back(std::move(row));
  }
  return rows;
}

long long OrderGenerator::drawQuantities(const ForecastRow& row, const std::string& marketName,
                                         const GenerationSettings& settings, std::vector<double>& q) {
  const int n = static_cast<int>(q.size());
  // The per-company mean rounds halves to even: 10 over 4 companies is 2.5, which gives 2.
  const double mean = bankersRound(row.quantity / n);
  std::vector<double> z(n);
  long long attempts = 0;
  while (true) {
    // Tested before the increment, so a limit L allows exactly L attempts; with == a limit of 0 or
    // less never matches.
    if (settings.attemptLimit > 0 && attempts == settings.attemptLimit)
      throw core::Refusal(rowLabel(row.year, marketName, row.product) + "：抽取 " + std::to_string(attempts) +
                          " 次后各订单数量之和仍不等于产量 " + core::formatNumber(row.quantity) +
                          "，订单未改变；请加大量差");
    ++attempts;
    random_.reseed();
    normalDraws(z);
    // Only an exact sum equal to the forecast quantity ends the loop, and q then holds the
    // accepted quantities.
    if (roundedQuantities(mean, z.data(), settings.quantitySpread, q.data(), q.size()) == row.quantity) return attempts;
  }
}

// Prices are not bounded below.
void OrderGenerator::drawPrices(const ForecastRow& row, const GenerationSettings& settings, std::vector<double>& p) {
  normalDraws(p);
  // Forecast price plus deviate times spread, to one decimal: 10 + (-1.25)*0.2 = 9.75 gives 9.8.
  for (auto& price : p) price = roundAway(row.price + price * settings.priceSpread, 1);
}

void OrderGenerator::drawTerms(const ForecastRow& row, double price, const GenerationSettings& settings, Terms& terms) {
  // Delivery is drawn before the term. When no band matches, the field keeps its value from the
  // previous order.
  int deliveryBand = band(settings.delivery, percentageDraw());
  if (deliveryBand >= 0) terms.delivery = kDeliveryTexts[deliveryBand];
  int termBand = band(settings.paymentTerms, percentageDraw());
  if (termBand >= 0) terms.term = kTermTexts[termBand];
  // Both certification draws are made for every order, whether or not they are used.
  double r9 = percentageDraw();
  double r14 = percentageDraw();
  terms.iso9000 = false;
  terms.iso14000 = false;
  // With the setting on, an order priced at or below the forecast price gets no certification.
  // row.year-1 is within 0..8 because checkedForecast keeps years to 1..9.
  if (!settings.certificationAboveMeanPrice || price > row.price) {
    // A percentage of 30 is met by draws 1 to 30, so 30 of the 100 values.
    terms.iso9000 = r9 <= settings.iso9000[row.year - 1];
    terms.iso14000 = r14 <= settings.iso14000[row.year - 1];
  }
}

// Orders are appended through the connection's prepared insert: compiling a statement per order
// would cost far more than inserting it.
void OrderGenerator::insertOrder(const ForecastRow& row, const std::string& marketName, int sequence, int companyCount,
                                 double quantity, double price, double total, const Terms& terms) {
  // The order number joins year, market letter, product, this order's sequence and the company
  // count.
  const std::string yearText = core::formatNumber(row.year);
  std::string number =
      yearText + row.letter + row.product + core::formatTwoDigits(sequence) + core::formatTwoDigits(companyCount);
  connection_.appendRow(
      "市场订单", db::Row{number, row.product, core::formatNumber(quantity), core::formatNumber(price),
                          core::formatNumber(total), terms.term, terms.delivery, marketName, yearText, "", "", "", "",
                          terms.iso9000 ? "1" : "", terms.iso14000 ? "1" : ""});
}

GenerationResult OrderGenerator::run(const GenerationSettings& settings) {
  GenerationResult result;
  const int n = checkedCompanyCount();
  result.companyCount = n;
  double termSum = settings.paymentTerms[0] + settings.paymentTerms[1] + settings.paymentTerms[2] +
                   settings.paymentTerms[3] + settings.paymentTerms[4];
  // Exact comparison: the defaults 10+10+30+30+20 pass, while fractional percentages may sum to a
  // value just off 100 and be refused.
  if (termSum != 100) throw core::Refusal(kPaymentTermsMessage);

  // Opened before the forecast is read, so every check, the delete and the inserts commit or roll
  // back together.
  db::Transaction transaction(connection_);
  const std::vector<ForecastRow> rows = checkedForecast(n, settings);
  result.forecastRows = static_cast<int>(rows.size());
  if (std::none_of(rows.begin(), rows.end(), [](const ForecastRow& row) { return row.quantity > 0; }))
    throw core::Refusal(kEmptyForecastMessage);

  connection_.execute("delete from 市场订单");

  std::vector<double> q(n), p(n);
  std::string marketName;
  // Declared outside both loops, so a term that matches no band carries over across forecast rows
  // too.
  Terms terms;  // delivery and term carry over from order to order
  for (size_t k = 0; k < rows.size(); ++k) {
    const ForecastRow& row = rows[k];
    // An unknown letter keeps the previous row's market name (empty on the first row).
    if (auto market = core::marketByLetter(row.letter)) marketName = market->name;
    // Reported for zero-quantity rows as well, before they are skipped.
    if (progress_)
      progress_({static_cast<int>(k), static_cast<int>(rows.size()), rowLabel(row.year, marketName, row.product)});
    if (row.quantity == 0) continue;

    result.attempts += drawQuantities(row, marketName, settings, q);
    drawPrices(row, settings, p);
    int sequence = 0;
    for (int i = 0; i < n; ++i) {
      // Terms are drawn even for a company with quantity 0, so the draw sequence does not depend
      // on which quantities are zero. Sequence counts only inserted orders: q = {3,0,2} gives
      // sequences 1 and 2.
      drawTerms(row, p[i], settings, terms);
      if (q[i] == 0) continue;
      // Halves go to even: 5 × 10.5 = 52.5 gives 52.
      double total = bankersRound(q[i] * p[i]);
      insertOrder(row, marketName, ++sequence, n, q[i], p[i], total, terms);
      ++result.ordersInserted;
      // Only counted here; the removal is the delete after the loop.
      if (total <= 1) ++result.ordersRemoved;
    }
  }

  connection_.execute("delete from 市场订单 where 总额<=1");
  transaction.commit();
  return result;
}

}  // namespace orders
