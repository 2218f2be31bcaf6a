#pragma once

// The names of the program's resources and commands. The resource data, the handlers, the front
// ends, the tests and the benchmarks all say these names; the numbers are fixed, because settings,
// help topics and the accelerator table are keyed by them.
//
// The window system's own ids (IDOK, IDCANCEL, ID_HELP) are the layer's, not the program's.

// Dialog templates.
inline constexpr unsigned IDD_CALCULATOR = 500;
inline constexpr unsigned IDD_ABOUTBOX = 502;

// Controls of the calculator window.
inline constexpr unsigned IDC_CALCULATE = 1001;
inline constexpr unsigned IDC_RESULTS = 1002;
inline constexpr unsigned IDC_OUTPUT = 1006;
inline constexpr unsigned IDC_GONIOMETRIC = 1007;
inline constexpr unsigned IDC_EXPRESSION = 1008;
inline constexpr unsigned IDC_LINE_NUMBERS = 1023;

// Controls of the About box.
inline constexpr unsigned IDC_COPYRIGHT = 1012;
inline constexpr unsigned IDC_PICTURE = 1019;

// The results list's context menu, the calculator's icon and its accelerator table.
inline constexpr unsigned IDR_RESULTS_MENU = 200;
inline constexpr unsigned IDI_CALCULATOR = 201;
inline constexpr unsigned IDR_CALCULATOR_KEYS = 202;

// The About box's hidden picture: the bitmap a bitmap button titled "MOTH" loads for its up state.
inline constexpr char IDB_PICTURE_UP[] = "MOTHU";

// The system menu's items: the About box, and keeping the results between runs.
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;
inline constexpr unsigned IDM_KEEP_RESULTS = 0x0020;

// Commands of the accelerator table (Ctrl+1 to Ctrl+8, Ctrl+B, Ctrl+O, Ctrl+G).
inline constexpr unsigned ID_INSERT_LINE1 = 32768;
inline constexpr unsigned ID_INSERT_LINE2 = 32769;
inline constexpr unsigned ID_INSERT_LINE3 = 32770;
inline constexpr unsigned ID_INSERT_LINE4 = 32771;
inline constexpr unsigned ID_INSERT_LINE5 = 32772;
inline constexpr unsigned ID_INSERT_LINE6 = 32773;
inline constexpr unsigned ID_INSERT_LINE7 = 32774;
inline constexpr unsigned ID_INSERT_LINE8 = 32775;
inline constexpr unsigned ID_MATCH_BRACKET = 32776;
inline constexpr unsigned ID_NEXT_OUTPUT = 32782;
inline constexpr unsigned ID_NEXT_GONIOMETRIC = 32783;

// Commands of the results list's context menu.
inline constexpr unsigned ID_RESULTS_COPY = 32777;
inline constexpr unsigned ID_RESULTS_COPY_RESULTS = 32778;
inline constexpr unsigned ID_RESULTS_EMPTY = 32779;
inline constexpr unsigned ID_RESULTS_ADDITION = 32780;
inline constexpr unsigned ID_RESULTS_MULTIPLICATION = 32781;
inline constexpr unsigned ID_RESULTS_SELECT_ALL = 32785;

// Strings. The engine's message of error code n is IDS_CALC_ERROR_BASE + n (101 to 131).
inline constexpr unsigned IDS_CALC_ERROR_BASE = 100;
inline constexpr unsigned IDS_ABOUT_MENU = 132;
inline constexpr unsigned IDS_CANNOT_OPEN_FILE = 145;
inline constexpr unsigned IDS_CLIPBOARD_OPEN = 148;
inline constexpr unsigned IDS_CLIPBOARD_EMPTY = 149;
inline constexpr unsigned IDS_CLIPBOARD_SET = 150;
inline constexpr unsigned IDS_QUIT_PROMPT = 151;
inline constexpr unsigned IDS_RESULTS_FULL = 152;
inline constexpr unsigned IDS_KEEP_RESULTS_MENU = 153;
inline constexpr unsigned IDS_KEPT_RESULTS_UNREADABLE = 154;  // %1: the file, %2: why
inline constexpr unsigned IDS_KEPT_RESULTS_SET_ASIDE = 155;   // %1: the file, %2: why, %3: where it went
inline constexpr unsigned IDS_KEPT_RESULTS_NOT_SAVED = 156;   // %1: the file, %2: why
// Why kept results could not be read or written: the %2 of the three above.
inline constexpr unsigned IDS_KEPT_CAUSE_FOLDER = 157;        // %1: the folder, %2: the system's reason
inline constexpr unsigned IDS_KEPT_CAUSE_NOT_OPENED = 158;    // %1: the system's reason
inline constexpr unsigned IDS_KEPT_CAUSE_DAMAGED = 159;
inline constexpr unsigned IDS_KEPT_CAUSE_NOT_WRITTEN = 160;   // %1: the system's reason
inline constexpr unsigned IDS_KEPT_CAUSE_LINE_TOO_LONG = 161;
