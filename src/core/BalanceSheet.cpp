/*
 * Fills the subtotal and grand-total rows of one value column of a balance sheet grid.
 */
#include "core/BalanceSheet.h"

namespace core {

void balanceSheetTotals(TextGrid& grid, int column) {
  auto sum = [&](int first, int last) {
    double total = 0;
    for (int r = first; r <= last; ++r) total += grid.number(r, column);
    return total;
  };
  grid.setNumber(7, column, sum(2, 6));
  grid.setNumber(12, column, sum(9, 11));
  // Row 13 reads rows 7 and 12 back from the grid, so it must come after both are set.
  grid.setNumber(13, column, grid.number(7, column) + grid.number(12, column));
}

}  // namespace core
