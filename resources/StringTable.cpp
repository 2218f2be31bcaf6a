/*
 * Holds the program's own texts in one constant array sorted by id and finds them by binary
 * search, passing an id the array lacks on to the framework's table. The search is right just as
 * long as the array is in order, so a check beside the array makes a misplaced entry fail the
 * build. The array and its entry type stay in an unnamed namespace, which leaves FindString as the
 * one way to reach them.
 */
#include "resources/StringTable.h"

#include <algorithm>
#include <array>
#include <iterator>
#include "resources/ResourceIds.h"

namespace resources {
namespace {

struct StringEntry {
  unsigned id;
  // Points to a string literal, so it stays valid for the whole run and needs no freeing.
  const char* text;
};

// Sorted by id.
constexpr StringEntry kStrings[] = {
    // Messages of the expression engine, one per error code: IDS_CALC_ERROR_BASE + code.
    {101, "Invalid option(s)"},
    {102, ") expected"},
    {103, "Expression expected"},
    {104, "Error in number"},
    {105, "Error in hex number"},
    {106, "Error in binary number"},
    {107, "Term expected"},
    {108, "+, - or term expected"},
    {109, "Expression expected"},
    {110, "Term expected"},
    {111, "Power expected"},
    {112, "Factor expected"},
    {113, "Extra character(s) or line too long"},
    {114, "Result too large for hexadecimal or binary output"},
    {115, "Extra space character(s)"},
    {116, "Floating point overflow, range: [1.7E-308, 1.7E+308]"},
    {117, "Invalid floating point operation"},
    {118, "Division by 0"},
    {119, "Expression < 0"},
    {120, "Expression <= 0"},
    {121, "Expression outside range [-1800, 1800]"},
    {122, "Expression outside range [-10*pi, 10*pi]"},
    {123, "Expression outside range [-2000, 2000]"},
    {124, "Expression outside range [-1, 1]"},
    {125, "Expression < 0"},
    {126, "Expression with non-zero fraction"},
    {127, "Expression too large, range: [0, 170]"},
    {128, "Ground component < 0"},
    {129, "Exponent <= 0 while ground = 0"},
    {130, "Expression nesting > 10"},
    {131, "Error should not occur, please contact author"},
    // Texts of the calculator window.
    {IDS_ABOUT_MENU, "&About Reckoner..."},
    {IDS_CANNOT_OPEN_FILE, "Could not open file"},
    {IDS_CLIPBOARD_OPEN, "Cannot open the Clipboard"},
    {IDS_CLIPBOARD_EMPTY, "Cannot empty the Clipboard"},
    {IDS_CLIPBOARD_SET, "Unable to set Clipboard data"},
    {IDS_QUIT_PROMPT, "Quit Reckoner?"},
    {IDS_RESULTS_FULL, "The results list is full. Empty it to calculate more."},
    {IDS_KEEP_RESULTS_MENU, "&Keep Results"},
    {IDS_KEPT_RESULTS_UNREADABLE, "The kept results in %1 could not be read: %2. The list starts empty."},
    {IDS_KEPT_RESULTS_SET_ASIDE,
     "The kept results in %1 could not be read: %2. The list starts empty, and the file is set aside as %3; "
     "the results of this window will be kept as usual."},
    {IDS_KEPT_RESULTS_NOT_SAVED, "The results could not be kept in %1: %2. What was kept before is left as it was."},
    {IDS_KEPT_CAUSE_FOLDER, "the folder %1 cannot be made or opened (%2)"},
    {IDS_KEPT_CAUSE_NOT_OPENED, "the file cannot be opened (%1)"},
    {IDS_KEPT_CAUSE_DAMAGED, "the file is damaged or not one of Reckoner's"},
    {IDS_KEPT_CAUSE_NOT_WRITTEN, "the file cannot be written (%1)"},
    {IDS_KEPT_CAUSE_LINE_TOO_LONG, "a line is longer than the file can hold"},
};

// Compares neighbours with <, so two entries with the same id pass; the search would then return
// the first of them.
static_assert(std::is_sorted(std::begin(kStrings), std::end(kStrings),
                             [](const StringEntry& a, const StringEntry& b) { return a.id < b.id; }));

}  // namespace

// Id 118 lands on its own entry and gives "Division by 0". Id 100 lands on the entry 101, which
// differs, so the framework's table is asked.
const char* FindString(unsigned id) {
  auto entry = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                [](const StringEntry& e, unsigned wanted) { return e.id < wanted; });
  // The test against the end must come first: for an id above the last entry there is nothing to
  // dereference.
  return entry != std::end(kStrings) && entry->id == id ? entry->text : FindFrameworkString(id);
}

}  // namespace resources
