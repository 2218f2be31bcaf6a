#include "platform/shell/DropFiles.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>

struct DropObject {
  std::vector<std::string> paths;
  POINT point;
};

namespace {

constexpr UINT kCountQuery = 0xFFFF;

// Every drop not yet finished, by handle, so that a finished or foreign handle is refused rather
// than read.
std::unordered_map<HDROP, std::unique_ptr<DropObject>>& LiveDrops() {
  static std::unordered_map<HDROP, std::unique_ptr<DropObject>> drops;
  return drops;
}

DropObject* FindDrop(HDROP handle) {
  auto found = LiveDrops().find(handle);
  return found == LiveDrops().end() ? nullptr : found->second.get();
}

}  // namespace

HDROP CreateDrop(const std::vector<std::string>& paths, POINT point) {
  auto drop = std::make_unique<DropObject>(DropObject{paths, point});
  HDROP handle = drop.get();
  LiveDrops().emplace(handle, std::move(drop));
  return handle;
}

UINT DragQueryFile(HDROP handle, UINT index, char* buffer, UINT size) {
  DropObject* drop = FindDrop(handle);
  if (drop == nullptr) return 0;
  if (index == kCountQuery) return static_cast<UINT>(drop->paths.size());
  if (index >= drop->paths.size()) return 0;
  // A path that holds a NUL names no file, and cut at the NUL it would name another: it reads as
  // no path at all.
  std::string_view path = drop->paths[index];
  if (path.find('\0') != std::string_view::npos) path = {};
  if (buffer == nullptr) return static_cast<UINT>(path.size());
  if (size == 0) return 0;
  std::size_t count = std::min<std::size_t>(path.size(), size - 1);
  std::memcpy(buffer, path.data(), count);
  buffer[count] = '\0';
  return static_cast<UINT>(count);
}

BOOL DragQueryPoint(HDROP handle, POINT* point) {
  DropObject* drop = FindDrop(handle);
  if (point != nullptr) *point = drop != nullptr ? drop->point : POINT{};
  return drop != nullptr ? TRUE : FALSE;
}

void DragFinish(HDROP handle) { LiveDrops().erase(handle); }
