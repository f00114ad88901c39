#include "orders/OrderGenerator.h"

#include <cmath>
#include <limits>
#include <vector>

#include "core/Codes.h"
#include "core/Numeric.h"
#include "db/Quote.h"

namespace orders {

namespace {

constexpr double kPi = 3.14159265;

const std::array<const char*, 7> kDeliveryTexts{"1季度", "2季度", "3季度", "4季度", "1-2季度", "1-3季度", ""};
const std::array<const char*, 5> kTermTexts{"0", "1", "2", "3", "4"};

struct ForecastRow {
  int year = 0;
  std::string letter;
  std::string product;
  double quantity = 0;  // Q
  double price = 0;     // M
};

// Rounding works on the decimal value as shown (core's rounding), and its result is taken as
// shown as well: a value that needed no rounding (0.9999999999999998, shown as 1) comes back as
// exactly 1, so quantities and totals are whole numbers that add up and compare exactly.
double asShown(double x) { return core::readNumber(core::formatNumber(x)); }

enum class Halves { ToEven, AwayFromZero };

// The quantity loop rounds millions of times, and core's rounding goes through text. Away from
// a half the shown value and the binary value round the same way, so there the result is
// computed directly: k / 10^decimals is the double nearest to the decimal k / 10^decimals, as
// reading the rounded text would give. Within a hair of a half, or for large values, the shown
// digits decide and core does the rounding.
double roundShown(double x, int decimals, Halves halves) {
  static constexpr double kScale[] = {1, 10, 100, 1000};
  if (decimals >= 0 && decimals <= 3 && std::isfinite(x)) {
    double scaled = x * kScale[decimals];
    if (std::fabs(scaled) < 1e8) {
      double fraction = scaled - std::floor(scaled);
      if (std::fabs(fraction - 0.5) > 1e-6) {
        double k = std::floor(scaled + 0.5);
        // Rounding to zero gives zero, never a negative zero.
        return k == 0 ? 0.0 : k / kScale[decimals];
      }
    }
  }
  return asShown(halves == Halves::ToEven ? core::roundHalfEven(x, decimals)
                                          : core::roundHalfAwayFromZero(x, decimals));
}

// Round(x): halves to the even integer.
double bankersRound(double x) { return roundShown(x, 0, Halves::ToEven); }

// Rounding to a number of decimals with halves away from zero ("0.0", "0.000").
double roundAway(double x, int decimals) { return roundShown(x, decimals, Halves::AwayFromZero); }

std::string atLeastTwoDigits(long long n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? "0" + s : s;
}

// The band of a percentage table that the draw r falls in: previous sum < r <= running sum.
// Every band is tested and a later match replaces an earlier one; -1 when none matches.
template <size_t N>
int band(const std::array<double, N>& percentages, double r) {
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

void OrderGenerator::appendOrder(const std::array<std::string, 15>& values) {
  connection_.appendRow("市场订单", db::Row(values.begin(), values.end()));
}

double OrderGenerator::percentageDraw() { return std::floor(random_.next() * 100 + 1); }

double OrderGenerator::normalDraw() {
  double u1 = random_.next();
  double u2 = random_.next();
  // ln 0 has no value; the one draw of exactly 0 counts as the smallest positive number.
  if (u1 <= 0) u1 = std::numeric_limits<double>::min();
  double z = std::sqrt(-2 * std::log(u1)) * std::cos(2 * kPi * u2);
  return roundAway(z, 3);
}

GenerationResult OrderGenerator::run(const GenerationSettings& settings) {
  GenerationResult result;

  // The company count, read afresh.
  auto parameters = connection_.query("select 企业数量 from 规则库_重要参数");
  double companies = parameters.empty() ? 0 : core::readNumber(parameters.text(0, 0));
  if (!isWhole(companies) || companies < 1 || companies > kMaxCompanies)
    throw GenerationRefused("企业数量为 " + core::formatNumber(companies) + "，应为 1 到 " +
                            std::to_string(kMaxCompanies) + " 之间的整数，订单未生成");
  const int n = static_cast<int>(companies);
  result.companyCount = n;

  double termSum = settings.paymentTerms[0] + settings.paymentTerms[1] + settings.paymentTerms[2] +
                   settings.paymentTerms[3] + settings.paymentTerms[4];
  if (termSum != 100) throw GenerationRefused(kPaymentTermsMessage);

  db::Transaction transaction(connection_);

  // Every forecast row is checked before anything changes: a row the quantity loop could never
  // finish refuses the whole run.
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
      throw GenerationRefused(rowName(k, forecast) + "：年度应为 1 到 9 之间的整数，订单未生成");
    row.year = static_cast<int>(year);
    if (row.quantity < 0)
      throw GenerationRefused(rowName(k, forecast) + "：产量 " + core::formatNumber(row.quantity) +
                              " 为负数，订单未生成");
    if (!isWhole(row.quantity))
      throw GenerationRefused(rowName(k, forecast) + "：产量 " + core::formatNumber(row.quantity) +
                              " 不是整数，订单数量之和无法等于它，订单未生成");
    if (settings.quantitySpread <= 0 && std::fmod(row.quantity, n) != 0)
      throw GenerationRefused(rowName(k, forecast) + "：量差为 " + core::formatNumber(settings.quantitySpread) +
                              "，而产量 " + core::formatNumber(row.quantity) + " 不是企业数量 " + std::to_string(n) +
                              " 的整数倍，订单数量之和无法等于产量；请把量差设为大于 0 的值");
    rows.push_back(std::move(row));
  }
  result.forecastRows = static_cast<int>(rows.size());

  connection_.execute("delete from 市场订单");

  std::vector<double> q(n), p(n), t(n);
  std::string marketName;
  // Carried over from the previous order when no band matches the draw.
  std::string delivery;
  std::string term;
  const std::string companyDigits = atLeastTwoDigits(n);

  for (size_t k = 0; k < rows.size(); ++k) {
    const ForecastRow& row = rows[k];
    if (auto market = core::marketByLetter(row.letter)) marketName = market->name;
    const std::string yearText = core::formatNumber(row.year);
    if (progress_)
      progress_({static_cast<int>(k), static_cast<int>(rows.size()), rowLabel(row.year, marketName, row.product)});
    if (row.quantity == 0) continue;

    // Quantities: whole attempts are drawn until they add up to the forecast exactly.
    const double mean = bankersRound(row.quantity / n);
    long long attempts = 0;
    while (true) {
      if (settings.attemptLimit > 0 && attempts == settings.attemptLimit)
        throw GenerationRefused(rowLabel(row.year, marketName, row.product) + "：抽取 " + std::to_string(attempts) +
                                " 次后各订单数量之和仍不等于产量 " + core::formatNumber(row.quantity) +
                                "，订单未改变；请加大量差");
      ++attempts;
      random_.reseed();
      double sum = 0;
      for (int i = 0; i < n; ++i) {
        double z = normalDraw();
        q[i] = bankersRound(mean + z * settings.quantitySpread);
        if (q[i] <= 0) q[i] = 0;
        sum += q[i];
      }
      if (sum == row.quantity) break;
    }
    result.attempts += attempts;

    // Prices, not bounded below, and totals.
    for (int i = 0; i < n; ++i) {
      double z = normalDraw();
      p[i] = roundAway(row.price + z * settings.priceSpread, 1);
    }
    for (int i = 0; i < n; ++i) t[i] = bankersRound(q[i] * p[i]);

    int sequence = 0;
    for (int i = 0; i < n; ++i) {
      int deliveryBand = band(settings.delivery, percentageDraw());
      if (deliveryBand >= 0) delivery = kDeliveryTexts[deliveryBand];
      int termBand = band(settings.paymentTerms, percentageDraw());
      if (termBand >= 0) term = kTermTexts[termBand];
      double r9 = percentageDraw();
      double r14 = percentageDraw();
      bool iso9000 = false;
      bool iso14000 = false;
      if (!settings.certificationAboveMeanPrice || p[i] > row.price) {
        iso9000 = r9 <= settings.iso9000[row.year - 1];
        iso14000 = r14 <= settings.iso14000[row.year - 1];
      }
      if (q[i] == 0) continue;
      ++sequence;
      std::string number = yearText + row.letter + row.product + atLeastTwoDigits(sequence) + companyDigits;
      appendOrder({number, row.product, core::formatNumber(q[i]), core::formatNumber(p[i]), core::formatNumber(t[i]),
                   term, delivery, marketName, yearText, "", "", "", "", iso9000 ? "1" : "", iso14000 ? "1" : ""});
      ++result.ordersInserted;
      if (t[i] <= 1) ++result.ordersRemoved;
    }
  }

  connection_.execute("delete from 市场订单 where 总额<=1");
  transaction.commit();
  return result;
}

}  // namespace orders
