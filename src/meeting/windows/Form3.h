#pragma once
// The order distribution board (发放订单): for one market and product the ranking list, last year's
// leader, the four passes and the year's orders, as covered cards (up to eight companies) or as a
// list; the teacher types each company's code into the order it took and saves with 取单.
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "core/Codes.h"
#include "core/Random.h"
#include "meeting/BoardRefresh.h"
#include "meeting/SelectionBoard.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QTabBar;
class QTableWidget;

namespace ui {
class GridAdapter;
}

namespace meeting {

class Form3 : public QWidget {
 public:
  static constexpr int kMarkets = core::kMarketCount;
  static constexpr const char* kDiscardQuestion = "有未保存的选单，是否放弃？";

  explicit Form3(QWidget* parent = nullptr);

  QTabBar* SSTab1;                               // the products P1 .. P4
  std::array<QPushButton*, kMarkets> Option1{};  // the markets 本地 .. 国际
  QPushButton* Command2;                         // 排名计算
  QPushButton* Command1;                         // 取单
  std::array<QLabel*, kCardCount> lblNo{};       // the card numbers
  std::array<QTableWidget*, kCardCount> TG1{};   // the order cards
  std::array<ui::GridAdapter*, kCardCount> TG1Adapter{};
  std::array<QPushButton*, kCardCount> CMD{};  // the covers over the cards
  QTableWidget* Grid1;                         // the order list
  ui::GridAdapter* Grid1Adapter;
  QLabel* moreOrders;   // how many orders lie below the list's last whole row
  QTableWidget* Grid2;  // the ranking list
  ui::GridAdapter* Grid2Adapter;
  QLabel* Label4;  // 市场领导者：
  QLabel* Label5;  // the market leader
  std::array<QLabel*, kPassCount> passCaptions{};
  QLabel* Label14;  // the companies of pass 1, in selection order
  QLabel* Label17;  // pass 2
  QLabel* Label19;  // pass 3
  QLabel* Label20;  // pass 4
  QLabel* Label3;   // the status line
  QLabel* Label1;   // hidden: 第n年
  QLabel* Label2;   // hidden: the market, 本地市场

  bool showsCards() const { return cards_; }
  const core::TextGrid& orderList() const { return view_.orderList; }
  const core::TextGrid& card(int i) const { return cardGrids_[static_cast<size_t>(i)]; }

  // The actions of the controls, as their clicks run them.
  void Option1_Click(int market);
  void SSTab1_Click(int tab);
  void CMD_Click(int card);
  void Command1_Click();
  void Command2_Click();

 private:
  void 全部数据展示();
  void showBoard();
  void showCards();
  void showCover(int card);
  void showMoreOrders();
  // Company codes as the board shows them now (cards or list), after ending any edit.
  std::vector<std::string> typedCodes();
  // True when nothing typed would be lost, or the teacher agrees to lose it.
  bool mayDiscardTyping();
  std::string market() const;
  std::string product() const;

  QButtonGroup* markets_;
  BoardView view_;
  std::array<core::TextGrid, kCardCount> cardGrids_;
  std::vector<std::string> loadedCodes_;
  bool cards_ = true;
  int market_ = 0;
  int tab_ = 0;
  bool switching_ = false;  // the program moves the tab or market button itself
  core::ClockRandom random_;
};

}  // namespace meeting
