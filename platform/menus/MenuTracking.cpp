/*
 * Runs a pop-up menu as a modal loop and tells the front end what to draw. TrackMenu copies the
 * menu's items into the one shared OpenMenu, lays them out on the screen, takes the mouse capture
 * and runs MenuLoop. The loop turns keys and mouse messages into highlight changes and at most one
 * chosen command. The order at the end matters: the capture is given back, the shared state is
 * cleared, the closing is announced, and only then is the command posted to the owner.
 */
#include "platform/menus/MenuTracking.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/core/ModalLoop.h"
#include "platform/base/VirtualKeys.h"
#include "platform/core/WindowApi.h"
#include "platform/core/WindowSystem.h"
#include "platform/text/Label.h"

namespace platform {
namespace {

// Declared ahead because the screen observer in Current() calls it.
void LayOut(OpenMenu& open, POINT at);

// An open menu stays on a screen that changes size: it is laid out again where it stands.
std::optional<OpenMenu>& Current() {
  static std::optional<OpenMenu> menu;
  static bool watching = false;
  // The observer is added once, on first use; each further one would lay out and repaint the menu
  // again. It needs no capture because `menu` is static.
  if (!watching) {
    watching = true;
    WindowSystem::the().AddScreenObserver([] {
      if (!menu) return;
      // The old corner goes through the same limits as a new one, so a menu that no longer fits a
      // smaller screen is moved back inside it.
      LayOut(*menu, {menu->frame.left, menu->frame.top});
      WindowSystem::the().Invalidate(menu->owner);
    });
  }
  return menu;
}

// Items one line high with a dialog unit above and below, separators half as high, an average
// character of room on either side of the text, inside a dialog's frame.
void LayOut(OpenMenu& open, POINT at) {
  WindowSystem& system = WindowSystem::the();
  const DeviceMetrics& metrics = system.Metrics();
  // An eighth of the base height is one vertical dialog unit. With a line of 16 and a base height
  // of 16, an item is 16 + 2 * 2 = 20 high and a separator 10. The lower limit of 1 keeps rows
  // from having no height.
  int itemHeight = std::max(1, system.Measurer().LineHeight(open.font)) + 2 * (metrics.dialogBaseUnits.cy / 8);
  int separatorHeight = std::max(1, itemHeight / 2);
  int textWidth = 0;
  int height = 0;
  for (const OpenMenuItem& item : open.items) {
    // The parsed label is measured rather than the raw text, which still holds the mnemonic's
    // mark.
    textWidth = std::max(textWidth, system.Measurer().TextWidth(open.font, ParseLabel(item.text).text));
    height += item.IsSeparator() ? separatorHeight : itemHeight;
  }
  SIZE frame = metrics.dialogFrame;
  int width = textWidth + 2 * metrics.dialogBaseUnits.cx + 2 * frame.cx;
  height += 2 * frame.cy;
  // With a screen 640 wide and a menu 84 wide, a request for x = 600 gives 556. The outer max wins
  // when the menu is larger than the screen, so its top-left corner stays visible.
  int left = std::max(0, std::min(at.x, metrics.screen.cx - width));
  int top = std::max(0, std::min(at.y, metrics.screen.cy - height));
  open.frame = {left, top, left + width, top + height};
  int y = top + frame.cy;
  for (OpenMenuItem& item : open.items) {
    int next = y + (item.IsSeparator() ? separatorHeight : itemHeight);
    // Rows touch: the bottom of one is the top of the next. PtInRect leaves out the right and
    // bottom edges, so a point on the border belongs to the lower row alone.
    item.rect = {left + frame.cx, y, left + width - frame.cx, next};
    y = next;
  }
}

// The open menu is drawn with its owner, which is repainted when the menu changes.
void ShowMenuChange(const OpenMenu& open, Change change, int item = -1) {
  WindowSystem& system = WindowSystem::the();
  system.Invalidate(open.owner);
  system.Announce({change, open.owner, item, item});
}

// While a menu is open it takes every key and every mouse message: none reaches a window. Other
// messages (paints, posted ones) go their normal way.
class MenuLoop final : public ModalLoop {
 public:
  // Keeps a reference to the shared OpenMenu, which must therefore not be reset before the loop is
  // done.
  MenuLoop(OpenMenu& open, UINT flags) : ModalLoop(MSGF_MENU), m_open(open), m_flags(flags) {}

