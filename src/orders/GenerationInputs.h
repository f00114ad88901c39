#pragma once
// The generation panel's inputs as typed, and the settings of a run read from them: each text
// is read as the numeric value of its leading number (empty or non-numeric text is 0).
#include <array>
#include <string>

#include "orders/OrderGenerator.h"

namespace orders {

struct GenerationInputs {
  std::array<std::string, 7> delivery;      // Text13 .. Text19
  std::array<std::string, 5> paymentTerms;  // Text20, Text23, Text22, Text11, Text12
  std::array<std::string, 9> iso9000;       // Text21(0..8)
  std::array<std::string, 9> iso14000;      // Text25(0..8)
  bool certificationAboveMeanPrice = true;  // Check8
  std::string quantitySpread;               // Combo18 量差
  std::string priceSpread;                  // Combo17 价差

  // The panel's defaults.
  static GenerationInputs defaults();
  // The settings of a run. A 量差 or 价差 that is not a plain number above 0 is refused
  // (core::Refusal with kSpreadMessage naming it), so a typed "0" never runs as another value.
  GenerationSettings settings() const;
};

// "量差应为大于 0 的数值，订单未生成" (and the same for 价差).
std::string spreadMessage(const char* name);

// The lists of the two combo boxes.
inline constexpr std::array<const char*, 6> kQuantitySpreads{"0.5", "1", "1.5", "2", "2.5", "3"};
inline constexpr std::array<const char*, 3> kPriceSpreads{"0.1", "0.2", "0.3"};

}  // namespace orders
