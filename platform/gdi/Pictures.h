#pragma once

#include "platform/base/Geometry.h"
#include "platform/gdi/Canvas.h"

// The program's pictures from its resources. nullptr when there is no such picture.
HICON LoadIcon(UINT id);
HBITMAP LoadBitmap(LPCSTR name);

// Ours: a bitmap's size in its own pixels, and in device units, where the front end's device
// shows several bitmap pixels as one unit.
SIZE GetBitmapSize(HBITMAP bitmap);
SIZE GetBitmapDeviceSize(HBITMAP bitmap);
