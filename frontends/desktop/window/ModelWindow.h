#pragma once

#include <QRect>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "frontends/desktop/window/ModelSurface.h"
#include "frontends/desktop/window/WindowCaption.h"
#include "platform/view/WindowView.h"

namespace desktop {

// The desktop's window for one top-level window of the model: its client area, drawn from the
// view, under the desktop's own frame and caption, or under a caption of its own where the window
// draws it (CaptionDrawnByWindow). It keeps nothing of the model's but where it last put itself;
// the keyboard, the mouse, the frame's buttons and file drops go to the model.
class ModelWindow final : public ModelSurface {
 public:
  ModelWindow(HWND window, DesktopInput& input, ModelWindow* owner);

  HWND Handle() const { return m_handle; }
  void SyncFromModel(const platform::view::WindowView& window);
  // How far the desktop's place of the window is from the model's: nothing where the model
  // follows the desktop, Qt's guess less the model's place where the compositor keeps it.
  QPoint DesktopOffset() const { return geometry().topLeft() - ModelOrigin(); }

 protected:
  // A caption of the window's own stands above the model's client area.
  QPoint ModelOrigin() const override { return m_client.topLeft() - QPoint(0, CaptionHeight()); }
  HWND ShownTopLevel() const override { return m_handle; }
  bool TakeRightPress(POINT point) override;

  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool event(QEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  int CaptionHeight() const { return m_caption ? m_caption->Height() : 0; }
  // A press on the window's own caption: true when it was there.
  bool PressCaption(const QMouseEvent& event);

  HWND m_handle;
  QRect m_client;        // where the model has the client area, on its screen
  POINT m_frameOffset;   // from the model's window rectangle to its client area
  bool m_enabled = true;
  bool m_minimized = false;
  // The local files of the drag that is over the window; nothing for a drag that is not of files.
  std::optional<std::vector<std::string>> m_dragged;
  std::optional<WindowCaption> m_caption;
  // The buttons pressed on the caption, whose releases are the caption's too, and the caption's
  // button under the left one, which its release over the same button presses.
  Qt::MouseButtons m_captionButtons;
  WindowCaption::Part m_heldPart = WindowCaption::Part::None;
};

}  // namespace desktop
