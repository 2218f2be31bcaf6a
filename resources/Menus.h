#pragma once

#include "platform/resources/MenuTemplate.h"

// The program's menus: the results list's context menu (200).
namespace resources {

// nullptr when there is no such menu.
const MenuTemplate* FindMenu(unsigned id);

}  // namespace resources
