#pragma once

#include <string>
#include <vector>

#include "frontends/terminal/screen/CellGrid.h"
#include "platform/input/InputEvent.h"

namespace terminal {

// The help viewer's window: a topic in a scrollable window of the front end's own, drawn over the
// program's windows while it has the keyboard. Escape or its close box closes it; a click outside
// gives the keyboard back to the program and puts the help behind its windows.
class HelpWindow {
 public:
  explicit HelpWindow(Charset charset) : m_charset(charset) {}

  void Open(std::string title, std::string text);
  void Close();
  bool IsOpen() const { return m_open; }
  // Whether it has the keyboard (and is drawn on top).
  bool IsActive() const { return m_open && m_active; }

  // Its place on a screen of this size.
  RECT Frame(SIZE screen) const;
  void Draw(CellGrid& grid) const;

  // Input while it has the keyboard. True when the help took the event; a click outside it is not
  // taken, but makes it inactive.
  bool Handle(const platform::InputEvent& event, SIZE screen);
  // A click on it where no window of the program lies above it.
  void Activate() { m_active = m_open; }

  int TopLine() const { return m_top; }

 private:
  struct Layout {
    RECT frame;
    RECT body;  // the text, left of the scroll bar
    RECT closeBox;
  };
  Layout LayoutFor(SIZE screen) const;
  const std::vector<std::string>& Lines(int width) const;
  void ScrollBy(int lines, SIZE screen);
  bool HandleKey(UINT virtualKey, SIZE screen);

  Charset m_charset;
  bool m_open = false;
  bool m_active = false;
  std::string m_title;
  std::string m_text;
  int m_top = 0;
  // The text wrapped to the last width asked for.
  mutable int m_wrappedWidth = -1;
  mutable std::vector<std::string> m_lines;
};

}  // namespace terminal
