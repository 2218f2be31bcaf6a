/*
 * Reads an item's text into a CString sized by the item's length.
 */
#include "platform/framework/CListBox.h"

void CListBox::GetText(int index, CString& text) const {
  int length = GetTextLen(index);
  if (length < 0) {
    text.Empty();
    return;
  }
  GetText(index, text.GetBuffer(length));
  text.ReleaseBuffer(length);
}
