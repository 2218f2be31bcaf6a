/*
 * The menu is constant data nested in three steps: an id in kMenus leads to a bar with one pop-up,
 * and the pop-up to its items. FindMenu walks that table and hands out the address of the entry's
 * template.
 */
#include "resources/Menus.h"
#include "resources/ResourceIds.h"

namespace resources {
namespace {

// The results list's context menu.
constexpr MenuItemTemplate kResultsItems[] = {
    {MF_STRING, ID_RESULTS_COPY, "&Copy"},
    {MF_STRING, ID_RESULTS_COPY_RESULTS, "Copy &Results"},
    {MF_STRING, ID_RESULTS_SELECT_ALL, "Select A&ll"},
    {MF_STRING, ID_RESULTS_EMPTY, "&Empty"},
    {MF_SEPARATOR, 0, ""},
    {MF_STRING, ID_RESULTS_ADDITION, "&Addition"},
    {MF_STRING, ID_RESULTS_MULTIPLICATION, "&Multiplication"},
};

// One pop-up without a title.
constexpr MenuItemTemplate kResultsMenuItems[] = {{MF_POPUP, 0, "", kResultsItems}};

constexpr struct {
  unsigned id;
  MenuTemplate menu;
} kMenus[] = {{IDR_RESULTS_MENU, {kResultsMenuItems}}};

}  // namespace

const MenuTemplate* FindMenu(unsigned id) {
  // The reference matters: with a copy, the address returned below would point into a loop
  // variable that is gone.
  for (const auto& entry : kMenus) {
    if (entry.id == id) return &entry.menu;
  }
  return nullptr;
}

}  // namespace resources
