#pragma once
// The import/export panel of the order window (Frame3(4), "导入/导出订单"): the prepared market in
// and out of the database through the order file, and the market orders written into the
// manual-play workbook.
#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace orders {

inline constexpr const char* kOrdersImported = "市场订单数据导入完毕";
inline constexpr const char* kImportFailed = "订单导入过程出现错误，请检查导入文件的合法性";
inline constexpr const char* kOrdersExported = "市场订单数据导出完毕";
inline constexpr const char* kExportFailed = "订单导出过程出现错误";

class ImportExportPanel : public QWidget {
 public:
  explicit ImportExportPanel(QWidget* parent = nullptr);

  // 引入订单
  QComboBox* V订单文件格式;   // "*.CSV(CSV文件)", disabled
  QLineEdit* Text6;           // the chosen import file
  QCheckBox* Check3;          // "包含市场预测"
  QPushButton* ImportButton;  // "引入数据"
  // 导出订单
  QComboBox* Combo5;                // "*.CSV(CSV文件)", disabled
  QLineEdit* Text8;                 // the chosen export file
  QCheckBox* Check4;                // "包含市场预测"
  QPushButton* ExportButton;        // "导出数据"
  QPushButton* ManualExportButton;  // "导出手工4.0订单"

 private:
  void importOrders();
  void exportOrders();
  void exportManualPlay();
  // The save dialog for an export: empty when cancelled, else the name with its suffix.
  QString chooseTarget(const QString& proposed, const QString& filter, const QString& suffix);
  // Runs an import or export with its button disabled and the busy cursor; a failure shows the
  // error's description and then the failure message. True when it completed.
  bool runWithButton(QPushButton* button, const char* failureMessage, const std::function<void()>& action);
  // An export: the save dialog, then the export to the chosen file, and its message.
  void exportFile(QPushButton* button, const std::string& proposed, const QString& filter, const QString& suffix,
                  const std::function<void(const std::filesystem::path&)>& write);
};

}  // namespace orders
