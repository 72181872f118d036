/* Board-kit stand-in: the touch panel (USB HID) driver. */
#ifndef R_TOUCH_PANEL_API_H
#define R_TOUCH_PANEL_API_H

#include "r_typedefs.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef uint16_t TpEvt_EntryType;
#define TPEVT_ENTRY_NONE ((TpEvt_EntryType)0x0000u)
#define TPEVT_ENTRY_UP ((TpEvt_EntryType)0x0001u)
#define TPEVT_ENTRY_DOWN ((TpEvt_EntryType)0x0002u)
#define TPEVT_ENTRY_MOVE ((TpEvt_EntryType)0x0004u)
#define TPEVT_ENTRY_ALL ((TpEvt_EntryType)0x0007u)
#define TPEVT_ENTRY_UNKNOWN ((TpEvt_EntryType)0x8000u)

typedef struct {
  TpEvt_EntryType eState;
  uint16_t unPosX;
  uint16_t unPosY;
} TP_TouchFinger_st;

typedef struct {
  TP_TouchFinger_st sFinger[1];
} TP_TouchEvent_st;

typedef void (*TP_EventCallback)(int_t nId, TP_TouchEvent_st* psTouchEvt);

int_t TouchPanel_Init(void);
/* Negative when the panel cannot be used. */
int_t TouchPanel_Open(uint16_t unWidth, uint16_t unHeight, uint32_t unIntLevel, uint16_t unTaskPri,
                      uint32_t unTaskStack);
/* The callback is called from the driver's task for every report of the
 * given kinds inside the area; the entry's ID, or negative on failure. */
int_t TouchPanel_EventEntry(TpEvt_EntryType eEvent, uint16_t unX, uint16_t unY, uint16_t unW, uint16_t unH,
                            TP_EventCallback pfnFunc);
/* Stops the driver; no callback runs once it has returned. */
int_t TouchPanel_Close(void);

#ifdef __cplusplus
}
#endif

#endif
