#ifndef CORVO_WIN32_APP_RESOURCE_IDS_H
#define CORVO_WIN32_APP_RESOURCE_IDS_H
/* Resource ids; read by the resource compiler and by C++. */

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#define IDD_ABOUTBOX 100
#define IDD_MAIN 102
#define IDD_OPTIONS 130

#define IDR_MAINMENU 129
#define IDR_TRAYMENU 137

#define IDI_APP 128
#define IDI_PLAY 133
#define IDI_FOLDER 134

#define IDB_SKIN 156
#define IDB_MARKER 158

/* Controls, menu commands and the main window's title. */
#include "ui/window_ids.h"

#define WM_TRAYNOTIFY 0x419

#endif
