#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "frontends/terminal/input/DecodedInput.h"

namespace terminal {

// What a paste does. Paths of existing files drop those files at the point `dropPoint` gives (no
// drop where it gives none); any other text goes to the focus as its own paste takes it, up to the
// first line break, so that nothing pasted is calculated by itself. A paste the decoder cut ends
// at its last break, so that no path in it is cut short, and the user is told whenever the cut
// lost what would have been taken.
std::vector<platform::InputEvent> PasteEvents(const PastedText& paste,
                                              const std::function<std::optional<POINT>()>& dropPoint);

}  // namespace terminal
