#pragma once

#include <QIcon>
#include <QImage>

#include "platform/gdi/Canvas.h"

namespace desktop {

// The program's pictures as images, made once each: they live as long as the program.
const QImage& ImageOf(HBITMAP picture);
// The icon's picture nearest to `size` pixels wide.
const QImage& IconImage(HICON icon, int size);
// Every size of the icon, for the desktop's window icon and its icon theme.
QIcon DesktopIcon(HICON icon);

}  // namespace desktop
