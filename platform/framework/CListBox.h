/*
 * Turns member calls on a list box into messages to its window. Nothing is stored here, so each
 * answer is the control's state at the time of the call. Where a result is cast to int, negative
 * error codes such as LB_ERR reach the caller as they are.
 */
#pragma once

#include "platform/controls/ItemList.h"
#include "platform/framework/CWnd.h"

// A list box control: its messages as members.
class CListBox : public CWnd {
 public:
  int GetCount() const { return static_cast<int>(SendMessage(LB_GETCOUNT)); }
  int GetTopIndex() const { return static_cast<int>(SendMessage(LB_GETTOPINDEX)); }
  int SetTopIndex(int index) { return static_cast<int>(SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(index))); }
  int GetVisibleCount() const { return static_cast<int>(SendMessage(LB_GETVISIBLECOUNT)); }
  int AddString(LPCSTR text) { return static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
  int InsertString(int index, LPCSTR text) {
    return static_cast<int>(SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
  }
  // Ours: the items of a list filled beforehand appended at once, leaving it empty; the index of
  // the first, or LB_ERRSPACE and none appended.
  int AddItems(platform::ItemList& items) {
    return static_cast<int>(SendMessage(LB_ADDITEMS, 0, reinterpret_cast<LPARAM>(&items)));
  }
  // Ours: items from `first` on into `entries`, as views that last until the list changes; how many.
  int GetStrings(int first, ListEntry* entries, int room) const {
    // The request may live on the stack because SendMessage returns only after the control has
    // dealt with it. `entries` must have space for `room` elements.
    ListEntries read{first, room, entries};
    return static_cast<int>(SendMessage(LB_GETSTRINGS, 0, reinterpret_cast<LPARAM>(&read)));
  }
  // Later items move up by one, so a loop that deletes several should run from the highest index
  // down.
  int DeleteString(UINT index) { return static_cast<int>(SendMessage(LB_DELETESTRING, index)); }
  void ResetContent() { SendMessage(LB_RESETCONTENT); }
  int GetTextLen(int index) const { return static_cast<int>(SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(index))); }
  // No size goes to the control, so the buffer must hold GetTextLen(index) + 1 bytes.
  int GetText(int index, LPSTR buffer) const {
    return static_cast<int>(SendMessage(LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer)));
  }
  void GetText(int index, CString& text) const;
  // Unsigned, so LB_ERR reads as 0xFFFFFFFF here.
  DWORD GetItemData(int index) const { return static_cast<DWORD>(SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(index))); }
  int SetItemData(int index, DWORD data) {
    return static_cast<int>(SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(data)));
  }
  int SetSel(int index, BOOL select = TRUE) {
    // The index travels in lParam and the flag in wParam, unlike the messages above that take an
    // index.
    return static_cast<int>(SendMessage(LB_SETSEL, select, static_cast<LPARAM>(index)));
  }
  int GetSelCount() const { return static_cast<int>(SendMessage(LB_GETSELCOUNT)); }
  // `indices` must have space for `room` elements; GetSelCount tells how many are needed.
  int GetSelItems(int room, int* indices) const {
    return static_cast<int>(SendMessage(LB_GETSELITEMS, static_cast<WPARAM>(room), reinterpret_cast<LPARAM>(indices)));
  }
  int GetHorizontalExtent() const { return static_cast<int>(SendMessage(LB_GETHORIZONTALEXTENT)); }
  void SetHorizontalExtent(int extent) { SendMessage(LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(extent)); }
  int GetCaretIndex() const { return static_cast<int>(SendMessage(LB_GETCARETINDEX)); }
};
