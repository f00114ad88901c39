/*
 * Converts between the texts typed on the panel and GenerationSettings. defaults formats a
 * default-constructed GenerationSettings as text. settings reads each field back with
 * core::readNumber, except the two spreads. Each spread must parse as a plain number above 0,
 * otherwise core::Refusal is thrown with a message naming it.
 */
#include "orders/GenerationInputs.h"

#include "core/Numeric.h"
#include "core/Refusal.h"

namespace orders {

namespace {

template <size_t N>
std::array<double, N> numbers(const std::array<std::string, N>& texts) {
  std::array<double, N> values{};
  for (size_t i = 0; i < N; ++i) values[i] = core::readNumber(texts[i]);
  return values;
}

template <size_t N>
std::array<std::string, N> texts(const std::array<double, N>& values) {
  std::array<std::string, N> out;
  for (size_t i = 0; i < N; ++i) out[i] = core::formatNumber(values[i]);
  return out;
}

}  // namespace

// Declared here so the unnamed spread helper below can use it; it is defined at the end of the
// file.
std::string spreadMessage(const char* name);

namespace {

double spread(const std::string& text, const char* name) {
  auto value = core::readPlainNumber(text);
  // Both unparsable text and values of 0 or below are refused. For example, "0" reads as 0 and is
  // refused, and so is text with no plain number.
  if (!value || *value <= 0) throw core::Refusal(spreadMessage(name));
  return *value;
}

}  // namespace

GenerationInputs GenerationInputs::defaults() {
  const GenerationSettings standard;
  GenerationInputs inputs;
  inputs.delivery = texts(standard.delivery);
  inputs.paymentTerms = texts(standard.paymentTerms);
  inputs.iso9000 = texts(standard.iso9000);
  inputs.iso14000 = texts(standard.iso14000);
  // The checkbox flag is copied through unchanged in both directions.
  inputs.certificationAboveMeanPrice = standard.certificationAboveMeanPrice;
  inputs.quantitySpread = core::formatNumber(standard.quantitySpread);
  inputs.priceSpread = core::formatNumber(standard.priceSpread);
  return inputs;
}

GenerationSettings GenerationInputs::settings() const {
  GenerationSettings s;
  s.delivery = numbers(delivery);
  s.paymentTerms = numbers(paymentTerms);
  s.iso9000 = numbers(iso9000);
  s.iso14000 = numbers(iso14000);
  s.certificationAboveMeanPrice = certificationAboveMeanPrice;
  // The names passed here appear in the refusal message, so a bad 量差 gives "量差应为大于 0 的数值，订单未生成".
  s.quantitySpread = spread(quantitySpread, "量差");
  s.priceSpread = spread(priceSpread, "价差");
  return s;
}

std::string spreadMessage(const char* name) { return std::string(name) + "应为大于 0 的数值，订单未生成"; }

}  // namespace orders
