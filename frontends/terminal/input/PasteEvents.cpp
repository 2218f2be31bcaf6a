/*
 * Turns one finished paste into events: a file drop when DroppedPaths finds paths in it, otherwise
 * a text paste, with a notice added when the decoder's cut matters. A cut paste is first shortened
 * to its last break, and both outcomes use that shortened text.
 */
#include "frontends/terminal/input/PasteEvents.h"

#include <string>
#include <string_view>

#include "frontends/terminal/input/DroppedPaths.h"
#include "frontends/terminal/input/InputDecoder.h"

namespace terminal {
namespace {

std::string LimitText() { return std::to_string(InputDecoder::kLongestPaste / (1024 * 1024)) + " MiB"; }

// A line break is preferred to a blank, because a blank may be part of a path. The break itself is
// left out, and text with neither comes back whole.
std::string_view BeforeLastBreak(std::string_view text) {
  std::size_t end = text.find_last_of("\r\n");
  if (end == std::string_view::npos) end = text.find_last_of(" \t");
  return end == std::string_view::npos ? text : text.substr(0, end);
}

}  // namespace

std::vector<platform::InputEvent> PasteEvents(const PastedText& paste,
                                              const std::function<std::optional<POINT>()>& dropPoint) {
  std::string_view text = paste.cut ? BeforeLastBreak(paste.text) : std::string_view(paste.text);
  std::vector<platform::InputEvent> events;
  if (std::optional<std::vector<std::string>> paths = DroppedPaths(text)) {
    std::optional<POINT> point = dropPoint();
    // With no drop point the paths are discarded, not pasted as text.
    if (!point) return events;
    events.emplace_back(platform::FileDrop{std::move(*paths), *point, {}});
    if (paste.cut)
      events.emplace_back(platform::FrontEndNotice{"The paste was longer than " + LimitText() +
                                                   ": only the files named in its first " + LimitText() +
                                                   " were dropped."});
    return events;
  }
  // The view points into `paste`, so the event gets a string of its own.
  events.emplace_back(platform::TextPaste{std::string(text)});
  // Past the first line break nothing would be taken anyway.
  if (paste.cut && text.find_first_of("\r\n") == std::string_view::npos)
    events.emplace_back(platform::FrontEndNotice{"The paste was longer than " + LimitText() + ": only its first " +
                                                 LimitText() + " were pasted."});
  return events;
}

}  // namespace terminal
