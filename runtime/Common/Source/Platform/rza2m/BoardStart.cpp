// The board's start-up steps that can fail: the clock driver and the GUI
// task. The entry point and the kernel's first task (BoardMain.cpp) stop the
// board when they do.
#include "FreeRTOS.h"

#include <cstdint>
#include <cstdio>

#include "BoardPort.h"
#include "r_devlink_wrapper.h"
#include "r_os_abstraction_api.h"
#include "task.h"

void prvOndrivelTask(void* /*pvParameters*/) {
  OndrivelStart();
  // A task function must not return: the GUI task ends by deleting itself.
  vTaskDelete(nullptr);
}

bool BoardClockReady() {
  R_DEVLINK_Init();
  const int_t iClock = direct_open("cpg", 0);
  if (iClock < 0) return false;
  direct_close(iClock);
  return true;
}

bool BoardCreateGuiTask() {
  os_task_t* pkTask = R_OS_TaskCreate("Ondrivel", prvOndrivelTask, nullptr, 32768, 1);
  if (pkTask == nullptr || pkTask == reinterpret_cast<os_task_t*>(~static_cast<uintptr_t>(0))) {
    std::puts("Failed to create task!\r");
    return false;
  }
  return true;
}
