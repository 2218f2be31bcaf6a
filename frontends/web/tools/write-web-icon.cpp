// Writes the program's icon as the site's icon: write-web-icon FILE.svg
//
// The icon is pixel art: each run of pixels of one colour in a row becomes one rectangle of the
// largest picture, so that the icon stays sharp at every size a browser or a desktop shows it.
#include <cstdio>
#include <string>

#include "app/RunReckoner.h"
#include "platform/resources/Image.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: write-web-icon FILE.svg\n", stderr);
    return 2;
  }
  HICON icon = ReckonerIcon();
  if (!icon || icon->images.empty()) return 1;
  const resources::Image& image = icon->images.front();
  std::uint32_t colors[256];
  for (std::uint32_t& color : colors) color = resources::kTransparent;
  for (const resources::PaletteEntry& entry : image.palette) colors[static_cast<unsigned char>(entry.letter)] = entry.rgb;
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(image.width) + " " +
                    std::to_string(image.height) + "\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < image.height; ++y) {
    const char* row = image.rows[static_cast<std::size_t>(y)];
    for (int x = 0; x < image.width;) {
      std::uint32_t color = colors[static_cast<unsigned char>(row[x])];
      int run = x;
      while (run < image.width && colors[static_cast<unsigned char>(row[run])] == color) ++run;
      if (color != resources::kTransparent) {
        char rect[96];
        std::snprintf(rect, sizeof rect, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%06x\"/>\n", x, y,
                      run - x, static_cast<unsigned>(color));
        svg += rect;
      }
      x = run;
    }
  }
  svg += "</svg>\n";
  std::FILE* file = std::fopen(argv[1], "w");
  bool written = file && std::fputs(svg.c_str(), file) >= 0;
  if (file && std::fclose(file) != 0) written = false;
  if (!written) {
    std::fprintf(stderr, "write-web-icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
