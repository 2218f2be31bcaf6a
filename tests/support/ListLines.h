#pragma once

#include <string>
#include <vector>

#include "platform/base/Handles.h"

namespace test {

// The lines of a list box, first to last, as the list gives them.
std::vector<std::string> ListLines(HWND list);

}  // namespace test
