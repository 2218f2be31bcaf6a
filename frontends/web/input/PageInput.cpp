#include "frontends/web/input/PageInput.h"

#include "frontends/web/page/PageBridge.h"
#include "platform/base/Messages.h"
#include "platform/core/WindowSystem.h"
#include "platform/view/View.h"

namespace web {
namespace {

// As on the desktop: one close request for each window that may stand between the request and
// the calculator window (a menu, a message box, the About box).
constexpr int kCloseRequests = 8;

// Room above and below the text of a field, beyond its frame, as the desktop's fields leave.
constexpr int kFieldPadding = 2;
constexpr int kScrollBar = 16;
constexpr int kIcon = 32;

}  // namespace

int PageTextMeasurer::TextWidth(const platform::FontDescription& font, std::string_view text) const {
  return PageTextWidth(font.weight, text);
}

int PageTextMeasurer::LineHeight(const platform::FontDescription& font) const {
  return PageLineHeight(font.weight);
}

platform::DeviceMetrics PageMetrics(SIZE screen) {
  PageSize page = PageMeasures();
  platform::DeviceMetrics device;
  device.unit = platform::DeviceUnit::Pixel;
  device.screen = screen;
  device.dialogBaseUnits = {page.averageCharacterWidth, page.lineHeight};
  // The page draws each window's frame and caption itself, as a terminal does.
  device.captionHeight = page.lineHeight + 6;
  device.captionButton = {page.lineHeight + 6, page.lineHeight + 6};
  device.dialogFrame = {3, 3};
  device.border = {1, 1 + kFieldPadding};
  device.verticalScrollBarWidth = kScrollBar;
  device.horizontalScrollBarHeight = kScrollBar;
  device.icon = {kIcon, kIcon};
  device.logicalPixelsPerInch = {96, 96};
  device.bitmapPixelsPerUnit = {1, 1};
  return device;
}

PageInput::PageInput(std::vector<StoredFiles> places) : m_places(std::move(places)) {
  m_listener = platform::WindowSystem::the().AddChangeListener([this](const platform::ChangeEvent& change) {
    if (change.change == platform::Change::ItemsAdded && platform::view::ReadListBox(change.window)) {
      m_announcements.push_back({change.window, change.last});
    }
  });
}

PageInput::~PageInput() { platform::WindowSystem::the().RemoveChangeListener(m_listener); }

void PageInput::Draw() {
  std::uint64_t changes = platform::WindowSystem::the().ChangeCount();
  if (changes == m_drawn && m_announcements.empty()) return;
  m_drawn = changes;
  PageDraw(WriteFrame(m_announcements, m_sentPictures));
  m_announcements.clear();
}

void PageInput::Take(std::string_view line) {
  PageEvent event = ReadPageEvent(line, m_keys);
  for (platform::InputEvent& input : event.events) m_pending.push_back(std::move(input));
  if (event.screen) m_pending.push_back(platform::ScreenChange{PageMetrics(*event.screen), nullptr});
}

std::optional<platform::InputEvent> PageInput::Leaving() {
  if (m_closeRequests < 0) m_closeRequests = kCloseRequests;
  if (m_closeRequests == 0) return std::nullopt;
  --m_closeRequests;
  return platform::FrameCommand{SC_CLOSE};
}

void PageInput::Flush() {
  Draw();
  for (StoredFiles& place : m_places) place.HandOver();
}

std::optional<platform::InputEvent> PageInput::NextEvent() {
  Flush();
  while (m_pending.empty()) {
    // A page that is going away cannot wait: the program closes as Exit closes it, now.
    if (PageLeaving()) return Leaving();
    std::optional<std::string> line = PageNextLine();
    if (!line) return Leaving();
    Take(*line);
  }
  platform::InputEvent event = std::move(m_pending.front());
  m_pending.pop_front();
  return event;
}

std::optional<platform::InputEvent> PageInput::ReadyEvent() {
  while (m_pending.empty()) {
    std::optional<std::string> line = PageReadyLine();
    if (!line) return std::nullopt;
    Take(*line);
  }
  platform::InputEvent event = std::move(m_pending.front());
  m_pending.pop_front();
  return event;
}

void PageInput::ShowWork() {
  Draw();
  if (!PageLeaving()) PageBreathe();
}

}  // namespace web
