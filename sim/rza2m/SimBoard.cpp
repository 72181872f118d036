// Board simulator: the operating-system abstraction, the driver table, cache
// maintenance and the memory-mapped flash. See SimRZA2M.h.

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <string>

#include "FreeRTOS.h"
#include "SimRZA2M.h"
#include "SimRZA2MRun.h"
#include "r_cache_l1_rza2.h"
#include "r_devlink_wrapper.h"
#include "r_os_abstraction_api.h"
#include "task.h"

// What the board's linker script places: the resource archive in the
// memory-mapped flash, and the kernel heap's section (the kernel stand-in's
// region).
extern "C" {
unsigned char __ondrivelResources[SIMRZA2M_FLASH_SIZE];
}

namespace {

// Tasks created through R_OS_TaskCreate that have not ended.
std::mutex g_kTaskLock;
std::condition_variable g_kTaskEnded;
unsigned g_uiLiveTasks = 0;
unsigned g_uiCreatedTasks = 0;

// Start-up faults of tests (SimRZA2M.h), under g_kTaskLock.
std::string g_kRefusedDriver;
int g_iOpenDrivers = 0;
int g_iTaskCreation = SIMRZA2M_TASKS_CREATE;
struct TaskRequest {
  bool bAsked = false;
  char acName[32] = {};
  size_t tStack = 0;
  int_t iPriority = 0;
};
TaskRequest g_kLastTask;

struct KitTask {
  os_task_code_t pfnCode;
  void* pvParams;
};

// Counts the task out however it ends (returning or deleting itself).
struct KitTaskEnd {
  ~KitTaskEnd() {
    std::lock_guard<std::mutex> kGuard(g_kTaskLock);
    --g_uiLiveTasks;
    g_kTaskEnded.notify_all();
  }
};

void KitTaskEntry(void* pv) {
  const KitTask kTask = *static_cast<KitTask*>(pv);
  std::free(pv);
  KitTaskEnd kEnd;
  kTask.pfnCode(kTask.pvParams);
}

}  // namespace

extern "C" {

int_t R_DEVLINK_Init(void) { return 0; }

int_t direct_open(const char* p_path, int_t /*flags*/) {
  // The simulator has the clock driver only.
  std::lock_guard<std::mutex> kGuard(g_kTaskLock);
  if (p_path == nullptr || std::strcmp(p_path, "cpg") != 0 || g_kRefusedDriver == p_path) return -1;
  ++g_iOpenDrivers;
  return 3;
}

int_t direct_close(int_t handle) {
  if (handle < 0) return -1;
  std::lock_guard<std::mutex> kGuard(g_kTaskLock);
  --g_iOpenDrivers;
  return 0;
}

void SimRZA2M_TestRefuseDriver(const char* pcName) {
  std::lock_guard<std::mutex> kGuard(g_kTaskLock);
  g_kRefusedDriver = pcName != nullptr ? pcName : "";
}

int SimRZA2M_TestOpenDrivers(void) {
  std::lock_guard<std::mutex> kGuard(g_kTaskLock);
  return g_iOpenDrivers;
}

void SimRZA2M_TestTaskCreation(int iMode) {
  std::lock_guard<std::mutex> kGuard(g_kTaskLock);
  g_iTaskCreation = iMode;
}

int SimRZA2M_TestLastTaskRequest(char* pcName, size_t tCapacity, size_t* ptStack, int_t* piPriority) {
  std::lock_guard<std::mutex> kGuard(g_kTaskLock);
  if (!g_kLastTask.bAsked) return 0;
  if (pcName != nullptr && tCapacity > 0) {
    std::snprintf(pcName, tCapacity, "%s", g_kLastTask.acName);
  }
  if (ptStack != nullptr) *ptStack = g_kLastTask.tStack;
  if (piPriority != nullptr) *piPriority = g_kLastTask.iPriority;
  return 1;
}

int_t R_CACHE_L1DataCleanLine(uint32_t /*line_addr*/, uint32_t /*size*/) {
  // The program cleans the cache over what it drew before the display shows it.
  SimRZA2M_VdcNoteWrite();
  return 0;
}

os_task_t* R_OS_TaskCreate(const char* name, os_task_code_t task_code, void* params, size_t stack_size,
                           int_t priority) {
  {
    std::lock_guard<std::mutex> kGuard(g_kTaskLock);
    g_kLastTask.bAsked = true;
    std::snprintf(g_kLastTask.acName, sizeof(g_kLastTask.acName), "%s", name != nullptr ? name : "");
    g_kLastTask.tStack = stack_size;
    g_kLastTask.iPriority = priority;
    if (g_iTaskCreation == SIMRZA2M_TASKS_REFUSE_NULL) return nullptr;
    if (g_iTaskCreation == SIMRZA2M_TASKS_REFUSE_ALL_BITS) {
      return reinterpret_cast<os_task_t*>(~static_cast<uintptr_t>(0));
    }
  }
  if (task_code == nullptr || priority < 0) return nullptr;
  // The simulator's own records come from the host's heap, not from the
  // program's allocation operators (the board heap).
  KitTask* pkTask = static_cast<KitTask*>(std::malloc(sizeof(KitTask)));
  if (pkTask == nullptr) return nullptr;
  *pkTask = KitTask{task_code, params};
  {
    std::lock_guard<std::mutex> kGuard(g_kTaskLock);
    ++g_uiLiveTasks;
    ++g_uiCreatedTasks;
  }
  TaskHandle_t hTask = nullptr;
  const size_t tWords = stack_size / sizeof(StackType_t);
  if (xTaskCreate(KitTaskEntry, name, static_cast<configSTACK_DEPTH_TYPE>(tWords > 0xFFFF ? 0xFFFF : tWords), pkTask,
                  static_cast<UBaseType_t>(priority), &hTask) != pdPASS) {
    std::free(pkTask);
    std::lock_guard<std::mutex> kGuard(g_kTaskLock);
    --g_uiLiveTasks;
    --g_uiCreatedTasks;
    return nullptr;
  }
  return hTask;
}

uint32_t R_OS_TasksGetNumber(void) { return static_cast<uint32_t>(uxTaskGetNumberOfTasks()); }

void R_OS_TaskSleep(uint32_t sleep_ms) { vTaskDelay(static_cast<TickType_t>(sleep_ms)); }

int SimRZA2M_LoadFlash(const char* pcPath) {
  FILE* pkFile = pcPath != nullptr ? std::fopen(pcPath, "rb") : nullptr;
  if (pkFile == nullptr) return -1;
  std::memset(__ondrivelResources, 0xFF, sizeof(__ondrivelResources));
  const size_t tRead = std::fread(__ondrivelResources, 1, sizeof(__ondrivelResources), pkFile);
  const bool bTooLarge = tRead == sizeof(__ondrivelResources) && std::fgetc(pkFile) != EOF;
  const bool bError = std::ferror(pkFile) != 0;
  std::fclose(pkFile);
  return bTooLarge || bError ? -1 : 0;
}

int SimRZA2M_AllKitTasksEnded(void) {
  std::lock_guard<std::mutex> kGuard(g_kTaskLock);
  return g_uiCreatedTasks > 0 && g_uiLiveTasks == 0 ? 1 : 0;
}

}  // extern "C"
