/*
 * Checks that GridAdapter mirrors a core::TextGrid into a QTableWidget. The tests cover texts,
 * colours, sizes, alignment and spans, and that fixed rows and columns look like headers and stay
 * read-only. They also cover edits going back into the grid, the editor being finished by
 * commitEdit, overlays that keep fixed rows and columns in view while scrolling, the beforeEdit
 * hook, and forwarded click and current-cell signals. Each test builds its own table and grid and
 * calls bind before checking. Tests that need an editor or mouse input show the table and wait
 * until it is exposed.
 */
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include "ui/GridAdapter.h"

class GridAdapterTest : public QObject {
  Q_OBJECT

  static core::TextGrid sample() {
    // A 4 by 3 grid with one fixed row and one fixed column. Each cell covers one case: (1,1) is
    // editable blue text, (1,2) is green, bold and right-aligned, (2,1) is centred and read-only,
    // and (3,1) spans two columns.
    core::TextGrid g(4, 3);
    g.fixedRows = 1;
    g.fixedColumns = 1;
    // Sizes come in grid units, 15 to a pixel: 1500 gives 100, 3000 gives 200, 390 gives 26 and
    // 300 gives 20.
    g.columnWidths = {1500, 3000, 0};
    g.rowHeights = {390, 300, 0, 0};
    g.setText(0, 1, "head");
    g.setText(1, 1, "  a");
    g.cell(1, 1).editable = true;
    g.cell(1, 1).foreground = core::Rgb{0, 0, 255};
    g.cell(1, 2).background = core::Rgb{192, 255, 192};
    g.cell(1, 2).bold = true;
    g.cell(1, 2).align = core::Align::Right;
    g.cell(2, 1).align = core::Align::Center;
    // (0,2) and (2,0) lie in the fixed row and fixed column, so their editable flag must be
    // ignored. (2,2) is the ordinary editable cell they are compared with.
    g.cell(0, 2).editable = true;  // fixed cells are never editable
    g.cell(2, 0).editable = true;
    g.cell(3, 1).columnSpan = 2;
    g.cell(2, 2).editable = true;
    return g;
  }

