// The firmware's entry point and the kernel's first task.
#include "FreeRTOS.h"

#include "BoardPort.h"
#include "KorvanelStartup.h"
#include "r_os_abstraction_api.h"

namespace {
// Stops the board for good (a loop with a side effect, so that it is kept).
[[noreturn]] void Halt() {
  for (;;) {
    __asm__ volatile("" ::: "memory");
  }
}
}  // namespace

extern "C" void os_main_task_t(void) {
  BoardCreateGuiTask();
  if (R_OS_TasksGetNumber() != 0) {
    for (;;) {
      R_OS_TaskSleep(10000);
    }
  }
  Halt();
}

int main(int argc, char** argv) {
  // The board has no command line; the simulator's may ask for the graphics
  // benchmark in place of the GUI.
  OndrivelSetArguments(argc, argv);
  if (!BoardClockReady()) Halt();
  // Starts the kernel, which runs os_main_task_t; does not return on the board.
  // In the simulator it returns once the program's tasks have ended, and the
  // runtime's status (non-zero after a failed start-up) becomes the exit status.
  R_OS_KernelInit();
  return OndrivelExitStatus();
}
