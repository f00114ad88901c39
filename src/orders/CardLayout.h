#pragma once
// Where the printable order cards stand on the sheet "当前订单" of 手工订单.xlsx: the template tool
// draws them there and the card export writes there. Two cards side by side fill a block of seven
// rows, six card rows and a separating row; block b starts at row 1 + 7 × b. A card spans the
// columns C − 2 to C + 1 around its value column C, the left card's C being 3 and the right's 8.
namespace orders::card {

// The template in the program folder and its worksheet.
inline constexpr const char* kTemplate = "手工订单.xlsx";
inline constexpr const char* kSheet = "当前订单";

inline constexpr int kBlockRows = 7;
inline constexpr int kCardRows = 6;
inline constexpr int kFirstRow = 1;
inline constexpr int kValueColumns[2] = {3, 8};

// A place on a card: rows from the block's first row, columns from the card's value column.
struct Place {
  int row;
  int column;
};

// The head line (row 0): year, market and order number, the number spanning C and C + 1.
inline constexpr Place kYear{0, -2};
inline constexpr Place kMarket{0, -1};
inline constexpr Place kNumber{0, 0};
// Rows 1 to 5: a caption over C − 2 and C − 1, the value in C, a unit in C + 1 where there is one.
inline constexpr const char* kCaptions[kCardRows - 1] = {"数量", "单价", "总额", "账期", "资质要求"};
inline constexpr Place kQuantity{1, 0};
inline constexpr Place kProduct{1, 1};
inline constexpr Place kPrice{2, 0};
inline constexpr Place kPriceUnit{2, 1};
inline constexpr Place kTotal{3, 0};
inline constexpr Place kTotalUnit{3, 1};
inline constexpr Place kTerm{4, 0};           // spanning C and C + 1
inline constexpr Place kCertification{5, 0};  // spanning C and C + 1
inline constexpr const char* kPriceUnitText = "M/个";
inline constexpr const char* kTotalUnitText = "M";

// The sheet row and column of a place on card k (0, 1, 2, …: left and right in turn, block by block).
inline int rowOf(int k, Place place) { return kFirstRow + kBlockRows * (k / 2) + place.row; }
inline int columnOf(int k, Place place) { return kValueColumns[k % 2] + place.column; }

}  // namespace orders::card
