#ifndef CORVO_UI_WINDOW_IDS_H
#define CORVO_UI_WINDOW_IDS_H
/* The main window's title, how far Collapse shrinks it, and the ids of the
   program's controls and menu commands. The resource compiler and C++ include
   this file, and the scripts that drive the program under Wine read it
   (scripts/lib/window-ids.sh), so keep one plain "#define NAME value" a line. */

#define CORVO_MAIN_TITLE "Spinmark Corvo 1.3 - Pogo version"
/* Pixels, in the main window's height and its buttons' places */
#define CORVO_COLLAPSE_OFFSET 232

/* Main dialog */
#define IDC_AUTOPLAY 1003
#define IDC_SHOWHINT 1004
#define IDC_PLAYHINT 1005
#define IDC_COLLAPSE 1006
#define IDC_DISPLAY 1009

/* About box */
#define IDC_ABOUT_WARNING 1000
#define IDC_ABOUT_TRADEMARKS 999
#define IDC_ABOUT_WEBLINK 1062
#define IDC_ABOUT_MAILLINK 1063

/* Options dialog */
#define IDC_OPT_SPEEDGROUP 1001
#define IDC_OPT_TEST 1036
#define IDC_OPT_BROWSE 1037
#define IDC_OPT_SOUNDFILE 1040
#define IDC_OPT_PLAYTIME 1041
#define IDC_OPT_PLAYAGAIN 1042
#define IDC_OPT_ONTOP 1043
#define IDC_OPT_HINT 1044
#define IDC_OPT_SLIDER 1045
#define IDC_OPT_SOUND 1047
#define IDC_OPT_DEFAULT 1161
#define IDC_OPT_TRAY 1263

/* Menu commands */
#define ID_PROGRAM_OPTIONS 32771
#define ID_REQUEST_FEATURE 32772
#define ID_ABOUT 32774
#define ID_WEBSITE 32775
#define ID_BUG_REPORT 32777
#define ID_TOPICS 32778
#define ID_INSTRUCTIONS 32781
#define ID_TRAY_RESTORE 32789
#define ID_TRAY_OPTIONS 32791
#define ID_APP_EXIT 57665

#endif
