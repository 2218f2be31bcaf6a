#pragma once

#include "platform/resources/ResourceRegistry.h"
#include "resources/Accelerators.h"
#include "resources/DialogTemplate.h"
#include "resources/Images.h"
#include "resources/Menus.h"
#include "resources/StringTable.h"

namespace resources {

// The program's resources for the window system, which the program registers at start-up:
// platform::RegisterResources(resources::ProgramResources()).
inline platform::ResourceLookups ProgramResources() {
  return {&FindDialog, &FindMenu, &FindAcceleratorTable, &FindIcon, &FindBitmap, &FindString};
}

}  // namespace resources
