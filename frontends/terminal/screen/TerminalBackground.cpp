#include "frontends/terminal/screen/TerminalBackground.h"

#include <charconv>

namespace terminal {
namespace {

// One channel of one to four hex digits, scaled to 0 to 255 as the digits' full range.
std::optional<int> ParseChannel(std::string_view digits) {
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  unsigned value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  unsigned largest = (1u << (4 * digits.size())) - 1;
  return static_cast<int>((value * 255 + largest / 2) / largest);
}

}  // namespace

std::optional<std::uint32_t> ParseColorReply(std::string_view reply) {
  constexpr std::string_view kPrefix = "rgb:";
  if (!reply.starts_with(kPrefix)) return std::nullopt;
  reply.remove_prefix(kPrefix.size());
  std::uint32_t rgb = 0;
  for (int channel = 0; channel < 3; ++channel) {
    std::size_t slash = reply.find('/');
    if ((channel < 2) != (slash != std::string_view::npos)) return std::nullopt;
    std::optional<int> value = ParseChannel(reply.substr(0, slash));
    if (!value) return std::nullopt;
    rgb = (rgb << 8) | static_cast<std::uint32_t>(*value);
    reply = channel < 2 ? reply.substr(slash + 1) : std::string_view{};
  }
  return rgb;
}

Palette PaletteForBackground(std::uint32_t rgb) {
  int red = static_cast<int>((rgb >> 16) & 0xFF);
  int green = static_cast<int>((rgb >> 8) & 0xFF);
  int blue = static_cast<int>(rgb & 0xFF);
  // Perceived lightness: green counts most, blue least.
  int lightness = (red * 299 + green * 587 + blue * 114) / 1000;
  return lightness < 128 ? Palette::Dark : Palette::Light;
}

std::optional<Palette> PaletteFromColorFgBg(std::string_view value) {
  std::size_t separator = value.rfind(';');
  if (separator == std::string_view::npos) return std::nullopt;
  std::string_view background = value.substr(separator + 1);
  unsigned number = 0;
  auto [end, error] = std::from_chars(background.data(), background.data() + background.size(), number);
  if (background.empty() || error != std::errc{} || end != background.data() + background.size() || number > 15)
    return std::nullopt;
  // Of the sixteen colours, black, the dark ones and dark grey are dark backgrounds; the 256
  // colours beyond them are left to the terminal's answer.
  bool dark = number < 7 || number == 8;
  return dark ? Palette::Dark : Palette::Light;
}

}  // namespace terminal
