#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "frontends/web/input/PageEvents.h"
#include "frontends/web/page/FrameWriter.h"
#include "frontends/web/storage/StoredFiles.h"
#include "platform/base/DeviceMetrics.h"
#include "platform/input/InputSource.h"

namespace web {

// The page's text measure, as the model asks for it.
class PageTextMeasurer final : public platform::TextMeasurer {
 public:
  int TextWidth(const platform::FontDescription& font, std::string_view text) const override;
  int LineHeight(const platform::FontDescription& font) const override;
};

// The page as the model's device: its size in CSS pixels and dialog units from its font.
platform::DeviceMetrics PageMetrics(SIZE screen);

// The input source of the page. Each time the program asks for input it draws the model into
// the page if anything changed, hands the program's changed files to the browser's storage, and
// waits for the page's next line; while it waits, the browser runs.
class PageInput final : public platform::InputSource {
 public:
  explicit PageInput(std::vector<StoredFiles> places);
  ~PageInput() override;

  std::optional<platform::InputEvent> NextEvent() override;
  std::optional<platform::InputEvent> ReadyEvent() override;
  // While the program works long without asking: the page shows it, and the browser breathes.
  void ShowWork();
  // Once the program has ended: its last frame, and the files its close wrote, reach the page.
  void Flush();

 private:
  void Draw();
  void Take(std::string_view line);
  std::optional<platform::InputEvent> Leaving();

  PageKeys m_keys;
  std::vector<StoredFiles> m_places;
  std::deque<platform::InputEvent> m_pending;
  std::vector<Announcement> m_announcements;
  std::vector<const void*> m_sentPictures;
  std::uint64_t m_drawn = ~std::uint64_t{0};
  int m_listener = -1;
  int m_closeRequests = -1;
};

}  // namespace web
