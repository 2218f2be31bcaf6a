/*
 * Passes each request for a resource to the lookup function registered for its kind. One shared
 * set of lookups serves all requests, and registering again replaces the whole set.
 */
#include "platform/resources/ResourceRegistry.h"

#include "platform/resources/FrameworkStrings.h"

namespace platform {
namespace {

// Built at first use, so it is ready even for a call made while other static objects are being set
// up.
ResourceLookups& Registered() {
  static ResourceLookups lookups;
  return lookups;
}

template <class Found, class Key>
Found* Look(Found* (*lookup)(Key), Key key) {
  return lookup ? lookup(key) : nullptr;
}

}  // namespace

void RegisterResources(const ResourceLookups& lookups) { Registered() = lookups; }

const resources::DialogTemplate* FindDialogTemplate(unsigned id) { return Look(Registered().dialog, id); }
const resources::MenuTemplate* FindMenuTemplate(unsigned id) { return Look(Registered().menu, id); }
const resources::AcceleratorTable* FindAcceleratorTable(unsigned id) { return Look(Registered().accelerators, id); }
const resources::Icon* FindIcon(unsigned id) { return Look(Registered().icon, id); }
const resources::Image* FindBitmap(std::string_view name) { return Look(Registered().bitmap, name); }

const char* FindString(unsigned id) {
  // The program's own text wins over the framework's for the same id.
  if (const char* text = Look(Registered().string, id)) return text;
  return resources::FindFrameworkString(id);
}

}  // namespace platform