  // Empty when the menu closed without a command. An optional is used so that an item whose id is
  // 0 still counts as chosen.
  std::optional<UINT> Chosen() const { return m_chosen; }

 protected:
  // True means the message is used up here, even when it changed nothing; false lets it go its
  // normal way.
  bool HandleModalMessage(MSG& message) override {
    switch (message.message) {
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        HandleKey(static_cast<UINT>(message.wParam), KeyCharacter(message.lParam));
        return true;
      case WM_CHAR:
      case WM_SYSCHAR:
        ChooseByMnemonic(static_cast<char>(message.wParam));
        return true;
      case WM_KEYUP:
      case WM_SYSKEYUP:
      case WM_MOUSEWHEEL:
        return true;
      case WM_MOUSEMOVE:
        HandleMove(message.pt);
        return true;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        HandlePress(true, message.pt);
        return true;
      case WM_RBUTTONDOWN:
        // Without TPM_RIGHTBUTTON the press is still passed on, since a press outside must close
        // the menu whichever button made it.
        HandlePress(Chooses(TPM_RIGHTBUTTON), message.pt);
        return true;
      case WM_LBUTTONUP:
        HandleRelease(true, message.pt);
        return true;
      case WM_RBUTTONUP:
        HandleRelease(Chooses(TPM_RIGHTBUTTON), message.pt);
        return true;
      default:
        return false;
    }
  }

  // Code that runs during the loop may destroy the owner or the menu; either one ends the loop
  // without a command.
  bool CanContinue() const override { return IsWindow(m_open.owner) && FindMenu(m_open.menu); }

 private:
  bool Chooses(UINT button) const { return (m_flags & button) != 0; }

  void HandleKey(UINT key, char character) {
    switch (key) {
      case VK_UP:
        Step(-1);
        break;
      case VK_DOWN:
        Step(+1);
        break;
      case VK_RETURN:
        Choose(m_open.highlight);
        break;
      case VK_ESCAPE:
        End(0);
        break;
      default:
        if (character != 0) ChooseByMnemonic(character);
        break;
    }
  }

  void Step(int direction) {
    int count = static_cast<int>(m_open.items.size());
    int index = m_open.highlight;
    // With no highlight the start is chosen so that the first step lands on an end: of three
    // items, Down starts from 2 and reaches 0, Up starts from 0 and reaches 2.
    if (index < 0) index = direction > 0 ? count - 1 : 0;
    // At most one full round, so a menu of separators alone ends the search, and an empty one
    // never reaches the division by `count`.
    for (int step = 0; step < count; ++step) {
      // Adding `count` keeps the left side from going negative: Up from item 0 of three gives (0 -
      // 1 + 3) % 3 = 2.
      index = (index + direction + count) % count;
      if (!m_open.items[static_cast<std::size_t>(index)].IsSeparator()) {
        Highlight(index);
        return;
      }
    }
  }

  void ChooseByMnemonic(char character) {
    // The cast to unsigned char is required: std::tolower is undefined for the negative values a
    // plain char can hold.
    char wanted = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    for (std::size_t index = 0; index < m_open.items.size(); ++index) {
      const OpenMenuItem& item = m_open.items[index];
      // The first choosable item with the letter wins; a grayed item with the same letter is
      // passed over.
      if (item.IsChoosable() && MnemonicOf(item.text) == wanted) {
        Choose(static_cast<int>(index));
        return;
      }
    }
  }

  void Choose(int index) {
    // Negative when Enter is pressed with nothing highlighted, or when a button is released on a
    // separator or the frame. The menu then stays open.
    if (index < 0) return;
    const OpenMenuItem& item = m_open.items[static_cast<std::size_t>(index)];
    if (!item.IsChoosable()) return;
    Highlight(index);
    // End gets 0 however the menu closes, so this field alone tells a choice from a cancel.
    m_chosen = item.id;
    End(0);
  }

  // Grayed items are found as well, so they can be highlighted; Choose is what refuses them.
  int ItemAt(POINT point) const {
    for (std::size_t index = 0; index < m_open.items.size(); ++index) {
      const OpenMenuItem& item = m_open.items[index];
      if (!item.IsSeparator() && PtInRect(item.rect, point)) return static_cast<int>(index);
    }
    return -1;
  }

