// The inputs the tests of the row loops share: the alpha edge values and
// coverage in runs of 0, of 255, of edge values and of random bytes, so that
// skipped, stored and mixed groups all occur.
#ifndef TEST_FAST_LOOP_INPUTS_H
#define TEST_FAST_LOOP_INPUTS_H

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace FastLoopInputs {

const int kEdgeAlphas[] = {0, 1, 127, 128, 254, 255};

inline std::vector<uint8_t> Coverage(std::mt19937& rng, size_t n) {
  std::vector<uint8_t> v(n);
  size_t i = 0;
  while (i < n) {
    const size_t run = 1 + rng() % 19;
    const int kind = static_cast<int>(rng() % 4);
    for (size_t k = 0; k < run && i < n; ++k, ++i) {
      v[i] = kind == 0   ? 0
             : kind == 1 ? 255
             : kind == 2 ? static_cast<uint8_t>(kEdgeAlphas[rng() % 6])
                         : static_cast<uint8_t>(rng());
    }
  }
  return v;
}

}  // namespace FastLoopInputs

#endif
