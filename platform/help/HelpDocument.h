#pragma once

#include <optional>
#include <string>

#include "platform/base/Types.h"

// The help document: plain text (UTF-8), read line by line, CR-LF and LF line ends alike.
//
//   :help 1                             the first line: the format and its version
//   :topic 131572 The calculator window starts a topic: its context number (decimal) and title
//   ::text                              a line of text that begins with ":" (one ":" is dropped)
//   :anything else                      a remark, skipped (later versions may give it a meaning)
//   any other line                      a line of the current topic's text
//
// Text before the first topic is skipped, and so is the text under a topic line whose number
// does not read. An empty line separates paragraphs; a viewer may wrap longer lines. The empty
// lines at the start and end of a topic are not part of it. Where two topics have the same
// number, the first counts.
struct HelpTopic {
  DWORD context = 0;
  std::string title;
  std::string text;  // its lines, each ended by "\n"
};

// The first line of every help document.
inline constexpr const char* kHelpDocumentHeader = ":help 1";

// Whether the file at `path` is a help document of this format (its first line says so).
bool IsHelpDocument(const std::string& path);

// The topic with number `context`; nothing when the file is not a help document, cannot be read
// or has no such topic. A topic's text keeps at most kLongestTopic bytes, whatever the file holds.
std::optional<HelpTopic> ReadHelpTopic(const std::string& path, DWORD context);
inline constexpr std::size_t kLongestTopic = 256 * 1024;
