#pragma once
// The one uniform random source of the system. Reseeding mixes the time of day into the current
// state; tests inject a fixed sequence instead.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace core {

class Random {
 public:
  virtual ~Random() = default;
  virtual double next() = 0;  // uniform in [0, 1)
  virtual void reseed() = 0;  // from the time of day
};

class ClockRandom : public Random {
 public:
  ClockRandom();
  double next() override;
  void reseed() override;

 private:
  std::uint64_t state_ = 0;
};

// Replays a fixed list of draws; reseeding moves on to the next list when several are given,
// so a test fixes the draws of each reseeded attempt. Running out of draws throws.
class SequenceRandom : public Random {
 public:
  explicit SequenceRandom(std::vector<double> draws) : lists_{std::move(draws)} {}
  explicit SequenceRandom(std::vector<std::vector<double>> lists) : lists_(std::move(lists)) {}
  double next() override;
  void reseed() override;
  int reseeds() const { return reseeds_; }

 private:
  std::vector<std::vector<double>> lists_;
  size_t list_ = 0;
  size_t pos_ = 0;
  int reseeds_ = 0;
};

}  // namespace core
