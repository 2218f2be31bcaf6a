/*
 * Carries calls between the C++ program and the page's script object, Module.page. The Js
 * functions are JavaScript bodies that read and write the program's memory by address; the Page
 * functions wrap them in C++ types. Texts from the page pass through Taken, which copies and frees
 * them.
 */
#include "frontends/web/page/PageBridge.h"

#include <emscripten.h>

#include <cstdlib>

// Each call hands its texts over as pointer and length, and takes a text back as a block that
// the page allocated with malloc.

EM_JS(void, JsDraw, (const char* frame, int length), { Module.page.draw(UTF8ToString(frame, length)); });
// The await suspends the C++ caller until the page has a line, so the browser can run meanwhile. A
// null line becomes a null pointer, which differs from an empty line.
EM_ASYNC_JS(char*, JsNextLine, (), {
  var line = await Module.page.nextLine();
  return line === null ? 0 : allocateUTF8(line);
});
EM_JS(char*, JsReadyLine, (), {
  var line = Module.page.readyLine();
  return line === null ? 0 : allocateUTF8(line);
});
EM_ASYNC_JS(void, JsBreathe, (), { await Module.page.breathe(); });
EM_JS(int, JsLeaving, (), { return Module.page.leaving ? 1 : 0; });
EM_JS(int, JsTextWidth, (int weight, const char* text, int length),
      { return Module.page.textWidth(weight, UTF8ToString(text, length)); });
EM_JS(int, JsLineHeight, (int weight), { return Module.page.lineHeight(weight); });
// HEAP32 is indexed in 32-bit units, hence the shift of the byte address by 2. The order of the
// four values must match the one PageMeasures reads.
EM_JS(void, JsMeasures, (int* measures), {
  var m = Module.page.measures();
  HEAP32[measures >> 2] = m.width;
  HEAP32[(measures >> 2) + 1] = m.height;
  HEAP32[(measures >> 2) + 2] = m.averageCharacterWidth;
  HEAP32[(measures >> 2) + 3] = m.lineHeight;
});
EM_JS(void, JsCopy, (const char* text, int length), { Module.page.copy(UTF8ToString(text, length)); });
EM_JS(void, JsShowHelp, (const char* title, int titleLength, const char* text, int length),
      { Module.page.showHelp(UTF8ToString(title, titleLength), UTF8ToString(text, length)); });
EM_JS(void, JsCloseHelp, (), { Module.page.closeHelp(); });
// The contents go over as bytes, not as decoded text, so a file need not be UTF-8. slice makes a
// copy, which stays valid after the program reuses its memory.
EM_JS(void, JsStore, (const char* path, int pathLength, const char* text, int length, int removed), {
  Module.page.store(UTF8ToString(path, pathLength), removed ? null : HEAPU8.slice(text, text + length));
});
EM_JS(void, JsEnded, (int code), { Module.page.ended(code); });

namespace web {
namespace {

// Takes ownership of the block: it is freed here and must not be used afterwards. Null gives
// nullopt, an empty line an empty string.
std::optional<std::string> Taken(char* line) {
  if (!line) return std::nullopt;
  std::string text(line);
  std::free(line);
  return text;
}

int Length(std::string_view text) { return static_cast<int>(text.size()); }

}  // namespace

void PageDraw(const std::string& frame) { JsDraw(frame.data(), Length(frame)); }
std::optional<std::string> PageNextLine() { return Taken(JsNextLine()); }
std::optional<std::string> PageReadyLine() { return Taken(JsReadyLine()); }
void PageBreathe() { JsBreathe(); }
bool PageLeaving() { return JsLeaving() != 0; }
int PageTextWidth(int weight, std::string_view text) { return JsTextWidth(weight, text.data(), Length(text)); }
int PageLineHeight(int weight) { return JsLineHeight(weight); }

PageSize PageMeasures() {
  int measures[4] = {};
  JsMeasures(measures);
  return {measures[0], measures[1], measures[2], measures[3]};
}

void PageCopy(std::string_view text) { JsCopy(text.data(), Length(text)); }
void PageShowHelp(std::string_view title, std::string_view text) {
  JsShowHelp(title.data(), Length(title), text.data(), Length(text));
}
void PageCloseHelp() { JsCloseHelp(); }
// A null `text` means the file was removed; a pointer to an empty string stores an empty file. The
// separate flag keeps the two apart, since both have length 0.
void PageStore(std::string_view path, const std::string* text) {
  JsStore(path.data(), Length(path), text ? text->data() : nullptr, text ? Length(*text) : 0, text ? 0 : 1);
}
void PageEnded(int code) { JsEnded(code); }

}  // namespace web
