#include "link/cancellable_clock.h"

#include <algorithm>

namespace {
constexpr int kSliceMs = 50;
}  // namespace

void CancellableClock::sleep(int ms) {
  while (ms > 0 && !token_.cancelled()) {
    const int slice = std::min(ms, kSliceMs);
    inner_.sleep(slice);
    ms -= slice;
  }
}
