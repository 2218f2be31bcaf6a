#pragma once

#include <string_view>

#include "platform/resources/Image.h"

// The program's pictures: its icon (201) and the About box's hidden picture ("MOTHU").
namespace resources {

// nullptr when there is no such icon or bitmap.
const Icon* FindIcon(unsigned id);
const Image* FindBitmap(std::string_view name);

}  // namespace resources
