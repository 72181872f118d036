/* Controls of the board simulator that only tests and the simulator's own
 * start-up use; the firmware calls the kit's API (r_os_abstraction_api.h,
 * r_devlink_wrapper.h, r_cache_l1_rza2.h, r_rvapi_vdc.h, r_display_init.h,
 * r_touch_panel_api.h).
 *
 * Running the firmware program: R_OS_KernelInit starts the kernel, runs
 * os_main_task_t in task "Main" and shows the composed display until every
 * task created through R_OS_TaskCreate has ended, then returns. Environment:
 *   RZA2M_FLASH_IMAGE   file loaded into the memory-mapped flash at
 *                       __ondrivelResources (the resource archive);
 *   RZA2M_TOUCH_SCRIPT  touch script (below) played once the panel is open;
 *   RZA2M_FRAMES_DIR    where headless frames go (default "frames");
 *   RZA2M_HEADLESS=1    no window even when DISPLAY is set;
 *   RZA2M_HEAP_REPORT=1 at the end, the kernel heap's peak and final use on
 *                       standard error;
 *   RZA2M_VIRTUAL_TIME=1 the kernel's virtual time (SimRtos.h) for tests:
 *                       the program and the script wait for nothing, the
 *                       clock moves when all of them wait (the vertical
 *                       blanks too keep its time).
 * With a display the frames are shown in a window and the left mouse button
 * is the finger; closing the window ends the process. Without a display every
 * changed frame is written as <dir>/frame_NNNNN.png and the last one also as
 * <dir>/last.png.
 *
 * Touch script: one command per line, '#' starts a comment; coordinates are
 * screen pixels (the simulator turns them into the panel's, which is mounted
 * turned by 180 degrees):
 *   wait <ms>        pause (on virtual time: the program runs that long on its
 *                    clock, and the next line comes once it has done all it
 *                    had to do until then)
 *   down <x> <y>     press;  move <x> <y>: move;  up <x> <y>: release
 *   shot             headless only: the frames folder gets the frame shown
 *                    now as shot_NN.png (NN counting from 00), so a script can
 *                    keep the screens it passes on its way
 *   quit             end the process (status 0) after the next frame
 * A bad line is reported on standard error and skipped. */
#ifndef SIM_RZA2M_H
#define SIM_RZA2M_H

#include <stddef.h>

#include "r_rvapi_vdc.h"
#include "r_touch_panel_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Size of the simulated panel and of the memory-mapped flash. */
#define SIMRZA2M_SCREEN_WIDTH 800u
#define SIMRZA2M_SCREEN_HEIGHT 480u
#define SIMRZA2M_FLASH_SIZE 0x2000000u

/* The flash region the linker symbol names; loads a file into it (the rest is
 * erased to 0xFF). 0 on success, -1 when the file cannot be read or is larger
 * than the flash. */
int SimRZA2M_LoadFlash(const char* pcPath);

/* Display controller. Vertical blanks come from a 60 Hz timer thread while
 * automatic vertical sync is on (the default); with it off only
 * SimRZA2M_VdcTriggerVsync raises them, in the calling thread. */
void SimRZA2M_VdcSetAutoVsync(int iOn);
void SimRZA2M_VdcTriggerVsync(void);
/* Forgets every surface and setting (tests). */
void SimRZA2M_VdcReset(void);
/* What the controller shows of one layer. */
typedef struct {
  int iCreated;
  const void* pvAddress;
  uint32_t uiStride;
  vdc_gr_format_t eFormat;
  vdc_gr_disp_sel_t eMode;
  vdc_period_rect_t kRect;
  int iAlphaOn;
  vdc_period_rect_t kAlphaRect;
  uint8_t ubAlpha;
  int iKeyOn;
  uint32_t uiKey;
  uint8_t ubKeyAlpha;
} SimRZA2M_Layer;
/* 0 and the state, or -1 for a layer ID that is no read layer. */
int SimRZA2M_VdcGetLayer(vdc_layer_id_t eLayer, SimRZA2M_Layer* pkLayer);
/* Grows with every change of what the display shows (a layer's settings or
 * address, a frame buffer's cache lines cleaned): a window needs to be
 * composed again only when it changed. */
unsigned SimRZA2M_VdcChangeCount(void);
/* Frame-buffer memory was written back (the cache clean calls it). */
void SimRZA2M_VdcNoteWrite(void);
/* Composes the shown layers into a 0x00RRGGBB image of the screen's size. */
void SimRZA2M_VdcCompose(uint32_t* puiPixels);

/* Touch panel. A report in panel pixels goes to the driver's task, which
 * calls the registered callback; reports while the panel is closed are
 * dropped. */
void SimRZA2M_TouchReport(TpEvt_EntryType eState, uint16_t unX, uint16_t unY);
/* The same from screen pixels (mouse, script). */
void SimRZA2M_TouchReportScreen(TpEvt_EntryType eState, int iX, int iY);
/* Waits until the driver's task has handled every report given so far. */
void SimRZA2M_TouchFlush(void);
/* 1 while the panel is open. */
int SimRZA2M_TouchIsOpen(void);
/* The result the next TouchPanel_Open gives (tests of a broken panel). */
void SimRZA2M_TouchSetOpenResult(int_t iResult);
/* Plays a touch script in the calling thread; 0, or -1 when the file cannot
 * be read. Sets *piQuit when the script asked to quit. On virtual time the
 * thread takes part in the clock once the panel is open (and, after a quit,
 * keeps holding it). */
int SimRZA2M_TouchPlayScript(const char* pcPath, int* piQuit);
/* The script's "shot" requests: the number asked for so far, and the frame
 * loop's report that it wrote them up to uiDone (the script waits for it). */
unsigned SimRZA2M_TouchShotsAsked(void);
void SimRZA2M_TouchShotsDone(unsigned uiDone);
/* With iStop 1 a script playing (or waiting for the panel) returns at once,
 * and scripts started later play nothing, until it is called with 0. */
void SimRZA2M_TouchStopScripts(int iStop);

/* Start-up faults for tests. direct_open refuses the driver of that name
 * (null: opens every driver the kit has again). */
void SimRZA2M_TestRefuseDriver(const char* pcName);
/* Drivers opened through direct_open and not closed. */
int SimRZA2M_TestOpenDrivers(void);
/* How R_OS_TaskCreate answers from now on: SIMRZA2M_TASKS_CREATE, or
 * refusing with a null handle or one with all bits set. */
#define SIMRZA2M_TASKS_CREATE 0
#define SIMRZA2M_TASKS_REFUSE_NULL 1
#define SIMRZA2M_TASKS_REFUSE_ALL_BITS 2
void SimRZA2M_TestTaskCreation(int iMode);
/* The last task asked for through R_OS_TaskCreate, created or not: its name
 * (at most tCapacity - 1 bytes), stack size and priority; 0 when none was. */
int SimRZA2M_TestLastTaskRequest(char* pcName, size_t tCapacity, size_t* ptStack, int_t* piPriority);

#ifdef __cplusplus
}
#endif

#endif
