#pragma once
// A request to stop a card command: set from any thread, looked at by the
// command at its safe points (each read and write of the link, each sleep).
#include <atomic>

class CancelToken {
 public:
  void cancel() { cancelled_.store(true); }
  bool cancelled() const { return cancelled_.load(); }

 private:
  std::atomic<bool> cancelled_{false};
};
