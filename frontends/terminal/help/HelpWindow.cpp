/*
 * Shows a topic as wrapped text in a framed window and scrolls it by keyboard, wheel and scroll
 * bar arrows. Drawing and input both derive their rectangles from the screen size through one
 * layout function, so clicks meet what was drawn as long as both get the same size. The wrapped
 * lines are cached for one width and shared by drawing and scrolling. Each event handler tells its
 * caller by its result whether the event was consumed.
 */
#include "frontends/terminal/help/HelpWindow.h"

#include <algorithm>

#include "frontends/terminal/screen/Glyphs.h"
#include "platform/base/VirtualKeys.h"
#include "platform/text/LineWrapper.h"

namespace terminal {
namespace {

constexpr int kWidest = 78;
constexpr int kWheelLines = 3;
constexpr const char* kHint = " Esc closes  Up Down PgUp PgDn scroll ";

}  // namespace

void HelpWindow::Open(std::string title, std::string text) {
  m_open = true;
  m_active = true;
  m_title = std::move(title);
  m_text = std::move(text);
  m_top = 0;
  // Makes the next call of Lines wrap the new text; at an unchanged width it would otherwise
  // return the previous topic's lines.
  m_wrappedWidth = -1;
}

void HelpWindow::Close() {
  m_open = false;
  m_active = false;
}

// Right and bottom edges are exclusive. An 80 by 25 screen gives the frame {1, 1, 79, 24} and the
// body {2, 3, 77, 23}, which is 20 rows; the scroll bar takes column 77 and the border column 78.
// The least height of 3 leaves a body of no rows.
HelpWindow::Layout HelpWindow::LayoutFor(SIZE screen) const {
  int width = std::min(kWidest, static_cast<int>(screen.cx));
  int height = std::max(3, static_cast<int>(screen.cy) - 2);
  int left = (screen.cx - width) / 2;
  int top = std::max(0, (static_cast<int>(screen.cy) - height) / 2);
  Layout layout;
  layout.frame = {left, top, left + width, top + height};
  // Inside the frame: the caption row, then the text with the scroll bar on its right.
  layout.body = {left + 1, top + 2, left + width - 2, top + height - 1};
  layout.closeBox = {left + width - 5, top + 1, left + width - 2, top + 2};
  return layout;
}

RECT HelpWindow::Frame(SIZE screen) const { return LayoutFor(screen).frame; }

// The returned reference is to the cache, so a call with another width, or the first one after
// Open, replaces the lines behind it.
const std::vector<std::string>& HelpWindow::Lines(int width) const {
  if (width == m_wrappedWidth) return m_lines;
  m_wrappedWidth = width;
  m_lines.clear();
  std::string_view text = m_text;
  // Only one final line feed is dropped; blank lines before it still count for scrolling.
  if (text.ends_with('\n')) text.remove_suffix(1);
  auto measure = [this](std::string_view piece) { return DisplayWidth(piece, m_charset); };
  for (const platform::TextLine& line : platform::WrapLines(text, width, measure))
    m_lines.emplace_back(text.substr(line.start, line.length));
  return m_lines;
}

void HelpWindow::Draw(CellGrid& grid) const {
  if (!m_open) return;
  SIZE screen{grid.Width(), grid.Height()};
  Layout layout = LayoutFor(screen);
  RECT clip = grid.Bounds();
  const Glyphs& glyphs = GlyphsFor(grid.GetCharset());
  grid.Fill(layout.frame, Tone::Face, clip);
  DrawBox(grid, layout.frame, Line::Double, Tone::Face, clip);

  RECT caption{layout.frame.left + 1, layout.frame.top + 1, layout.frame.right - 1, layout.frame.top + 2};
  Tone captionTone = m_active ? Tone::ActiveCaption : Tone::InactiveCaption;
  grid.Fill(caption, captionTone, clip);
  std::string title = "Help: " + m_title;
  // A title too wide for the caption is centred as if it were 4 cells narrower than the caption,
  // so it starts 2 cells in and is cut off at the close box.
  int titleWidth = std::min(DisplayWidth(title, grid.GetCharset()), RectWidth(caption) - 4);
  grid.Text({caption.left + (RectWidth(caption) - titleWidth) / 2, caption.top}, title, captionTone,
            RECT{caption.left, caption.top, layout.closeBox.left, caption.bottom});
  grid.Text({layout.closeBox.left, layout.closeBox.top}, "[x]", captionTone, clip);

  grid.Fill(layout.body, Tone::Field, clip);
  // One cell less than the body, as the text starts one cell in. ScrollBy must ask for the same
  // width, or its line count would differ from what is drawn and the text would be wrapped anew
  // each time.
  const std::vector<std::string>& lines = Lines(RectWidth(layout.body) - 1);
  int rows = RectHeight(layout.body);
  for (int row = 0; row < rows && m_top + row < static_cast<int>(lines.size()); ++row)
    grid.Text({layout.body.left + 1, layout.body.top + row}, lines[static_cast<std::size_t>(m_top + row)], Tone::Field,
              layout.body);

  // The scroll bar: the thumb stands where the top line stands in the text.
  int barX = layout.body.right;
  int track = rows - 2;
  grid.Put({barX, layout.body.top}, glyphs.up, Tone::ScrollBar, clip);
  grid.Put({barX, layout.body.bottom - 1}, glyphs.down, Tone::ScrollBar, clip);
  int lastTop = std::max(0, static_cast<int>(lines.size()) - rows);
  for (int y = 0; y < track; ++y) grid.Put({barX, layout.body.top + 1 + y}, glyphs.track, Tone::ScrollBar, clip);
  if (track > 0) {
    int thumb = lastTop == 0 ? 0 : m_top * (track - 1) / lastTop;
    grid.Put({barX, layout.body.top + 1 + thumb}, glyphs.thumb, Tone::ScrollBar, clip);
  }
  grid.Text({layout.frame.left + 2, layout.frame.bottom - 1}, kHint, Tone::Face,
            RECT{layout.frame.left + 1, layout.frame.bottom - 1, layout.frame.right - 1, layout.frame.bottom});
}

void HelpWindow::ScrollBy(int lines, SIZE screen) {
  Layout layout = LayoutFor(screen);
  int rows = RectHeight(layout.body);
  int count = static_cast<int>(Lines(RectWidth(layout.body) - 1).size());
  // The last page stays full: the top line goes no further than count - rows, or stays 0 when all
  // the text fits.
  m_top = std::clamp(m_top + lines, 0, std::max(0, count - rows));
}

bool HelpWindow::HandleKey(UINT virtualKey, SIZE screen) {
  // A page is one row less than the body, so 20 rows move by 19 and one line stays in view. It is
  // at least 1, so that the paging keys still move in a tiny window.
  int page = std::max(1, RectHeight(LayoutFor(screen).body) - 1);
  switch (virtualKey) {
    case VK_ESCAPE:
      Close();
      return true;
    case VK_UP:
      ScrollBy(-1, screen);
      return true;
    case VK_DOWN:
      ScrollBy(1, screen);
      return true;
    case VK_PRIOR:
      ScrollBy(-page, screen);
      return true;
    case VK_NEXT:
    case VK_SPACE:
      ScrollBy(page, screen);
      return true;
    case VK_HOME:
      m_top = 0;
      return true;
    case VK_END:
      // Relies on the clamp in ScrollBy to turn this oversized step into the last top line.
      ScrollBy(1 << 20, screen);
      return true;
    default:
      return true;  // the help has the keyboard: other keys do nothing
  }
}

bool HelpWindow::Handle(const platform::InputEvent& event, SIZE screen) {
  if (!IsActive()) return false;
  Layout layout = LayoutFor(screen);
  auto isModifier = [](UINT key) { return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU; };
  // The modifier keys stay the program's, so that it knows which are down.
  if (const auto* press = std::get_if<platform::KeyPress>(&event))
    return !isModifier(press->virtualKey) && HandleKey(press->virtualKey, screen);
  if (const auto* release = std::get_if<platform::KeyRelease>(&event)) return !isModifier(release->virtualKey);
  if (std::holds_alternative<platform::CharacterInput>(event)) return true;
  if (const auto* wheel = std::get_if<platform::MouseWheel>(&event)) {
    // Unlike a press, the wheel outside the frame leaves the help active.
    if (!PtInRect(layout.frame, wheel->point)) return false;
    // A positive notch count moves towards the start, so one notch of 1 moves the top line by -3.
    ScrollBy(-wheel->notches * kWheelLines, screen);
    return true;
  }
  if (const auto* press = std::get_if<platform::MousePress>(&event)) {
    if (!PtInRect(layout.frame, press->point)) {
      // The window stays open, but IsActive is now false, so later events go to the program until
      // Activate is called.
      m_active = false;
      return false;
    }
    if (PtInRect(layout.closeBox, press->point)) {
      Close();
    } else if (press->point.x == layout.body.right && press->point.y == layout.body.top) {
      ScrollBy(-1, screen);
    } else if (press->point.x == layout.body.right && press->point.y == layout.body.bottom - 1) {
      ScrollBy(1, screen);
    }
    // Presses on the text, the border or the track change nothing, yet are taken so that they
    // don't reach the program's windows beneath.
    return true;
  }
  if (const auto* release = std::get_if<platform::MouseRelease>(&event)) return PtInRect(layout.frame, release->point);
  if (const auto* move = std::get_if<platform::MouseMove>(&event)) return PtInRect(layout.frame, move->point);
  return false;
}

}  // namespace terminal
