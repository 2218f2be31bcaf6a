#pragma once

#include <QApplication>
#include <QImage>
#include <QStyle>

#include "frontends/desktop/window/DesktopDevice.h"
#include "frontends/desktop/window/DesktopInput.h"
#include "frontends/desktop/window/ModelWindow.h"
#include "platform/controls/ControlMessages.h"
#include "platform/core/WindowApi.h"
#include "platform/core/WindowSystem.h"
#include "platform/dialog/DialogManager.h"
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"

// The window model on the desktop's device, with the calculator window (IDD_CALCULATOR) made and
// shown, and the desktop's windows brought up to it. A test changes the model through the
// window API and calls Sync to see the change on the desktop.
class ModelOnDesktop {
 public:
  ModelOnDesktop()
      : m_measurer(QApplication::font()) {
    platform::WindowSystem::the().Reset(
        desktop::DesktopMetrics(QApplication::font(), *QApplication::style(), QSize(1024, 768), 96), &m_measurer);
    m_input = std::make_unique<desktop::DesktopInput>();
    m_dialog = CreateDialogIndirectParam(*resources::FindDialog(IDD_CALCULATOR), 0, Procedure, 0);
    for (const char* item : {"Normal", "Scientific", "Hexadec.", "Binary"})
      SendMessage(Item(IDC_OUTPUT), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessage(Item(IDC_OUTPUT), CB_SETCURSEL, 0);
    ShowWindow(m_dialog, SW_SHOW);
    SetFocus(Item(IDC_EXPRESSION));
    Sync();
  }
  ~ModelOnDesktop() {
    m_input.reset();
    platform::WindowSystem::the().Reset();
  }

  HWND Dialog() const { return m_dialog; }
  HWND Item(int id) const { return GetDlgItem(m_dialog, id); }
  desktop::DesktopInput& Input() { return *m_input; }
  desktop::ModelWindow& Window() { return *m_input->Windows().WindowFor(m_dialog); }
  void Sync() { m_input->Windows().Sync(); }

  // The window as the desktop shows it now.
  QImage Shot() {
    Sync();
    return Window().grab().toImage();
  }
  // A point of the model's screen in the desktop window's coordinates.
  QPoint Local(POINT point) {
    RECT client = platform::view::ReadWindow(m_dialog)->client;
    return QPoint(point.x - client.left, point.y - client.top);
  }
  QRect LocalRect(HWND control) {
    RECT rect = platform::view::ReadWindow(control)->rect;
    return QRect(Local({rect.left, rect.top}), QSize(RectWidth(rect), RectHeight(rect)));
  }

  void AddResult(const char* line) { SendMessage(Item(IDC_RESULTS), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line)); }

 private:
  static BOOL Procedure(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

  desktop::DesktopTextMeasurer m_measurer;
  std::unique_ptr<desktop::DesktopInput> m_input;
  HWND m_dialog = 0;
};