 private slots:
  void showsTextsLookSizesAndSpans() {
    QTableWidget table;
    ui::GridAdapter adapter(&table);
    core::TextGrid g = sample();
    adapter.bind(&g);
    QCOMPARE(table.rowCount(), 4);
    QCOMPARE(table.columnCount(), 3);
    QVERIFY(table.horizontalHeader()->isHidden());
    QVERIFY(table.verticalHeader()->isHidden());
    QCOMPARE(table.columnWidth(0), 100);
    QCOMPARE(table.columnWidth(1), 200);
    QCOMPARE(table.rowHeight(0), 26);
    QCOMPARE(table.rowHeight(1), 20);
    QCOMPARE(table.item(0, 1)->text(), QStringLiteral("head"));
    QCOMPARE(table.item(1, 1)->text(), QStringLiteral("  a"));
    QCOMPARE(table.item(1, 1)->foreground().color(), QColor(0, 0, 255));
    QCOMPARE(table.item(1, 2)->background().color(), QColor(192, 255, 192));
    QVERIFY(table.item(1, 2)->font().bold());
    QVERIFY(!table.item(1, 1)->font().bold());
    // Right alignment comes with vertical centring, while Center means centred both ways.
    QCOMPARE(Qt::Alignment(table.item(1, 2)->textAlignment()), Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(Qt::Alignment(table.item(2, 1)->textAlignment()), Qt::AlignCenter);
    QCOMPARE(table.columnSpan(3, 1), 2);

    // Fixed rows and columns look like headers and are never editable.
    QVERIFY(table.item(0, 2)->background().style() != Qt::NoBrush);
    // Only "some brush" is checked for fixed cells, not a particular colour.
    QVERIFY(table.item(2, 0)->background().style() != Qt::NoBrush);
    QCOMPARE(table.item(2, 2)->background().style(), Qt::NoBrush);
    QVERIFY(!(table.item(0, 2)->flags() & Qt::ItemIsEditable));
    QVERIFY(!(table.item(2, 0)->flags() & Qt::ItemIsEditable));
    QVERIFY(table.item(1, 1)->flags() & Qt::ItemIsEditable);
    // (2,1) is ordinary but never marked editable, so it stays read-only.
    QVERIFY(!(table.item(2, 1)->flags() & Qt::ItemIsEditable));

    // A refresh shows what the program changed, and drops looks that are gone.
    g.setText(2, 2, "47.5");
    // After the refresh, the dropped colour must leave no ForegroundRole data at all, not just a
    // default colour.
    g.cell(1, 1).foreground.reset();
    g.cell(3, 1).columnSpan = 1;
    adapter.refresh();
    QCOMPARE(table.item(2, 2)->text(), QStringLiteral("47.5"));
    QCOMPARE(table.item(1, 1)->data(Qt::ForegroundRole), QVariant());
    QCOMPARE(table.columnSpan(3, 1), 1);
  }

  void editsGoBackIntoTheGrid() {
    QTableWidget table;
    table.resize(400, 200);
    ui::GridAdapter adapter(&table);
    core::TextGrid g = sample();
    adapter.bind(&g);
    QSignalSpy edited(&adapter, &ui::GridAdapter::cellEdited);

    // An edit by the program's own refresh is not the teacher's.
    g.setText(2, 2, "x");
    // A change the program pushes itself through refreshCell must not emit cellEdited.
    adapter.refreshCell(2, 2);
    QCOMPARE(edited.count(), 0);

    // Setting the item's text counts as a user edit: the grid gets "12", and one signal reports
    // row 1, column 1.
    table.item(1, 1)->setText("12");
    QCOMPARE(g.text(1, 1), std::string("12"));
    QCOMPARE(edited.count(), 1);
    QCOMPARE(edited.at(0).at(0).toInt(), 1);
    QCOMPARE(edited.at(0).at(1).toInt(), 1);

    // An open editor is finished by commitEdit, keeping what was typed.
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // F2 opens the line editor on the current cell, which needs the shown, exposed table above.
    adapter.setCurrentCell(2, 2);
    QTest::keyClick(&table, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(table.indexWidget(table.model()->index(2, 2)));
    QVERIFY(editor);
    editor->setText(QStringLiteral("typed"));
    // Typed text stays in the editor until commitEdit.
    QCOMPARE(g.text(2, 2), std::string("x"));
    adapter.commitEdit();
    QCOMPARE(g.text(2, 2), std::string("typed"));
    QCOMPARE(edited.count(), 2);
    // Committing also closes the editor.
    QVERIFY(table.indexWidget(table.model()->index(2, 2)) == nullptr);
  }

  // A click on the cell that is already current, then keys at once: every key lands in the cell,
  // however long the table then waits (the double-click interval included).
  void keysTypedRightAfterAClickOnTheCurrentCellAreKept_data() {
    QTest::addColumn<bool>("alreadyCurrent");
    QTest::addColumn<QString>("typed");
    QTest::newRow("current cell, one digit") << true << QStringLiteral("7");
    QTest::newRow("current cell, an amount") << true << QStringLiteral("12.5");
    // "another cell" first makes (1,2) current, so the click on (2,2) changes the current cell.
    // That is the contrast to the two cases above.
    QTest::newRow("another cell") << false << QStringLiteral("4");
  }
  void keysTypedRightAfterAClickOnTheCurrentCellAreKept() {
    QFETCH(bool, alreadyCurrent);
    QFETCH(QString, typed);
    QTableWidget table;
    table.resize(400, 200);
    ui::GridAdapter adapter(&table);
    core::TextGrid g = sample();
    adapter.bind(&g);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    adapter.setCurrentCell(alreadyCurrent ? 2 : 1, 2);
    table.setFocus();
    const QRect cell = table.visualRect(table.model()->index(2, 2));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::keyClicks(table.focusWidget(), typed);
    // Waits past the double-click interval, so the check also covers whatever the table does once
    // that interval ends.
    QTest::qWait(QApplication::doubleClickInterval() + 200);
    adapter.commitEdit();
    QCOMPARE(QString::fromStdString(g.text(2, 2)), typed);
  }

  // A grid scrolled to its far corner still shows its heading rows over the columns in view and its
  // fixed column beside the rows in view; a click on a heading is a click on that table cell.
  void fixedRowsAndColumnsStayInViewWhenTheGridScrolls() {
    // At 100 by 20 pixels a cell, the grid is 1200 by 800 pixels, far larger than the 360 by 240
    // table, so both scroll bars get a long range.
    core::TextGrid g(40, 12);
    g.fixedRows = 2;
    g.fixedColumns = 1;
    g.columnWidths.assign(12, 1500);  // 100 pixels
    g.rowHeights.assign(40, 300);     // 20 pixels
    for (int r = 0; r < 40; ++r)
      for (int c = 0; c < 12; ++c) g.setText(r, c, std::to_string(r) + "," + std::to_string(c));
    g.cell(0, 1).columnSpan = 2;
    QTableWidget table;
    table.resize(360, 240);
    ui::GridAdapter adapter(&table);
    adapter.bind(&g);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QScrollBar* across = table.horizontalScrollBar();
    QScrollBar* down = table.verticalScrollBar();
    across->setValue(across->maximum());
    down->setValue(down->maximum());
    // Both bars must have moved well past the 100-pixel fixed column and the 40 pixels of fixed
    // rows.
    QVERIFY(across->value() > 200 && down->value() > 200);

    QTableView* rows = adapter.fixedRowsView();
    QTableView* columns = adapter.fixedColumnsView();
    const QRect area = table.viewport()->geometry();
    QVERIFY(rows->isVisible() && columns->isVisible());
    // Two fixed rows of 20 pixels make the row overlay 40 high, and one fixed column of 100 pixels
    // makes the column overlay 100 wide. Both overlays start at the viewport's top left.
    QCOMPARE(rows->geometry(), QRect(area.x(), area.y(), area.width(), 40));
    QCOMPARE(columns->geometry(), QRect(area.x(), area.y(), 100, area.height()));
    // Each x lies past the fixed column, and column > 2 shows the view is scrolled. y 30 falls in
    // heading row 1 (pixels 20 to 40), and y 10 falls in row 0.
    for (int x : {110, 180, 250, area.width() - 5}) {
      const int column = table.columnAt(x);
      QVERIFY(column > 2);
      const QModelIndex heading = rows->indexAt(QPoint(x, 30));
      QCOMPARE(heading, table.model()->index(1, column));
      QCOMPARE(heading.data().toString(), QStringLiteral("1,%1").arg(column));
      QCOMPARE(rows->indexAt(QPoint(x, 10)).row(), 0);
    }
    // Each y lies below the 40 pixels of heading rows.
    for (int y : {45, 120, area.height() - 5}) {
      const int row = table.rowAt(y);
      QVERIFY(row > 2);
      QCOMPARE(columns->indexAt(QPoint(50, y)), table.model()->index(row, 0));
      QCOMPARE(columns->indexAt(QPoint(50, y)).data().toString(), QStringLiteral("%1,0").arg(row));
    }
    // Where they meet, the corner shows the fixed cell of both.
    QWidget* corner = table.childAt(area.topLeft() + QPoint(50, 10));
    // At (50,10) both overlays meet. childAt returns a view's viewport, so its parent is the
    // corner view, which shows cell (0,0).
    auto* cornerView = qobject_cast<QTableView*>(corner ? corner->parentWidget() : nullptr);
    QVERIFY(cornerView);
    QCOMPARE(cornerView->indexAt(QPoint(50, 10)).data().toString(), QStringLiteral("0,0"));

    QSignalSpy clicked(&adapter, &ui::GridAdapter::cellClicked);
    const int column = table.columnAt(250);
    const int acrossBefore = across->value();
    const int downBefore = down->value();
    // A click on the heading overlay at (250,30) reports row 1 and the table column under x 250.
    // That cell becomes current, and neither scroll bar moves.
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, QPoint(250, 30));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 1);
    QCOMPARE(clicked.at(0).at(1).toInt(), column);
    QCOMPARE(adapter.currentRow(), 1);
    QCOMPARE(adapter.currentColumn(), column);
    QCOMPARE(across->value(), acrossBefore);
    QCOMPARE(down->value(), downBefore);

    // The first ordinary row and column, made current, show beside the fixed ones, not under them.
    adapter.setCurrentCell(2, 1);
    QCOMPARE(table.rowViewportPosition(2), 40);
    QCOMPARE(table.columnViewportPosition(1), 100);

    // A grid without fixed rows or columns has nothing over it.
    g.fixedRows = 0;
    g.fixedColumns = 0;
    adapter.refresh();
    // With no fixed rows or columns after the refresh, both overlays hide.
    QVERIFY(rows->isHidden() && columns->isHidden());
  }

