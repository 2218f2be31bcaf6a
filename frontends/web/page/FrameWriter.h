#pragma once

#include <string>
#include <vector>

#include "platform/base/Handles.h"

// The whole screen as the page draws it: the model's view written as one JSON text, which
// site/reckoner-page.js turns into elements. Reading it sends no message (see platform/view/View.h).
namespace web {

// A results line that a screen reader is to say, gathered from the model's change events.
struct Announcement {
  HWND list = 0;
  int index = -1;
};

// Every shown top-level window (bottom first) with its frame and controls, the overlays, the
// focus, the pictures the page has not been given yet (`sentPictures` remembers them) and the
// lines to announce.
std::string WriteFrame(const std::vector<Announcement>& announcements, std::vector<const void*>& sentPictures);

}  // namespace web
