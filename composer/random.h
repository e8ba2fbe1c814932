// The generator's random numbers, defined here bit for bit (SplitMix64 to
// seed xoshiro256**, and rejection for a uniform choice) rather than taken
// from the standard library, whose distributions differ between
// implementations: a seed gives the same puzzles on every machine.
#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace tobira::composer {

// One step of SplitMix64 on state.
constexpr std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

class Random {
 public:
  explicit Random(std::uint64_t seed) {
    for (std::uint64_t& word : s_) word = SplitMix64(seed);
  }
  // The generator in the given state (not all zero), for checking it
  // against the published outputs of xoshiro256**.
  static Random FromState(const std::array<std::uint64_t, 4>& state) {
    Random r(0);
    r.s_ = state;
    return r;
  }

  // xoshiro256**.
  std::uint64_t Next() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
  }

  // Uniform in [0, n), n > 0: draws below the largest multiple of n are
  // taken modulo n, others drawn again.
  std::uint64_t Below(std::uint64_t n) {
    const std::uint64_t limit = (~std::uint64_t{0} / n) * n;
    for (;;) {
      const std::uint64_t r = Next();
      if (r < limit) return r % n;
    }
  }

  // True with probability numerator / denominator.
  bool Chance(std::uint64_t numerator, std::uint64_t denominator) {
    return Below(denominator) < numerator;
  }

  // Fisher-Yates, from the back.
  template <typename T>
  void Shuffle(std::vector<T>& v) {
    for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[Below(i)]);
  }

 private:
  static constexpr std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  std::array<std::uint64_t, 4> s_;
};

// The seed of the puzzle with the given index in a run seeded with seed: so
// that each puzzle depends on the seed and its index only, never on which
// thread made it or in which order.
constexpr std::uint64_t PuzzleSeed(std::uint64_t seed, std::uint64_t index) {
  std::uint64_t state = seed;
  const std::uint64_t a = SplitMix64(state);
  state = a ^ (index * 0xd1b54a32d192ed03ULL);
  return SplitMix64(state);
}

}  // namespace tobira::composer
