#include "core/Random.h"

#include <chrono>
#include <stdexcept>

namespace core {

namespace {

// splitmix64: a small generator with a full 64-bit period, cheap enough to reseed thousands of
// times in one order generation.
std::uint64_t mix(std::uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

ClockRandom::ClockRandom() { reseed(); }

double ClockRandom::next() {
  state_ += 0x9e3779b97f4a7c15ULL;
  return static_cast<double>(mix(state_) >> 11) * 0x1.0p-53;
}

void ClockRandom::fill(double* out, size_t count) {
  std::uint64_t state = state_;
  for (size_t i = 0; i < count; ++i) {
    state += 0x9e3779b97f4a7c15ULL;
    out[i] = static_cast<double>(mix(state) >> 11) * 0x1.0p-53;
  }
  state_ = state;
}

void ClockRandom::reseed() {
  auto now = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  // The clock is mixed into the current state rather than replacing it, so two reseeds within
  // one clock tick still lead to different draws.
  state_ = mix(state_ ^ mix(now)) + 0x9e3779b97f4a7c15ULL;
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
