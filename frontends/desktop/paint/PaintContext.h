#pragma once

#include <QFont>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QStyle>
#include <QWidget>
#include <string_view>

#include "platform/base/DeviceMetrics.h"
#include "platform/base/Geometry.h"
#include "platform/base/Handles.h"
#include "platform/text/Label.h"

namespace desktop {

// The part of a list's scroll bar that the left button holds down.
struct HeldScrollBar {
  HWND list = 0;
  Qt::Orientation orientation = Qt::Vertical;
  QStyle::SubControl part = QStyle::SC_None;
};

// What every painter draws with: the painter, already set to the model's screen coordinates,
// and the widget whose style, palette and font are the desktop's.
struct PaintContext {
  QPainter& painter;
  const QWidget& widget;
  const HeldScrollBar* heldBar = nullptr;
  QStyle& style() const { return *widget.style(); }
  const QPalette& palette() const { return widget.palette(); }
};

inline QRect ToQRect(const RECT& rect) { return QRect(rect.left, rect.top, RectWidth(rect), RectHeight(rect)); }
inline QPoint ToQPoint(POINT point) { return QPoint(point.x, point.y); }

// The model's texts are UTF-8; a byte that is not shows as the replacement character.
inline QString ModelText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A label in the form the style underlines: "&" before the mnemonic, "&&" for a shown "&".
QString MnemonicText(const platform::Label& label);

// The desktop's font in the weight the model asks for. Every window of the model is drawn in the
// desktop's font: its dialog units are scaled from it, whatever face the templates name.
QFont FontFor(const QFont& desktopFont, const platform::FontDescription& font);

}  // namespace desktop
