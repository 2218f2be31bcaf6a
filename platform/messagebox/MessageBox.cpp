/*
 * Builds a message box from ordinary dialog parts and runs it until it is answered. The type picks
 * a button set and an icon, LayOut computes the rectangles, and Build creates the windows.
 * MessageBox then registers the box in LiveBoxes, disables the owner and runs the loop. A button's
 * command reaches Procedure, which looks the box up in LiveBoxes and ends the dialog with the
 * answer's id. Afterwards the owner, the activation and the focus are put back.
 */
#include "platform/messagebox/MessageBox.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/executable/ApplicationNames.h"
#include "platform/controls/ButtonControl.h"
#include "platform/controls/StaticControl.h"
#include "platform/core/ModalLoop.h"
#include "platform/base/ScreenPlacement.h"
#include "platform/core/WindowApi.h"
#include "platform/core/WindowSystem.h"
#include "platform/dialog/DialogManager.h"
#include "platform/dialog/DialogWindow.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/MulDiv.h"
#include "platform/text/LineWrapper.h"

namespace platform {
namespace {

struct Answer {
  int id;
  const char* text;
};

// OK and Cancel have Enter and Escape, and no letter: a letter meant for the window below, typed
// before the box was seen, must not answer it.
constexpr Answer kOk{IDOK, "OK"};
constexpr Answer kCancel{IDCANCEL, "Cancel"};
constexpr Answer kYes{IDYES, "&Yes"};
constexpr Answer kNo{IDNO, "&No"};

constexpr struct ButtonSet {
  UINT buttons;
  std::array<Answer, 3> answers;
  // How many of the three answers are in use. The rest are zeroed, with a null text, so loops must
  // stop here.
  std::size_t count;
  MessageBoxIcon defaultIcon;
} kButtonSets[] = {
    {MB_OK, {kOk}, 1, MessageBoxIcon::Exclamation},
    {MB_OKCANCEL, {kOk, kCancel}, 2, MessageBoxIcon::Exclamation},
    {MB_YESNO, {kYes, kNo}, 2, MessageBoxIcon::Question},
    {MB_YESNOCANCEL, {kYes, kNo, kCancel}, 3, MessageBoxIcon::Question},
};

const ButtonSet& ButtonSetOf(UINT type) {
  for (const ButtonSet& set : kButtonSets) {
    // Only the low four bits count: 0x0023 gives 3, Yes/No/Cancel. A value without a row, such as
    // 5, falls through to the first.
    if (set.buttons == (type & MB_TYPEMASK)) return set;
  }
  return kButtonSets[0];
}

constexpr struct {
  UINT bits;
  MessageBoxIcon icon;
} kIcons[] = {
    {MB_ICONSTOP, MessageBoxIcon::Stop},
    {MB_ICONQUESTION, MessageBoxIcon::Question},
    {MB_ICONEXCLAMATION, MessageBoxIcon::Exclamation},
};

MessageBoxIcon IconOf(UINT type, const ButtonSet& set) {
  for (const auto& entry : kIcons) {
    // Type 0x0021 has the icon bits 0x0020 and shows the question even with OK/Cancel; type 0x0001
    // has none and gets that set's exclamation.
    if (entry.bits == (type & MB_ICONMASK)) return entry.icon;
  }
  return set.defaultIcon;
}

UINT IconBits(MessageBoxIcon icon) {
  for (const auto& entry : kIcons) {
    if (entry.icon == icon) return entry.bits;
  }
  return 0;
}

// A box that has no Cancel button but OK alone takes Escape and Close as OK; a Yes/No box takes
// neither.
std::optional<int> CancelAnswer(const ButtonSet& set) {
  for (std::size_t index = 0; index < set.count; ++index) {
    if (set.answers[index].id == IDCANCEL) return IDCANCEL;
  }
  if (set.count == 1) return set.answers[0].id;
  return std::nullopt;
}

struct LiveBox {
  MessageBoxState state;
  std::optional<int> cancelAnswer;
};

// Keyed by box, because a second box can be shown while the loop of the first is still running.
std::unordered_map<HWND, LiveBox>& LiveBoxes() {
  static std::unordered_map<HWND, LiveBox> boxes;
  return boxes;
}

BOOL Procedure(HWND box, UINT message, WPARAM wParam, LPARAM) {
  auto entry = LiveBoxes().find(box);
  // Commands that arrive before the box is registered or after it is removed are left unhandled.
  if (message != WM_COMMAND || entry == LiveBoxes().end()) return FALSE;
  const LiveBox& live = entry->second;
  int id = LOWORD(static_cast<DWORD>(wParam));
  // An id counts only if a button of this box has it. IDCANCEL without a Cancel button becomes the
  // cancel answer, so Escape in an OK box returns IDOK; in a Yes/No box it does nothing.
  bool isButton = std::any_of(live.state.buttons.begin(), live.state.buttons.end(),
                              [id](HWND button) { return GetDlgCtrlID(button) == id; });
  if (isButton)
    EndDialog(box, id);
  else if (id == IDCANCEL && live.cancelAnswer)
    EndDialog(box, *live.cancelAnswer);
  return TRUE;
}

class MessageBoxLoop final : public ModalLoop {
 public:
  explicit MessageBoxLoop(HWND box) : ModalLoop(MSGF_MESSAGEBOX), m_box(box) {}

