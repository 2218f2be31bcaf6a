#pragma once

#include "platform/base/Geometry.h"
#include "platform/base/Messages.h"
#include "platform/resources/DialogTemplate.h"

// Dialogs from templates, run modelessly or modally, and the dialog manager's keys: Tab and
// Shift+Tab through the controls with a tab stop in template order, Alt plus a mnemonic (or the
// mnemonic alone when the focused control takes no characters) to a button or to the control
// after a label, Enter to the focused push button or else the default button as BN_CLICKED, and
// Escape as IDCANCEL.

// Creates the dialog and its controls and sends WM_INITDIALOG with `param`; shown when the
// template says so. 0 when the dialog could not be made.
HWND CreateDialogIndirectParam(const resources::DialogTemplate& dialogTemplate, HWND owner, DLGPROC procedure,
                               LPARAM param);
// Runs the dialog modally, with its owner disabled, until EndDialog; returns EndDialog's result,
// or -1 when the dialog could not be made or the input ended first. The dialog is destroyed, the
// owner enabled again and the focus given back before it returns.
int DialogBoxIndirectParam(const resources::DialogTemplate& dialogTemplate, HWND owner, DLGPROC procedure,
                           LPARAM param);
// The same for the dialog resource `templateId`.
int DialogBoxParam(UINT templateId, HWND owner, DLGPROC procedure, LPARAM param);
BOOL EndDialog(HWND dialog, int result);

// TRUE when the dialog manager took the message, which then must not be translated or
// dispatched. Only messages for the dialog or its descendants are examined.
BOOL IsDialogMessage(HWND dialog, LPMSG message);

HWND GetDlgItem(HWND dialog, int id);
// The next (or previous) enabled, shown control with a tab stop after `control`, cyclically.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

namespace platform {
// Shows the push button that Enter would press as the default one: the focused push button,
// else the dialog's default button.
void ShowDefaultButton(HWND dialog);
// What Escape and Close do: IDCANCEL to the dialog, unless its Cancel button is disabled.
void PressCancel(HWND dialog);
}  // namespace platform
