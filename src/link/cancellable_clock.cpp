/*
 * Splits long sleeps into 50 ms slices and checks the cancel token between slices, so a cancel
 * ends the wait within one slice.
 */
#include "link/cancellable_clock.h"

#include <algorithm>

namespace {
constexpr int kSliceMs = 50;
// 50 ms at 10000 ticks per millisecond, which is 500000 ticks.
constexpr qint64 kSliceTicks = qint64(kSliceMs) * 10000;
}  // namespace

void CancellableClock::sleep(int ms) {
  // Checked before each slice, so a command that is already cancelled does not sleep at all.
  while (ms > 0 && !token_.cancelled()) {
    const int slice = std::min(ms, kSliceMs);
    inner_.sleep(slice);
    ms -= slice;
  }
}

void CancellableClock::sleepTicks(qint64 ticks) {
  while (ticks > 0) {
    const qint64 slice = std::min(ticks, kSliceTicks);
    inner_.sleepTicks(slice);
    ticks -= slice;
    // Checked only after a slice, so even an already cancelled wait sleeps one slice.
    if (token_.cancelled()) return;
  }
}
