#pragma once

#include <optional>
#include <string>
#include <string_view>

// The calls between the model and the page's script (site/reckoner-page.js, `Module.page`), one
// function each way. The page keeps the user's input in a queue of lines (input/PageEvents.h).
namespace web {

// The page draws a frame (page/FrameWriter.h).
void PageDraw(const std::string& frame);
// The next line of input: waits for one, letting the browser run meanwhile. Nothing once the
// page is going away and its queue is empty.
std::optional<std::string> PageNextLine();
// The next line that is there already, without waiting.
std::optional<std::string> PageReadyLine();
// Lets the browser paint and deliver what the user did, during long work.
void PageBreathe();
// Whether the page is going away (closed or reloaded): the model is asked to close, and nothing
// may wait any more.
bool PageLeaving();

// The page's text measure, in its font; bold for a weight of 700 and more.
int PageTextWidth(int weight, std::string_view text);
int PageLineHeight(int weight);
// The page's size and its font's dialog units: the average character width and the line height.
struct PageSize {
  int width = 0;
  int height = 0;
  int averageCharacterWidth = 0;
  int lineHeight = 0;
};
PageSize PageMeasures();

void PageCopy(std::string_view text);  // the browser's clipboard
void PageShowHelp(std::string_view title, std::string_view text);
void PageCloseHelp();
// A file of the program's places changed (`text` nullptr: removed); the page keeps it in the
// browser's storage.
void PageStore(std::string_view path, const std::string* text);
// The program has ended with this code: the page says so.
void PageEnded(int code);

}  // namespace web
