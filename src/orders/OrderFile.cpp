#include "orders/OrderFile.h"

#include <array>
#include <optional>
#include <vector>

#include "core/GbkText.h"
#include "core/Numeric.h"
#include "core/Text.h"
#include "db/Quote.h"

namespace orders {

namespace {

constexpr const char* kBiddingMarker = "*****竞拍订单*****";
constexpr const char* kForecastMarker = "*****市场预测*****";

// The three sections of the file, in the order they are written.
enum SectionId { MarketOrders = 0, BiddingOrders = 1, Forecast = 2 };

struct SectionLayout {
  const char* table;
  const char* marker;  // the line that opens the section (the market orders also have the header)
  size_t valueCount;
  // Positions of the values the system reads as numbers: each is empty or a plain finite number.
  // The other values are stored as they come; the bidding orders' price, total and term, like
  // their other unnamed columns, belong to the companies' programs and may hold any text.
  std::vector<size_t> numericValues;
};

const std::array<SectionLayout, 3> kSections{{
    {"市场订单", "*****市场订单*****", 15, {2, 3, 4, 5, 8}},
    {"竞拍订单", kBiddingMarker, 13, {3, 11}},
    {"市场预测", kForecastMarker, 5, {0, 3, 4}},
}};

std::string lineError(size_t lineNumber, const std::string& what) {
  return "订单文件第 " + std::to_string(lineNumber) + " 行: " + what;
}

bool isBlank(const std::string& line) { return line.find_first_not_of(" \t\r") == std::string::npos; }

// "*09*" + digits + "***市场订单*****": the header, which opens the market order section.
bool isHeader(const std::string& line) {
  static const std::string prefix = "*09*";
  static const std::string suffix = "***市场订单*****";
  if (!line.starts_with(prefix) || !line.ends_with(suffix) || line.size() <= prefix.size() + suffix.size())
    return false;
  for (size_t i = prefix.size(); i < line.size() - suffix.size(); ++i)
    if (line[i] < '0' || line[i] > '9') return false;
  return true;
}

// The section a marker line opens, or none for a data line. A marker stands alone on its line
// (blanks around it aside), so neither a value naming a table nor a whole file read as one line
// is taken for a marker.
std::optional<SectionId> markerOf(const std::string& line) {
  const std::string text = core::trim(line, " \t");
  if (isHeader(text)) return MarketOrders;
  for (size_t s = 0; s < kSections.size(); ++s)
    if (text == kSections[s].marker) return static_cast<SectionId>(s);
  return std::nullopt;
}

// Splits 'a','b','' into its values; a doubled quote inside a value stands for one quote.
// Throws OrderFileError naming the line and the fault.
std::vector<std::string> parseValues(const std::string& line, size_t lineNumber) {
  std::vector<std::string> values;
  size_t i = 0;
  while (true) {
    size_t valueNumber = values.size() + 1;
    if (i >= line.size() || line[i] != '\'')
      throw OrderFileError(lineError(lineNumber, "第 " + std::to_string(valueNumber) + " 个值应以单引号开头"));
    ++i;
    std::string value;
    bool closed = false;
    while (i < line.size()) {
      if (line[i] == '\'') {
        if (i + 1 < line.size() && line[i + 1] == '\'') {
          value += '\'';
          i += 2;
          continue;
        }
        ++i;
        closed = true;
        break;
      }
      value += line[i++];
    }
    if (!closed)
      throw OrderFileError(lineError(lineNumber, "第 " + std::to_string(valueNumber) + " 个值缺少结尾的单引号"));
    values.push_back(std::move(value));
    if (i == line.size()) break;
    if (line[i] != ',')
      throw OrderFileError(
          lineError(lineNumber, "第 " + std::to_string(valueNumber) + " 个值的结尾引号之后应为逗号或行尾"));
    ++i;
  }
  return values;
}

// The number formed by the leading digits of a value (0 when there is none), capped so that a
// long run of digits cannot overflow; any such number is beyond every year count.
long long leadingYear(const std::string& value) {
  long long year = 0;
  for (char c : value) {
    if (c < '0' || c > '9') break;
    if (year < 1000000000) year = year * 10 + (c - '0');
  }
  return year;
}

// The text before a line's first comma without its quotes: the row's year comes first.
std::string yearTextOf(const std::string& line) {
  std::string text = line.substr(0, line.find(','));
  std::erase(text, '\'');
  return text;
}

std::string dataLine(const db::Row& row, size_t valueCount) {
  std::string line;
  for (size_t c = 0; c < valueCount; ++c) {
    if (c) line += ',';
    line += db::quote(c < row.size() && row[c] ? *row[c] : std::string());
  }
  return line;
}

}  // namespace

void importOrderFile(db::Connection& connection, const std::filesystem::path& file, int yearCount,
                     bool includeForecast) {
  struct Section {
    bool replaced = false;
    std::vector<std::vector<std::string>> rows;
  };
  std::array<Section, 3> sections;
  std::optional<SectionId> current;

  // Read and check everything first; the tables change only once the whole file is good.
  const auto lines = core::readGbkLines(file);
  for (size_t index = 0; index < lines.size(); ++index) {
    const std::string& line = lines[index];
    size_t lineNumber = index + 1;
    if (isBlank(line)) throw OrderFileError(lineError(lineNumber, "空行"));
    if (auto marker = markerOf(line)) {
      // The forecast marker ends the import when the forecast is not wanted: the rest of the
      // file is not read.
      if (*marker == Forecast && !includeForecast) break;
      current = marker;
      // A repeated marker empties its table again, so only the rows after it count.
      sections[*marker].replaced = true;
      sections[*marker].rows.clear();
      continue;
    }
    // Rows of years beyond the contest are how a 9-year file serves shorter contests: they are
    // skipped unread, by the year at the start of the line.
    if (leadingYear(yearTextOf(line)) > yearCount) continue;
    if (!current) throw OrderFileError(lineError(lineNumber, "数据行出现在第一个分段标记之前"));
    auto values = parseValues(line, lineNumber);
    const SectionLayout& layout = kSections[*current];
    if (values.size() != layout.valueCount)
      throw OrderFileError(lineError(lineNumber, "应有 " + std::to_string(layout.valueCount) + " 个值，实有 " +
                                                     std::to_string(values.size()) + " 个"));
    for (size_t v : layout.numericValues)
      if (!values[v].empty() && !core::readPlainNumber(values[v]))
        throw OrderFileError(
            lineError(lineNumber, "第 " + std::to_string(v + 1) + " 个值“" + values[v] + "”不是有效的数值"));
    sections[*current].rows.push_back(std::move(values));
  }
  // A file without market orders of the contest's years is not a market: importing it would
  // empty 市场订单 and report success.
  if (sections[MarketOrders].rows.empty())
    throw OrderFileError("订单文件中没有第 1 到 " + std::to_string(yearCount) + " 年的市场订单，未导入");

  db::Transaction transaction(connection);
  for (size_t s = 0; s < sections.size(); ++s) {
    if (!sections[s].replaced) continue;
    const std::string table = kSections[s].table;
    connection.execute("delete from " + table);
    // One prepared insert for the whole section: compiling a statement per row (with the
    // table's triggers) would cost many times the insert itself.
    for (const auto& values : sections[s].rows) connection.appendRow(table, db::Row(values.begin(), values.end()));
  }
  transaction.commit();
}

std::string orderFileHeader(int companyCount) {
  return "*09*" + core::formatTwoDigits(companyCount) + "***市场订单*****";
}

void writeOrderFile(db::Connection& connection, const std::filesystem::path& file, int companyCount,
                    bool includeForecast) {
  std::vector<std::string> lines;
  lines.push_back(orderFileHeader(companyCount));
  auto addRows = [&](const std::string& sql, size_t valueCount) {
    auto rows = connection.query(sql);
    for (size_t r = 0; r < rows.rowCount(); ++r) lines.push_back(dataLine(rows.row(r), valueCount));
  };
  addRows(
      "select *,(case when 市场='本地' then 1 when 市场='区域' then 2 when 市场='国内' then 3 when "
      "市场='亚洲' then 4 when 市场='国际' then 5 end ) i市场 from 市场订单 ORDER BY 年度, i市场, 产品, 订单号",
      kSections[MarketOrders].valueCount);
  lines.push_back(kBiddingMarker);
  addRows(
      "select *,(case when 市场='本地' then 1 when 市场='区域' then 2 when 市场='国内' then 3 when "
      "市场='亚洲' then 4 when 市场='国际' then 5 end ) i市场 from 竞拍订单 ORDER BY 年度, i市场, 产品, 订单号",
      kSections[BiddingOrders].valueCount);
  lines.push_back(kForecastMarker);
  if (includeForecast) {
    addRows(
        "select *,(case when 市场='L' then 1 when 市场='R' then 2 when 市场='D' then 3 when 市场='I' then 4 "
        "when 市场='C' then 5 end ) i市场 from 市场预测 ORDER BY 年度, i市场, 产品",
        kSections[Forecast].valueCount);
  }
  core::writeGbkLines(file, lines);
}

std::string defaultOrderFileName(int yearCount, int companyCount) {
  return std::to_string(yearCount) + "年_" + std::to_string(companyCount) + "组_市场订单.csv";
}

std::string readyMadeOrderFileName(int companyCount) {
  return "9年_" + std::to_string(companyCount) + "组_市场订单.csv";
}

}  // namespace orders
