#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/KeyChord.h"

// What the page (site/reckoner-page.js) tells the model, one line per thing the user did:
//
//   key VK MODIFIERS TEXT   a key went down (again, while held); TEXT is what it types, if anything
//   keyup VK                a key went up
//   blur                    the page lost the keyboard: it will not see the releases of held keys
//   paste TEXT              the browser's paste
//   press L|R X Y COUNT     a mouse button went down (COUNT 1 or 2); release L|R X Y; move X Y
//   wheel X Y NOTCHES       positive away from the user
//   frame COMMAND           an SC_ command for the active window: SC_MOUSEMENU, its system menu
//   drop X Y                followed by one path per line: files dropped on the page
//   screen WIDTH HEIGHT     the page's size changed
//   notice TEXT             a message of the page's own for the user
//   wake                    nothing happened
//
// MODIFIERS is a sum: 1 Shift, 2 Ctrl, 4 Alt. Points are in the page's pixels, which are the
// model's device units.
namespace web {

// Keys as the model wants them. A browser tab keeps Ctrl+1..8 for itself: Alt+1..8 stand for them,
// as on a terminal that reports neither keyboard protocol. So that the digits beside the list show
// while Alt is held, as they show while Ctrl is, Alt held alone is Ctrl to the model until a key
// other than a digit comes with it; then it is Alt again, for that key (a mnemonic, Alt+Space).
class PageKeys {
 public:
  std::vector<platform::InputEvent> Press(UINT virtualKey, platform::Modifiers modifiers, std::string_view text);
  std::vector<platform::InputEvent> Release(UINT virtualKey);
  std::vector<platform::InputEvent> ReleaseAll();

 private:
  void Down(UINT virtualKey);
  bool IsDown(UINT virtualKey) const;

  std::vector<UINT> m_down;      // as the model was told, in the order pressed
  bool m_altAsControl = false;   // the user holds Alt, and the model has Ctrl down for it
};

// The events of one line of the page; nothing for a line that is not one of the forms above
// (the page never sends one, and a stray line must not become input). `screen` is the size the
// line names, for the front end to build its metrics from.
struct PageEvent {
  std::vector<platform::InputEvent> events;
  std::optional<SIZE> screen;
};

PageEvent ReadPageEvent(std::string_view line, PageKeys& keys);

}  // namespace web
