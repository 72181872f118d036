// Ctrl+C and a termination signal for the stand-ins: the first one asks the
// run to end as when its window is closed (the program shuts down and ends
// with status 0, headless as with a window); a second one, while that close
// is still under way, ends the process at once as the signal would.
#ifndef SIM_STOP_SIGNAL_H
#define SIM_STOP_SIGNAL_H

#include <signal.h>

#include <atomic>

// The signal that asked for the end, 0 while none came.
inline std::atomic<int> g_iSimStopSignal{0};

inline void SimStopSignalHandler(int iSignal) {
  int iNone = 0;
  if (!g_iSimStopSignal.compare_exchange_strong(iNone, iSignal)) {
    signal(iSignal, SIG_DFL);
    raise(iSignal);
  }
}

// Catches SIGINT and SIGTERM. Called before SDL starts, SDL keeps these
// handlers and sends no quit event of its own for them.
inline void SimCatchStopSignals() {
  static_assert(std::atomic<int>::is_always_lock_free, "the handler only touches a lock-free atomic");
  struct sigaction kAction = {};
  kAction.sa_handler = SimStopSignalHandler;
  sigemptyset(&kAction.sa_mask);
  kAction.sa_flags = SA_RESTART;
  sigaction(SIGINT, &kAction, nullptr);
  sigaction(SIGTERM, &kAction, nullptr);
}

inline const char* SimStopSignalName(int iSignal) { return iSignal == SIGINT ? "SIGINT" : "SIGTERM"; }

#endif
