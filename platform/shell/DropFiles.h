#pragma once

#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/Types.h"

// A drop of files: the paths that the user dropped together, in the order the drop lists them,
// and the point where they were dropped. The window under that point receives the handle with
// WM_DROPFILES and releases it with DragFinish.
struct DropObject;
using HDROP = DropObject*;

// For the input interface: a drop of `paths` at `point`. Paths are bytes, kept as they are:
// spaces and non-ASCII bytes included.
HDROP CreateDrop(const std::vector<std::string>& paths, POINT point);

// The number of files for index 0xFFFF. Otherwise the length of path `index` with a null buffer;
// else copies at most size - 1 characters of it and a terminating zero and returns how many it
// copied. 0 for an index beyond the drop or an invalid handle; a path that holds a NUL is empty.
UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size);
// The point of the drop; FALSE, and (0, 0), for an invalid handle.
BOOL DragQueryPoint(HDROP drop, POINT* point);
// Releases the drop; its handle is invalid from then on.
void DragFinish(HDROP drop);
