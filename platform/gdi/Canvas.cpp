#include "platform/gdi/Canvas.h"

namespace platform {

void AddDrawing(Canvas& canvas, const Drawing& drawing) {
  if (!canvas.empty() && canvas.back() == drawing) return;
  // Half at a time, so that each drawing is moved a bounded number of times on average.
  if (canvas.size() >= kMaxCanvasDrawings)
    canvas.erase(canvas.begin(), canvas.begin() + static_cast<std::ptrdiff_t>(kMaxCanvasDrawings / 2));
  canvas.push_back(drawing);
}

void AddDrawings(Canvas& canvas, const Canvas& drawings) {
  for (const Drawing& drawing : drawings) AddDrawing(canvas, drawing);
}

}  // namespace platform
