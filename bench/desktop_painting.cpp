// The desktop window's frames: a key typed into the expression box until its repaint is done,
// and the results list scrolled and repainted at 100 lines and at a million, where only the
// shown lines may cost anything.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBackingStore>
#include <QWindow>
#include <memory>
#include <string>

#include "frontends/desktop/window/DesktopDevice.h"
#include "frontends/desktop/window/DesktopInput.h"
#include "frontends/desktop/window/ModelWindow.h"
#include "platform/controls/ControlMessages.h"
#include "platform/core/Messages.h"
#include "platform/core/WindowApi.h"
#include "platform/core/WindowSystem.h"
#include "platform/dialog/DialogManager.h"
#include "resources/DialogTemplate.h"
#include "resources/ResourceIds.h"

namespace {

BOOL Procedure(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The calculator window on the desktop, made from its template, without the program around it.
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
  ~CalculatorOnDesktop() {
    m_input.reset();
    platform::WindowSystem::the().Reset();
  }

  HWND Item(int id) const { return GetDlgItem(m_dialog, id); }
  // What NextEvent does before it waits, with the paint done and on the display at once.
  void Frame() {
    m_input->Windows().Sync();
    desktop::ModelWindow* window = m_input->Windows().WindowFor(m_dialog);
    window->repaint();
    window->backingStore()->flush(window->rect(), window->windowHandle());
  }

 private:
  desktop::DesktopTextMeasurer m_measurer;
  std::unique_ptr<desktop::DesktopInput> m_input;
  HWND m_dialog = 0;
};

void KeyToRepaint(benchmark::State& state) {
  CalculatorOnDesktop calculator;
  HWND box = calculator.Item(IDC_EXPRESSION);
  int typed = 0;
  for (auto _ : state) {
    // A short expression typed and typed again, so that the field never grows long.
    if (++typed % 16 == 0) SetWindowText(box, "");
    SendMessage(box, WM_CHAR, '7', 1);
    calculator.Frame();
  }
}
BENCHMARK(KeyToRepaint)->Unit(benchmark::kMillisecond);

void ScrollAndRepaint(benchmark::State& state) {
  CalculatorOnDesktop calculator;
  HWND list = calculator.Item(IDC_RESULTS);
  int lines = static_cast<int>(state.range(0));
  for (int line = 0; line < lines; ++line) {
    std::string text = std::to_string(line) + "*2 = " + std::to_string(2 * line);
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  int top = 0;
  for (auto _ : state) {
    top = (top + 1) % std::max(1, lines - 20);
    SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(top));
    calculator.Frame();
  }
}
BENCHMARK(ScrollAndRepaint)->Arg(100)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