 protected:
  // Dialog keys such as Tab, Enter and Escape are handled by IsDialogMessage.
  bool HandleModalMessage(MSG& message) override { return IsDialogMessage(m_box, &message) != FALSE; }
  bool CanContinue() const override { return IsWindow(m_box) != FALSE; }

 private:
  HWND m_box;
};

// Where everything goes, in device units: the icon and the text side by side with a margin
// around them, the row of buttons centred below.
struct Layout {
  SIZE client;
  RECT icon;
  RECT text;
  std::vector<RECT> buttons;
};

Layout LayOut(std::string_view text, const ButtonSet& set, const FontDescription& font, DWORD style) {
  WindowSystem& system = WindowSystem::the();
  const DeviceMetrics& metrics = system.Metrics();
  const TextMeasurer& measurer = system.Measurer();
  SIZE base = metrics.dialogBaseUnits;
  // The numbers below assume a base unit of 8 by 16, a line height of 16, an icon of 32 by 32 and
  // two short buttons. The margin is then 16 both ways.
  SIZE margin{2 * base.cx, base.cy};
  SIZE icon = metrics.icon;
  int lineHeight = std::max(1, measurer.LineHeight(font));

  RECT insets = system.NonClientInsets(style, true);
  // Three margins: left of the icon, between icon and text, and right of the text. On a screen 640
  // wide with side insets of 4, the text may take 640 - 8 - 48 - 32 = 552.
  int widestAllowed = std::max(1, metrics.screen.cx - insets.left - insets.right - 3 * margin.cx - icon.cx);
  auto measure = [&](std::string_view part) { return measurer.TextWidth(font, part); };
  std::vector<TextLine> lines = WrapLines(text, widestAllowed, measure);
  // The box is fitted to the widest line that came out of the wrapping, not to the width allowed.
  int widest = 0;
  for (const TextLine& line : lines) widest = std::max(widest, measure(text.substr(line.start, line.length)));
  int textHeight = static_cast<int>(lines.size()) * lineHeight;
  int contentHeight = std::max(icon.cy, textHeight);

  // At least 40 horizontal dialog units, each a quarter of the base width: 40 * 8 / 4 = 80. A
  // longer label widens all the buttons alike.
  int buttonWidth = MulDiv(40, base.cx, 4);
  for (std::size_t index = 0; index < set.count; ++index)
    buttonWidth = std::max(buttonWidth, measurer.TextWidth(font, set.answers[index].text) + 2 * base.cx);
  int buttonHeight = lineHeight + 2 * (base.cy / 4);
  int gap = margin.cx;
  // One gap fewer than there are buttons: 2 * (80 + 16) - 16 = 176.
  int rowWidth = static_cast<int>(set.count) * (buttonWidth + gap) - gap;

  Layout layout;
  // Whichever is wider decides. Text 100 wide needs 48 + 32 + 100 = 180, the button row 176 + 32 =
  // 208, so the client area is 208 wide.
  layout.client.cx = std::max(3 * margin.cx + icon.cx + widest, rowWidth + 2 * margin.cx);
  int textLeft = 2 * margin.cx + icon.cx;
  layout.icon = {margin.cx, margin.cy + (contentHeight - icon.cy) / 2, margin.cx + icon.cx,
                 margin.cy + (contentHeight + icon.cy) / 2};
  // The shorter of icon and text is centred against the taller. One line of 16 beside an icon of
  // 32 starts at 16 + 8 = 24.
  int textTop = margin.cy + (contentHeight - textHeight) / 2;
  layout.text = {textLeft, textTop, textLeft + widest, textTop + textHeight};
  int buttonTop = 2 * margin.cy + contentHeight;
  // Continuing the example, (208 - 176) / 2 = 16, so the buttons run from 16 to 96 and from 112 to
  // 192.
  int left = (layout.client.cx - rowWidth) / 2;
  for (std::size_t index = 0; index < set.count; ++index) {
    layout.buttons.push_back({left, buttonTop, left + buttonWidth, buttonTop + buttonHeight});
    left += buttonWidth + gap;
  }
  layout.client.cy = buttonTop + buttonHeight + margin.cy;
  return layout;
}

// Centred over the owner, or over the screen without one, and kept on the screen.
RECT Place(SIZE size, HWND owner) {
  SIZE screen = WindowSystem::the().Metrics().screen;
  RECT area = owner != 0 ? WindowSystem::the().ScreenRect(owner) : RECT{0, 0, screen.cx, screen.cy};
  return CenteredOnScreen(size, area, screen);
}

std::string CaptionOrApplicationName(LPCSTR caption) {
  // Only a null caption is replaced; an empty one stays empty.
  return caption ? caption : NamesFromExecutable(ExecutablePath(nullptr)).appName;
}

// The box's windows, not yet shown.
HWND Build(HWND owner, std::string_view text, const std::string& caption, const ButtonSet& set, LiveBox& live) {
  WindowSystem& system = WindowSystem::the();
  Window* ownerWindow = system.Find(owner);
  // Without an owner the font is 8 points high: at 96 pixels per inch, 8 * 96 / 72 rounds to 11.
  FontDescription font = ownerWindow
                             ? ownerWindow->Font()
                             : FontDescription{MulDiv(8, system.Metrics().logicalPixelsPerInch.cy, 72), FW_NORMAL, ""};
  // WS_SYSMENU is given only when there is a cancel answer, so a Yes/No box has no system menu to
  // close it from.
  DWORD style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | (live.cancelAnswer ? WS_SYSMENU : 0);
  Layout layout = LayOut(text, set, font, style);
  RECT insets = system.NonClientInsets(style, true);
  RECT frame =
      Place({insets.left + layout.client.cx + insets.right, insets.top + layout.client.cy + insets.bottom}, owner);
  HWND box = system.Create(
      {std::make_unique<DialogWindow>(Procedure, set.answers[0].id), 0, owner, style, 0, caption, frame, font});
  live.state.iconRect = layout.icon;
  // SS_NOPREFIX shows an "&" in the text as it is, instead of taking it for a mnemonic.
  live.state.text =
      system.Create({std::make_unique<StaticControl>(), box, 0, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, -1,
                     std::string(text), layout.text, font});
  for (std::size_t index = 0; index < set.count; ++index) {
    DWORD kind = index == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    live.state.buttons.push_back(
        system.Create({std::make_unique<ButtonControl>(), box, 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind,
                       set.answers[index].id, set.answers[index].text, layout.buttons[index], font}));
  }
  return box;
}

// The cast holds only for windows made by Build, whose behavior is a DialogWindow. nullptr once
// the box is gone.
DialogWindow* FindBoxWindow(HWND box) {
  Window* window = WindowSystem::the().Find(box);
  return window ? static_cast<DialogWindow*>(window->Behavior()) : nullptr;
}

}  // namespace

// The pointer stays good while other boxes come and go, since an unordered_map doesn't move its
// elements, and ends with this box's own entry.
const MessageBoxState* FindMessageBox(HWND window) {
  auto entry = LiveBoxes().find(window);
  return entry == LiveBoxes().end() ? nullptr : &entry->second.state;
}

}  // namespace platform

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  using namespace platform;
  WindowSystem& system = WindowSystem::the();
  // The owner may be a child control; the top-level window around it is the one to disable.
  HWND ownerWindow = system.TopLevelOf(owner);
  HWND previousFocus = GetFocus();
  const ButtonSet& set = ButtonSetOf(type);

  LiveBox live;
  live.cancelAnswer = CancelAnswer(set);
  live.state.icon = IconOf(type, set);
  // Records the set that was found, not the caller's bits, so an unknown button value is stored as
  // MB_OK.
  live.state.type = set.buttons | IconBits(live.state.icon);
  HWND box = Build(ownerWindow, text ? text : "", CaptionOrApplicationName(caption), set, live);
  // Read before `live` is moved into the map.
  HWND firstButton = live.state.buttons.front();
  LiveBoxes().emplace(box, std::move(live));

  // An owner that was already disabled, by an outer box for example, must stay so when this one
  // closes.
  bool ownerWasEnabled = ownerWindow != 0 && IsWindowEnabled(ownerWindow);
  if (ownerWasEnabled) EnableWindow(ownerWindow, FALSE);
  ShowWindow(box, SW_SHOW);
  system.SetActive(box);
  SetFocus(firstButton);
  system.Announce({Change::MessageBoxShown, box});
  MessageBoxLoop loop(box);
  FindBoxWindow(box)->SetLoop(&loop);
  int result = loop.Run();
  // The box may have been destroyed during the loop, so it is looked up again. If it still exists,
  // its pointer to the local loop must be cleared.
  if (DialogWindow* window = FindBoxWindow(box)) window->SetLoop(nullptr);

  LiveBoxes().erase(box);
  // Enabled before the box is destroyed, so that the owner can take the activation.
  if (ownerWasEnabled) EnableWindow(ownerWindow, TRUE);
  DestroyWindow(box);
  if (ownerWindow != 0 && IsWindow(ownerWindow)) system.SetActive(ownerWindow);
  // The focus comes last, after the activation, to end on the window that had it before the call.
  if (previousFocus != 0 && IsWindow(previousFocus)) SetFocus(previousFocus);
  return result > 0 ? result : 0;
}
