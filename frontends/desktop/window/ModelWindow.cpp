#include "frontends/desktop/window/ModelWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <utility>

#include "frontends/desktop/accessibility/AccessibilityBridge.h"
#include "frontends/desktop/input/DroppedUrls.h"
#include "frontends/desktop/paint/WindowPainter.h"
#include "frontends/desktop/window/DesktopInput.h"
#include "frontends/desktop/window/ModelHitTest.h"
#include "frontends/desktop/window/WindowPlacement.h"
#include "platform/base/Messages.h"
#include "platform/base/Styles.h"
#include "platform/core/WindowSystem.h"
#include "platform/shell/DropTarget.h"

namespace desktop {
namespace {

// The view does not carry the window's style, the model's window does.
bool HasMinimizeBox(HWND handle) {
  const platform::Window* window = platform::WindowSystem::the().Find(handle);
  return window && window->HasStyle(WS_MINIMIZEBOX);
}

// The frame's buttons the window has; no frame at all where the window draws its own caption
// (Qt gives a frameless window a frame again when it names any of the frame's buttons).
Qt::WindowFlags FlagsFor(HWND handle, bool owned) {
  Qt::WindowFlags type = owned ? Qt::Dialog : Qt::Window;
  if (CaptionDrawnByWindow()) return type | Qt::FramelessWindowHint;
  Qt::WindowFlags flags =
      type | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (HasMinimizeBox(handle)) flags |= Qt::WindowMinimizeButtonHint;
  return flags;
}

std::optional<std::vector<std::string>> DroppedPaths(const QMimeData* data) {
  if (!data || !data->hasFormat(QStringLiteral("text/uri-list"))) return std::nullopt;
  return LocalPathsOf(data->data(QStringLiteral("text/uri-list")));
}

}  // namespace

ModelWindow::ModelWindow(HWND window, DesktopInput& input, ModelWindow* owner)
    : ModelSurface(input, FlagsFor(window, owner != nullptr)), m_handle(window) {
  setFocusPolicy(Qt::StrongFocus);
  setAcceptDrops(true);
  setAttribute(Qt::WA_KeyCompression, false);
  if (CaptionDrawnByWindow()) m_caption.emplace(*this, HasMinimizeBox(window));
  if (owner) {
    // Kept above its owner by the desktop, as the model keeps an owned window above its owner.
    winId();
    owner->winId();
    windowHandle()->setTransientParent(owner->windowHandle());
  }
}

void ModelWindow::SyncFromModel(const platform::view::WindowView& window) {
  m_enabled = window.enabled;
  QString title = ModelText(window.text);
  if (windowTitle() != title) setWindowTitle(title);
  m_frameOffset = {window.client.left - window.rect.left, window.client.top - window.rect.top};
  QRect client = ToQRect(window.client);
  if (!window.minimized && client != m_client) {
    m_client = client;
    QRect shown = client.adjusted(0, -CaptionHeight(), 0, 0);
    setFixedSize(shown.size());
    setGeometry(shown);
  }
  if (!window.shown) {
    hide();
    return;
  }
  m_minimized = window.minimized;
  if (window.minimized) {
    if (!isMinimized()) showMinimized();
  } else if (!isVisible() || isMinimized()) {
    showNormal();
  }
}

bool ModelWindow::TakeRightPress(POINT point) {
  // The desktop draws the caption and its system-menu box; a right click on the dialog's own
  // background opens the system menu for the mouse instead.
  if (!m_enabled || VisibleWindowAt(m_handle, point) != m_handle) return false;
  m_input.Pass(platform::FrameCommand{SC_MOUSEMENU});
  return true;
}

bool ModelWindow::PressCaption(const QMouseEvent& event) {
  using Part = WindowCaption::Part;
  Part part = m_caption ? m_caption->PartAt(event.position().toPoint()) : Part::None;
  if (part == Part::None) return false;
  m_captionButtons |= event.button();
  if (event.button() == Qt::RightButton) {
    if (m_enabled) m_input.Pass(platform::FrameCommand{SC_MOUSEMENU});
  } else if (event.button() == Qt::LeftButton) {
    if (part == Part::Title) {
      // The compositor moves the window; the model keeps its place, as for any move on Wayland.
      windowHandle()->startSystemMove();
    } else {
      m_heldPart = part;
      update();
    }
  }
  return true;
}

void ModelWindow::mousePressEvent(QMouseEvent* event) {
  if (!PressCaption(*event)) ModelSurface::mousePressEvent(event);
}

void ModelWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!PressCaption(*event)) ModelSurface::mouseDoubleClickEvent(event);
}

