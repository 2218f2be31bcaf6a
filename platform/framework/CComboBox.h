#pragma once

#include "platform/controls/ItemList.h"
#include "platform/framework/CWnd.h"

// A combo box control: its messages as members.
class CComboBox : public CWnd {
 public:
  int GetCount() const { return static_cast<int>(SendMessage(CB_GETCOUNT)); }
  int GetCurSel() const { return static_cast<int>(SendMessage(CB_GETCURSEL)); }
  int SetCurSel(int index) { return static_cast<int>(SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index))); }
  // The start in the low word, the end in the high word.
  DWORD GetEditSel() const { return static_cast<DWORD>(SendMessage(CB_GETEDITSEL)); }
  BOOL SetEditSel(int start, int end) {
    return SendMessage(CB_SETEDITSEL, 0, MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end))) != CB_ERR;
  }
  int AddString(LPCSTR text) { return static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))); }
  int InsertString(int index, LPCSTR text) {
    return static_cast<int>(SendMessage(CB_INSERTSTRING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text)));
  }
  // Ours: the items of a list filled beforehand appended at once, leaving it empty; the index of
  // the first, or CB_ERRSPACE and none appended.
  int AddItems(platform::ItemList& items) {
    return static_cast<int>(SendMessage(CB_ADDITEMS, 0, reinterpret_cast<LPARAM>(&items)));
  }
  // Ours: the items of a list filled beforehand inserted before the item at `index`, in their
  // order, leaving it empty; `index`, or CB_ERRSPACE and none inserted.
  int InsertItems(int index, platform::ItemList& items) {
    return static_cast<int>(SendMessage(CB_INSERTITEMS, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&items)));
  }
  // Ours: items from `first` on into `entries`, as views that last until the list changes; how many.
  int GetStrings(int first, ListEntry* entries, int room) const {
    ListEntries read{first, room, entries};
    return static_cast<int>(SendMessage(CB_GETSTRINGS, 0, reinterpret_cast<LPARAM>(&read)));
  }
  int DeleteString(UINT index) { return static_cast<int>(SendMessage(CB_DELETESTRING, index)); }
  void ResetContent() { SendMessage(CB_RESETCONTENT); }
  int GetLBTextLen(int index) const { return static_cast<int>(SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(index))); }
  // Empty for an index beyond the list.
  void GetLBText(int index, CString& text) const;
  BOOL GetDroppedState() const { return SendMessage(CB_GETDROPPEDSTATE) != 0; }
  void Clear() { SendMessage(WM_CLEAR); }
};
