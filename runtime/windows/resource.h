// Identifiers of the desktop program's resources (Korvanel.rc).
#ifndef KORVANEL_RESOURCE_H
#define KORVANEL_RESOURCE_H

#define IDS_APP_TITLE 103 // window title
#define IDI_KORVANEL 107  // the window class's large icon
#define IDI_SMALL 108     // the window class's small icon
#define IDC_KORVANEL 109  // window class name

#endif