  void beforeEditCanCancelAndEventsAreForwarded() {
    QTableWidget table;
    table.resize(400, 200);
    ui::GridAdapter adapter(&table);
    core::TextGrid g = sample();
    adapter.bind(&g);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    std::vector<std::pair<int, int>> asked;
    // Refusing row 2 means F2 on (2,2) asks once, opens no editor, and leaves the text empty as
    // set in sample().
    adapter.beforeEdit = [&](int row, int column) {
      asked.push_back({row, column});
      return row != 2;
    };
    adapter.setCurrentCell(2, 2);
    QTest::keyClick(&table, Qt::Key_F2);
    QCOMPARE(asked, (std::vector<std::pair<int, int>>{{2, 2}}));
    QVERIFY(table.indexWidget(table.model()->index(2, 2)) == nullptr);
    QCOMPARE(g.text(2, 2), std::string());

    QSignalSpy clicked(&adapter, &ui::GridAdapter::cellClicked);
    QSignalSpy current(&adapter, &ui::GridAdapter::currentCellChanged);
    QRect cell = table.visualRect(table.model()->index(1, 1));
    // The click moves the current cell from (2,2) to (1,1): one cellClicked with (1,1), and one
    // currentCellChanged whose third argument the test expects to be 2.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 1);
    QCOMPARE(clicked.at(0).at(1).toInt(), 1);
    QCOMPARE(current.count(), 1);
    QCOMPARE(current.at(0).at(2).toInt(), 2);
    QCOMPARE(adapter.currentRow(), 1);
    QCOMPARE(adapter.currentColumn(), 1);
  }
};

// QTEST_MAIN supplies main and the application. The .moc include is needed because the Q_OBJECT
// class is defined in this .cpp.
QTEST_MAIN(GridAdapterTest)
#include "GridAdapterTest.moc"
