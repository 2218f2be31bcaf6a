/*
 * Builds the calculator's dialog in a real Qt window, with a dialog procedure that handles
 * nothing, so that a benchmark can send messages to its controls and paint frames on demand. A
 * QApplication must exist first, since font and style come from it. Construction and destruction
 * both reset the one shared window system, so two of these objects must not be alive together.
 */
#pragma once

// The calculator window on the desktop, made from its template, without the program around it.
#include <QApplication>
#include <QBackingStore>
#include <QWindow>
#include <memory>

#include "frontends/desktop/accessibility/AccessibilityBridge.h"
#include "frontends/desktop/window/DesktopDevice.h"
#include "frontends/desktop/window/DesktopInput.h"
#include "frontends/desktop/window/ModelWindow.h"
#include "platform/controls/ControlMessages.h"
#include "platform/base/Messages.h"
#include "platform/core/WindowApi.h"
#include "platform/core/WindowSystem.h"
#include "platform/dialog/DialogManager.h"
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"

namespace bench {

class CalculatorOnDesktop {
 public:
  CalculatorOnDesktop() : m_measurer(QApplication::font()) {
    platform::WindowSystem::the().Reset(
        desktop::DesktopMetrics(QApplication::font(), *QApplication::style(), QSize(1024, 768), 96), &m_measurer);
    m_input = std::make_unique<desktop::DesktopInput>();
    m_dialog = CreateDialogIndirectParam(*resources::FindDialog(IDD_CALCULATOR), 0, Procedure, 0);
    ShowWindow(m_dialog, SW_SHOW);
    SetFocus(GetDlgItem(m_dialog, IDC_EXPRESSION));
    m_input->Windows().Sync();
    // Painting starts once the display shows the window.
    QWindow* shown = m_input->Windows().WindowFor(m_dialog)->windowHandle();
    while (!shown->isExposed()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    Frame();
  }
  // The input and its Qt windows go first, while the dialog they show still exists in the window
  // system.
  ~CalculatorOnDesktop() {
    m_input.reset();
    platform::WindowSystem::the().Reset();
  }

  HWND Item(int id) const { return GetDlgItem(m_dialog, id); }
  desktop::DesktopInput& Input() { return *m_input; }
  // What NextEvent does before it waits, with the paint done and on the display at once.
  void Frame() {
    m_input->Windows().Sync();
    if (desktop::AccessibilityBridge* accessibility = m_input->Accessibility()) accessibility->Flush();
    // repaint() paints at once instead of queueing an update, so the cost falls within the
    // caller's timed iteration.
    desktop::ModelWindow* window = m_input->Windows().WindowFor(m_dialog);
    window->repaint();
    window->backingStore()->flush(window->rect(), window->windowHandle());
  }

 private:
  static BOOL Procedure(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

  // The window system is given this member's address, so it has to outlive the Reset() in the
  // destructor.
  desktop::DesktopTextMeasurer m_measurer;
  std::unique_ptr<desktop::DesktopInput> m_input;
  HWND m_dialog = 0;
};

}  // namespace bench
