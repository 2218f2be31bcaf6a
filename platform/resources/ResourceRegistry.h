#pragma once

#include <string_view>

#include "platform/resources/AcceleratorTable.h"
#include "platform/resources/DialogTemplate.h"
#include "platform/resources/Image.h"
#include "platform/resources/MenuTemplate.h"

namespace platform {

// How the window system finds a program's resources: the program hands over its own lookups at
// start-up, before its first dialog. Each gives nullptr for a resource the program does not
// have; a lookup left out finds nothing. What they return lives as long as the program.
struct ResourceLookups {
  const resources::DialogTemplate* (*dialog)(unsigned id) = nullptr;
  const resources::MenuTemplate* (*menu)(unsigned id) = nullptr;
  const resources::AcceleratorTable* (*accelerators)(unsigned id) = nullptr;
  const resources::Icon* (*icon)(unsigned id) = nullptr;
  const resources::Image* (*bitmap)(std::string_view name) = nullptr;
  const char* (*string)(unsigned id) = nullptr;
};

// Replaces the lookups registered before. They stay registered across WindowSystem::Reset.
void RegisterResources(const ResourceLookups& lookups);

// What the window system finds: the registered program's resources, and for strings the
// framework's own texts besides (FrameworkStrings.h). nullptr when there is no such resource.
const resources::DialogTemplate* FindDialogTemplate(unsigned id);
const resources::MenuTemplate* FindMenuTemplate(unsigned id);
const resources::AcceleratorTable* FindAcceleratorTable(unsigned id);
const resources::Icon* FindIcon(unsigned id);
const resources::Image* FindBitmap(std::string_view name);
const char* FindString(unsigned id);

}  // namespace platform