  void HandleMove(POINT point) {
    // Off the items this gives -1 and clears the highlight, but m_movedOntoItem stays set once it
    // is true.
    Highlight(ItemAt(point));
    if (m_open.highlight >= 0) m_movedOntoItem = true;
  }

  // Any button outside closes the menu; the click goes no further.
  void HandlePress(bool choosing, POINT point) {
    if (!PtInRect(m_open.frame, point)) {
      End(0);
      return;
    }
    if (!choosing) return;
    m_pressedInside = true;
    Highlight(ItemAt(point));
  }

  void Highlight(int index) {
    // Mouse moves within one item stop here, without a repaint or an announcement.
    if (m_open.highlight == index) return;
    m_open.highlight = index;
    ShowMenuChange(m_open, Change::MenuHighlighted, index);
  }

  // The release of the click that opened the menu chooses nothing unless the mouse has gone onto
  // an item since.
  void HandleRelease(bool choosing, POINT point) {
    if (!choosing || !(m_pressedInside || m_movedOntoItem)) return;
    Choose(ItemAt(point));
  }

  OpenMenu& m_open;
  UINT m_flags;
  std::optional<UINT> m_chosen;
  bool m_pressedInside = false;
  bool m_movedOntoItem = false;
};

// The open menu takes every mouse message, wherever the pointer is, for as long as it is open.
class MouseCapture {
 public:
  explicit MouseCapture(HWND window) : m_previous(GetCapture()) { SetCapture(window); }
  // Gives the capture back to the window that had it before, if that window still exists, and
  // otherwise releases it.
  ~MouseCapture() {
    if (m_previous != 0 && IsWindow(m_previous))
      SetCapture(m_previous);
    else
      ReleaseCapture();
  }
  MouseCapture(const MouseCapture&) = delete;
  MouseCapture& operator=(const MouseCapture&) = delete;

 private:
  HWND m_previous;
};

}  // namespace

// The pointer leads into the shared state and is good only until the menu closes.
const OpenMenu* CurrentMenu() { return Current() ? &*Current() : nullptr; }

BOOL TrackMenu(HMENU handle, UINT flags, POINT at, HWND owner, MenuOpening opening, UINT commandMessage) {
  const Menu* menu = FindMenu(handle);
  Window* ownerWindow = WindowSystem::the().Find(owner);
  // A second menu is refused while one is open: emplace would replace the OpenMenu that the
  // running loop refers to.
  if (!menu || !ownerWindow || Current()) return FALSE;
  OpenMenu& open = Current().emplace();
  open.menu = handle;
  open.owner = owner;
  open.font = ownerWindow->Font();
  // The items are copied, so later changes to the menu don't alter what is shown. The empty
  // rectangles are filled in by LayOut.
  for (const MenuItem& item : menu->items) open.items.push_back({item.flags, item.id, item.text, {}});
  LayOut(open, at);
  if (opening == MenuOpening::Keyboard) {
    auto first = std::find_if(open.items.begin(), open.items.end(),
                              [](const OpenMenuItem& item) { return !item.IsSeparator(); });
    if (first != open.items.end()) open.highlight = static_cast<int>(first - open.items.begin());
  }
  ShowMenuChange(open, Change::MenuOpened, open.highlight);
  std::optional<UINT> chosen;
  {
    // The inner block ends the capture before the menu is announced as closed.
    MouseCapture capture(owner);
    MenuLoop loop(open, flags);
    loop.Run();
    chosen = loop.Chosen();
  }
  // Moved out before the reset, because the announcement still needs the owner, while
  // CurrentMenu() must already return nullptr by then.
  OpenMenu closed = std::move(*Current());
  Current().reset();
  ShowMenuChange(closed, Change::MenuClosed);
  if (chosen) PostMessage(owner, commandMessage, *chosen, 0);
  return TRUE;
}

}  // namespace platform

// Opens as from the mouse, so no item is highlighted at first.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, LPCRECT) {
  return platform::TrackMenu(menu, flags, {x, y}, owner, platform::MenuOpening::Mouse, WM_COMMAND);
}
