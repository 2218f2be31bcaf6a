// What the desktop's accessibility costs a command: a Calculate and a drop of 20,000 lines with the
// accessibility bus there and a screen reader having read every line of a 20,000-line list, against
// the same with accessibility off. The bus is there on a virtual desktop (scripts/virtual-desktop.sh);
// elsewhere the runs with accessibility skip.
#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QElapsedTimer>
#include <optional>
#include <string>

#include "bench/desktop_calculator.h"
#include "resources/ResourceIds.h"

namespace {

using namespace bench;

constexpr int kListed = 20'000;
constexpr int kDropped = 20'000;
// How many lines a drop calculates between two frames of the working hook, about 50 ms of them.
constexpr int kLinesPerFrame = 100;

// What the Calculate command does to the window: a line appended with its result position,
// selected alone, scrolled by one, and the expression at the top of the history.
void Calculated(CalculatorOnDesktop& calculator, int number) {
  HWND list = calculator.Item(IDC_RESULTS);
  HWND box = calculator.Item(IDC_EXPRESSION);
  std::string expression = std::to_string(number) + "*2";
  std::string line = expression + " = " + std::to_string(2 * number);
  LRESULT index = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(index), static_cast<LPARAM>(expression.size() + 3));
  SendMessage(list, LB_SETSEL, FALSE, -1);
  SendMessage(list, LB_SETSEL, TRUE, index);
  SendMessage(list, LB_SETTOPINDEX, static_cast<WPARAM>(SendMessage(list, LB_GETTOPINDEX, 0, 0) + 1), 0);
  SendMessage(box, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(expression.c_str()));
  SendMessage(box, CB_SETCURSEL, 0, 0);
  SendMessage(box, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
}

// The calculator window with a list of kListed lines, and with accessibility on, a screen reader
// that has read each of them once.
class ListedCalculator {
 public:
  explicit ListedCalculator(bool accessible) {
    if (accessible) {
      QElapsedTimer waited;
      waited.start();
      while (!QAccessible::isActive() && waited.elapsed() < 10'000) QCoreApplication::processEvents();
      if (!QAccessible::isActive()) return;
      m_bridge.emplace(m_calculator.Input().Windows(), m_calculator.Input());
      m_calculator.Input().SetAccessibility(&*m_bridge);
    }
    Refill();
    m_ready = true;
  }
  ~ListedCalculator() { m_calculator.Input().SetAccessibility(nullptr); }

  bool Ready() const { return m_ready; }
  CalculatorOnDesktop& Calculator() { return m_calculator; }

  void Refill() {
    SendMessage(m_calculator.Item(IDC_RESULTS), LB_RESETCONTENT, 0, 0);
    SendMessage(m_calculator.Item(IDC_EXPRESSION), CB_RESETCONTENT, 0, 0);
    for (int number = 0; number < kListed; ++number) Calculated(m_calculator, number);
    m_calculator.Frame();
    if (!m_bridge) return;
    QAccessibleInterface* list = m_bridge->InterfaceFor(m_calculator.Item(IDC_RESULTS));
    for (int index = 0; index < list->childCount(); ++index) list->child(index)->text(QAccessible::Name);
  }

 private:
  CalculatorOnDesktop m_calculator;
  std::optional<desktop::AccessibilityBridge> m_bridge;
  bool m_ready = false;
};

void CalculateWithAccessibility(benchmark::State& state) {
  ListedCalculator listed(state.range(0) != 0);
  if (!listed.Ready()) {
    state.SkipWithError("no accessibility bus: run on scripts/virtual-desktop.sh");
    return;
  }
  int number = kListed;
  for (auto _ : state) {
    Calculated(listed.Calculator(), number++);
    listed.Calculator().Frame();
  }
}
BENCHMARK(CalculateWithAccessibility)->ArgName("accessibility")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void DropWithAccessibility(benchmark::State& state) {
  ListedCalculator listed(state.range(0) != 0);
  if (!listed.Ready()) {
    state.SkipWithError("no accessibility bus: run on scripts/virtual-desktop.sh");
    return;
  }
  CalculatorOnDesktop& calculator = listed.Calculator();
  for (auto _ : state) {
    for (int line = 1; line <= kDropped; ++line) {
      Calculated(calculator, kListed + line);
      if (line % kLinesPerFrame == 0) calculator.Input().ShowWork();
    }
    calculator.Frame();
    state.PauseTiming();
    listed.Refill();
    state.ResumeTiming();
  }
}
BENCHMARK(DropWithAccessibility)->ArgName("accessibility")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
