/* A program's resources as the Windows stand-in answers them. On Windows the
 * resource compiler turns the program's resource script into data linked into
 * the program, where LoadStringW and LoadIconW find it through the program's
 * module handle (GetModuleHandleW(NULL), which WinMain also receives). Here
 * ResourceScript.cmake turns the same script into a source that the program
 * links and that installs the table below before main runs. A program
 * without one has no resources. */
#ifndef SIM_WIN32_RESOURCES_H
#define SIM_WIN32_RESOURCES_H

#include "windows.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One entry of the string table: its ID and its text in UTF-8. */
typedef struct SimWin32ResourceString {
  unsigned int uiID;
  const char* pcText;
} SimWin32ResourceString;

/* One image of an icon, in pixels. */
typedef struct SimWin32IconImage {
  unsigned short usWidth;
  unsigned short usHeight;
} SimWin32IconImage;

/* One icon: a number (uiID, pcName null) or a name in capitals (uiID 0). */
typedef struct SimWin32ResourceIcon {
  unsigned int uiID;
  const char* pcName;
  const SimWin32IconImage* pkImages;
  unsigned int uiImages;
} SimWin32ResourceIcon;

typedef struct SimWin32Resources {
  const SimWin32ResourceString* pkStrings;
  unsigned int uiStrings;
  const SimWin32ResourceIcon* pkIcons;
  unsigned int uiIcons;
} SimWin32Resources;

/* Installs the program's resources (null: none, as for a program without a
 * resource script); returns those installed before. The table must outlive
 * its use. */
const SimWin32Resources* SimWin32_SetProgramResources(const SimWin32Resources* pkResources);

/* The images of an icon that LoadIconW gave: writes at most uiCapacity of
 * them and returns how many it has; 0 for a handle that is no icon. */
unsigned int SimWin32_TestIconImages(HICON hIcon, SimWin32IconImage* pkImages, unsigned int uiCapacity);
/* The icons a window class was registered with; FALSE for a class that is
 * not registered. */
BOOL SimWin32_TestClassIcons(LPCWSTR lpClassName, HICON* phIcon, HICON* phIconSm);

#ifdef __cplusplus
}
#endif

#endif