void ModelWindow::mouseReleaseEvent(QMouseEvent* event) {
  using Part = WindowCaption::Part;
  if (!(m_captionButtons & event->button())) {
    ModelSurface::mouseReleaseEvent(event);
    return;
  }
  m_captionButtons &= ~event->button();
  if (event->button() != Qt::LeftButton) return;
  Part held = std::exchange(m_heldPart, Part::None);
  update();
  if (!m_enabled || m_caption->PartAt(event->position().toPoint()) != held) return;
  switch (held) {
    case Part::SystemMenu:
      m_input.Pass(platform::FrameCommand{SC_MOUSEMENU});
      break;
    case Part::Minimize:
      m_input.Pass(platform::FrameCommand{SC_MINIMIZE});
      break;
    case Part::Close:
      m_input.Pass(platform::FrameCommand{SC_CLOSE});
      break;
    case Part::Title:
    case Part::None:
      break;
  }
}

bool ModelWindow::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // No shortcut of the desktop's takes a key from the model.
      event->accept();
      return true;
    case QEvent::KeyPress:
      // Before the widget's own handling, which would take Tab to move Qt's focus.
      m_input.Pass(m_input.Keys().Press(*static_cast<QKeyEvent*>(event)));
      return true;
    default:
      return ModelSurface::event(event);
  }
}

void ModelWindow::keyReleaseEvent(QKeyEvent* event) { m_input.Pass(m_input.Keys().Release(*event)); }

void ModelWindow::focusInEvent(QFocusEvent*) {
  // Qt tells the desktop that the window as a whole has the focus right after this handler, and
  // a screen reader follows the last focus it hears: the model's focus is told once Qt is done.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (AccessibilityBridge* accessibility = m_input.Accessibility()) accessibility->RaiseFocus();
      },
      Qt::QueuedConnection);
}

void ModelWindow::focusOutEvent(QFocusEvent*) { m_input.Pass(m_input.Keys().ReleaseAll()); }

void ModelWindow::closeEvent(QCloseEvent* event) {
  // The model closes its windows itself: the close button is its Close command, which the
  // calculator window takes as Exit, saving the settings.
  event->ignore();
  if (m_enabled) m_input.Pass(platform::FrameCommand{SC_CLOSE});
}

void ModelWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && m_caption) update();
  if (event->type() == QEvent::WindowStateChange && isMinimized() != m_minimized) {
    m_minimized = isMinimized();
    m_input.Pass(platform::FrameCommand{m_minimized ? SC_MINIMIZE : SC_RESTORE});
  }
  ModelSurface::changeEvent(event);
}

void ModelWindow::moveEvent(QMoveEvent*) {
  // The user moved the window on the desktop: the model takes the place, so that it saves it.
  // Where the compositor keeps the place to itself, the model keeps the one it had, and the
  // settings the place of the last desktop that told it.
  if (!WindowPositionsKnown()) return;
  QPoint at = geometry().topLeft();
  if (!isVisible() || isMinimized() || at == m_client.topLeft()) return;
  m_client.moveTopLeft(at);
  m_input.Pass(platform::WindowMove{m_handle, {at.x() - m_frameOffset.x, at.y() - m_frameOffset.y}});
}

void ModelWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The caption shows whether the desktop has the window active, as the desktop's frame would.
  if (m_caption) m_caption->Paint(painter, windowTitle(), windowIcon(), isActiveWindow(), m_heldPart);
  painter.translate(-ModelOrigin());
  PaintTopLevel({painter, *this, HeldBar()}, m_handle);
}

void ModelWindow::dragEnterEvent(QDragEnterEvent* event) {
  m_dragged = DroppedPaths(event->mimeData());
  if (m_dragged) event->acceptProposedAction();
}

void ModelWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (m_dragged && platform::AcceptsDrop(ModelPoint(event->position())))
    event->acceptProposedAction();
  else
    event->ignore();
}

void ModelWindow::dragLeaveEvent(QDragLeaveEvent*) { m_dragged.reset(); }

void ModelWindow::dropEvent(QDropEvent* event) {
  // The files as the drag brought them in: some sources hand over their data only while the
  // drag moves, not once it is dropped.
  std::optional<std::vector<std::string>> paths = DroppedPaths(event->mimeData());
  if (!paths) paths = std::move(m_dragged);
  m_dragged.reset();
  POINT point = ModelPoint(event->position());
  if (!paths || !platform::AcceptsDrop(point)) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  m_input.Pass(platform::FileDrop{std::move(*paths), point, {}});
}

}  // namespace desktop
