/*
 * Turns the rows written between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP into a static table, where
 * each row pairs a message, a notification code and an id range with a small function that calls
 * the member. The virtual GetMessageMap gives the table of the object's actual class, and each
 * table carries the address of its base class's accessor, which lets a lookup climb. The row
 * macros compile only between those two, since they need the ThisClass alias set up there.
 */
#pragma once

#include "platform/controls/ControlMessages.h"
#include "platform/framework/CCmdTarget.h"
#include "platform/framework/CRect.h"

// Message maps. A class declares one with DECLARE_MESSAGE_MAP() and writes it out as
//
//   BEGIN_MESSAGE_MAP(CReckonerDlg, CDialog)
//     ON_WM_PAINT()
//     ON_BN_CLICKED(IDC_CALCULATE, OnCalculate)
//   END_MESSAGE_MAP()
//
// Each row calls the named member of the class with the message's parameters unpacked. A class
// looks in its own rows first and then in its base class's.

#define DECLARE_MESSAGE_MAP()                      \
 protected:                                        \
  static const AfxMessageMap* GetThisMessageMap(); \
  const AfxMessageMap* GetMessageMap() const override;

// The table is built inside a member function so that its lambdas may call protected handlers such
// as CWnd's OnPaint. The aliases carry the class names to the macros that follow, which are not
// given them.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                           \
  const AfxMessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AfxMessageMap* theClass::GetThisMessageMap() {                                 \
    using ThisClass [[maybe_unused]] = theClass;                                       \
    using TheBaseClass = baseClass;                                                    \
    static const AfxMessageMapEntry entries[] = {
// No row count is passed on, so the zero row with a null handler marks the end of the table.
#define END_MESSAGE_MAP()                                                    \
  {0, 0, 0, 0, nullptr}};                                                    \
  static const AfxMessageMap map{&TheBaseClass::GetThisMessageMap, entries}; \
  return &map;                                                               \
  }

// The body is a single macro argument: a comma in it must stand inside parentheses.
#define AFX_HANDLER(body) [](CCmdTarget & target, [[maybe_unused]] WPARAM wParam, [[maybe_unused]] LPARAM lParam) -> LRESULT { body }
// The cast is unchecked. It holds because a table is reached from the object's own GetMessageMap,
// so the target is a ThisClass or derives from it.
#define AFX_THIS static_cast<ThisClass&>(target)

// Window messages.
#define ON_MESSAGE(message, memberFxn) {message, 0, 0, 0, AFX_HANDLER(return AFX_THIS.memberFxn(wParam, lParam);)},
// OnPaint is looked up by name in ThisClass: a class that declares none gets CWnd's, which runs
// the default processing.
#define ON_WM_PAINT() {WM_PAINT, 0, 0, 0, AFX_HANDLER(AFX_THIS.OnPaint(); return 0;)},
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, 0, AFX_HANDLER(AFX_THIS.OnDestroy(); return 0;)},
#define ON_WM_SYSCOMMAND() \
  {WM_SYSCOMMAND, 0, 0, 0, AFX_HANDLER(AFX_THIS.OnSysCommand(static_cast<UINT>(wParam), lParam); return 0;)},
#define ON_WM_QUERYDRAGICON() \
  {WM_QUERYDRAGICON, 0, 0, 0, AFX_HANDLER(return reinterpret_cast<LRESULT>(AFX_THIS.OnQueryDragIcon());)},
#define ON_WM_RBUTTONDOWN()                                                                                  \
  {WM_RBUTTONDOWN, 0, 0, 0,                                                                                  \
   AFX_HANDLER(AFX_THIS.OnRButtonDown(static_cast<UINT>(wParam), CPoint(PointFromParam(lParam))); return 0;)},
#define ON_WM_DROPFILES() \
  {WM_DROPFILES, 0, 0, 0, AFX_HANDLER(AFX_THIS.OnDropFiles(reinterpret_cast<HDROP>(wParam)); return 0;)},

// Commands, and notifications from the controls.
#define ON_COMMAND(id, memberFxn) {WM_COMMAND, CN_COMMAND, (id), (id), AFX_HANDLER(AFX_THIS.memberFxn(); return 0;)},
// One row serves several ids, so the member receives wParam to tell them apart.
#define ON_COMMAND_RANGE(firstId, lastId, memberFxn) \
  {WM_COMMAND, CN_COMMAND, (firstId), (lastId), AFX_HANDLER(AFX_THIS.memberFxn(static_cast<UINT>(wParam)); return 0;)},
#define ON_CONTROL(code, id, memberFxn) {WM_COMMAND, (code), (id), (id), AFX_HANDLER(AFX_THIS.memberFxn(); return 0;)},
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
