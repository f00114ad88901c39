#include "core/Random.h"

#include <chrono>
#include <stdexcept>

namespace core {

ClockRandom::ClockRandom() { reseed(); }

double ClockRandom::next() {
  return std::generate_canonical<double, 53>(engine_);
}

void ClockRandom::reseed() {
  auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  // Mix the clock into the state rather than replacing it, so two reseeds within one clock tick
  // still give different draws.
  std::seed_seq seq{static_cast<std::uint64_t>(now), engine_(), engine_()};
  engine_.seed(seq);
}

double SequenceRandom::next() {
  if (list_ >= lists_.size() || pos_ >= lists_[list_].size())
    throw std::out_of_range("fixed random sequence exhausted");
  return lists_[list_][pos_++];
}

void SequenceRandom::reseed() {
  ++reseeds_;
  // The first reseed starts the first list; later ones move to the following lists.
  if (reseeds_ > 1 && list_ + 1 < lists_.size()) {
    ++list_;
  }
  pos_ = 0;
}

}  // namespace core
