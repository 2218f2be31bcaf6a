/*
 * Turns the program's letter-coded pictures into Qt images and caches them by handle. The icon
 * functions go through the same cache, so each size of an icon is converted once.
 */
#include "frontends/desktop/paint/Pictures.h"

#include <cstdlib>
#include <unordered_map>

namespace desktop {
namespace {

QImage Convert(const resources::Image& picture) {
  QImage image(picture.width, picture.height, QImage::Format_ARGB32);
  // Indexed by letter as an unsigned char, since a plain char could be negative. A letter missing
  // from the palette stays 0, fully transparent.
  std::uint32_t colors[256] = {};
  for (const resources::PaletteEntry& entry : picture.palette) {
    colors[static_cast<unsigned char>(entry.letter)] =
        entry.rgb == resources::kTransparent ? 0u : (0xFF000000u | entry.rgb);
  }
  for (int y = 0; y < picture.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    const char* row = picture.rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < picture.width; ++x) line[x] = colors[static_cast<unsigned char>(row[x])];
  }
  return image;
}

}  // namespace

// The returned reference stays valid as the cache grows, because an unordered_map does not move
// its elements. A null handle gets a null image.
const QImage& ImageOf(HBITMAP picture) {
  static std::unordered_map<HBITMAP, QImage> images;
  auto found = images.find(picture);
  if (found == images.end()) found = images.emplace(picture, picture ? Convert(*picture) : QImage()).first;
  return found->second;
}

const QImage& IconImage(HICON icon, int size) {
  static const QImage none;
  if (!icon || icon->images.empty()) return none;
  const resources::Image* nearest = &icon->images.front();
  for (const resources::Image& image : icon->images) {
    // On a tie the earlier picture stays: for size 24, widths 16 and 32 are equally near.
    if (std::abs(image.width - size) < std::abs(nearest->width - size)) nearest = &image;
  }
  return ImageOf(nearest);
}

QIcon DesktopIcon(HICON icon) {
  QIcon desktopIcon;
  if (!icon) return desktopIcon;
  for (const resources::Image& image : icon->images) desktopIcon.addPixmap(QPixmap::fromImage(ImageOf(&image)));
  return desktopIcon;
}

}  // namespace desktop
