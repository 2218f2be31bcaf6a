#include "resources/Menus.h"

namespace resources {
namespace {

// The results list's context menu.
constexpr MenuItemTemplate kResultsItems[] = {
    {MF_STRING, 32777, "&Copy"},
    {MF_STRING, 32778, "Copy &Results"},
    {MF_STRING, 32785, "Select A&ll"},
    {MF_STRING, 32779, "&Empty"},
    {MF_SEPARATOR, 0, ""},
    {MF_STRING, 32780, "&Addition"},
    {MF_STRING, 32781, "&Multiplication"},
};

// One pop-up without a title.
constexpr MenuItemTemplate kResultsMenuItems[] = {{MF_POPUP, 0, "", kResultsItems}};

constexpr struct {
  unsigned id;
  MenuTemplate menu;
} kMenus[] = {{200, {kResultsMenuItems}}};

}  // namespace

const MenuTemplate* FindMenu(unsigned id) {
  for (const auto& entry : kMenus) {
    if (entry.id == id) return &entry.menu;
  }
  return nullptr;
}

}  // namespace resources
