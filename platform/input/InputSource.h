#pragma once

#include <optional>

#include "platform/input/InputEvent.h"

namespace platform {

// Where the modal loops take input from: the front end's side of the window model.
//
// When NextEvent is called. Only from the loop that is running (a dialog's, a message box's, a
// menu's, a keyboard move's), and only when the model is idle: every queued message has been
// handled and every visible window has been painted. It is never called from inside a window
// procedure, a change listener or the working hook, and never again once it has returned
// nothing. The program has one thread, and NextEvent is called on it.
//
// What the front end may do inside it. Read the view (platform/view/View.h) and draw it: this is
// the moment when the screen is complete. WindowSystem::ChangeCount tells whether anything changed
// since the last drawing. Read the clipboard's text and hand over the desktop's
// (ReceiveDesktopClipboardText), ask AcceptsDrop, wait for the user. It must not send or post
// messages or call any other part of the window API: that would run the program's window
// procedures inside the front end's wait. Everything the user did comes back as the returned
// event; one event at a time, in the order the user did it.
//
// What it returns. The next event; a Wakeup when the front end wants the loops to look at their
// state without input (after a ScreenChange is not needed: that is an event of its own). Nothing
// means that the input has ended (the terminal or the desktop window was closed): every modal
// loop then ends with -1, and so does every loop started later, without asking again.
//
// A front end with an event loop of its own (a desktop toolkit's) runs that loop inside NextEvent
// until an input event is ready, and queues what its loop delivers:
//
//   std::optional<InputEvent> NextEvent() override {
//     DrawIfChanged();                       // from the view, if ChangeCount moved
//     while (m_pending.empty() && !m_closed) toolkit.ProcessEvents(WaitForMore);
//     if (m_pending.empty()) return std::nullopt;
//     InputEvent event = m_pending.front();
//     m_pending.pop_front();
//     return event;
//   }
//
// While the program works for a long time without asking (a long drop), NextEvent is not called;
// WindowSystem::SetWorkingHook lets the front end show the screen meanwhile, and ReadyEvent lets
// the user stop the work.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual std::optional<InputEvent> NextEvent() = 0;

  // During long work that the user may stop (WindowSystem::KeepWorking): the next event that is
  // there already, without waiting for one; nothing when there is none yet. The end of the input
  // is not told here: it comes from NextEvent when the work is done. The front end may do what it
  // may do inside NextEvent, except wait.
  virtual std::optional<InputEvent> ReadyEvent() { return std::nullopt; }

  // Whether the program is asked to end from outside (the terminal's SIGTERM or SIGHUP): long work
  // stops at once, even after a close request that a message box of the work took as its own,
  // and the close requests that follow close the windows.
  virtual bool EndRequested() const { return false; }
};

}  // namespace platform
