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
  // The next `count` draws, as that many calls of next() would give them; one call for a whole
  // batch, so a source can produce them in a tight loop.
  virtual void fill(double* out, size_t count) {
    for (size_t i = 0; i < count; ++i) out[i] = next();
  }
};

class ClockRandom : public Random {
 public:
  ClockRandom();
  double next() override;
  void reseed() override;
  void fill(double* out, size_t count) override;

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
