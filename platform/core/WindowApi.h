#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/Messages.h"
#include "platform/base/Styles.h"

// The calls by which programs work with windows. A call with a handle that names no window does
// nothing and returns 0, FALSE or an empty result.

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// FALSE when the window is gone or the queue is full.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The processing that every window gets for what its own procedure does not handle.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Ours: long work that the user may stop, asked between two of its steps. FALSE once the user
// pressed Escape or asked to close (WindowSystem::KeepWorking).
BOOL KeepWorking();

// Ours: the window's procedure, and its replacement, which returns the procedure it replaced.
WNDPROC GetWindowProc(HWND window);
WNDPROC SubclassWindow(HWND window, WNDPROC procedure);

BOOL IsWindow(HWND window);
// TRUE when `window` is a descendant of `parent`, however deep.
BOOL IsChild(HWND parent, HWND window);
HWND GetParent(HWND window);
HWND GetWindow(HWND window, UINT relation);
BOOL DestroyWindow(HWND window);
int GetDlgCtrlID(HWND window);

// SetFocus returns the window that had the focus; it refuses a window that does not take input.
HWND SetFocus(HWND window);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

// Returns TRUE when the window was shown before.
BOOL ShowWindow(HWND window, int command);
// Shown, with every ancestor shown.
BOOL IsWindowVisible(HWND window);
// Returns TRUE when the window was disabled before.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
BOOL IsIconic(HWND window);

BOOL SetWindowText(HWND window, LPCSTR text);
// Copies at most size - 1 characters and a terminating zero; returns the number copied.
int GetWindowText(HWND window, LPSTR buffer, int size);
int GetWindowTextLength(HWND window);

// The window's rectangle on the screen.
BOOL GetWindowRect(HWND window, LPRECT rect);
// The client area, from (0, 0).
BOOL GetClientRect(HWND window, LPRECT rect);
// x and y are on the screen for a top-level window, in the parent's client area for a child.
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL ClientToScreen(HWND window, LPPOINT point);
BOOL ScreenToClient(HWND window, LPPOINT point);
HWND WindowFromPoint(POINT screenPoint);

// The whole window is repainted; the rectangle and the erase flag are accepted for the programs'
// sake. UpdateWindow paints it at once if it needs it.
BOOL InvalidateRect(HWND window, LPCRECT rect, BOOL erase);
BOOL UpdateWindow(HWND window);

// GetSystemMetrics indexes.
inline constexpr int SM_CXSCREEN = 1;
inline constexpr int SM_CYSCREEN = 2;
inline constexpr int SM_CXICON = 3;
inline constexpr int SM_CYICON = 4;
inline constexpr int SM_CYCAPTION = 5;
inline constexpr int SM_CXDLGFRAME = 6;
inline constexpr int SM_CYDLGFRAME = 7;
inline constexpr int SM_CXBORDER = 8;
inline constexpr int SM_CYBORDER = 9;
inline constexpr int SM_CXVSCROLL = 10;
inline constexpr int SM_CYHSCROLL = 11;
inline constexpr int SM_CXSIZE = 12;  // a caption's buttons
inline constexpr int SM_CYSIZE = 13;
// Nonzero while the program is ending with nobody to answer a message box (FrameCommand::unattended).
inline constexpr int SM_SHUTTINGDOWN = 0x2000;
int GetSystemMetrics(int index);

// The top bit is set while the key is down.
SHORT GetAsyncKeyState(int virtualKey);
SHORT GetKeyState(int virtualKey);
