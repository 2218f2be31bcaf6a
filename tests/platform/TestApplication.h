#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CWinApp.h"
#include "tests/platform/HeadlessDesktop.h"

namespace test {

// An application object for one test, which records the messages shown to the user and takes
// ID_HELP when asked to.
class TestApplication : public CWinApp {
 public:
  struct Shown {
    std::string text;
    std::string caption;
    UINT type;
    friend bool operator==(const Shown&, const Shown&) = default;
  };

  TestApplication() : CWinApp("Reckoner") {
    AfxSetMessagePresenter([this](LPCSTR text, LPCSTR caption, UINT type) {
      shown.push_back({text, caption, type});
      return IDOK;
    });
  }
  ~TestApplication() override { AfxSetMessagePresenter(nullptr); }

  BOOL ProcessMessageFilter(int code, LPMSG message) override {
    return filter ? filter(code, message) : CWinApp::ProcessMessageFilter(code, message);
  }

  std::function<BOOL(int, LPMSG)> filter;
  std::vector<Shown> shown;
};

inline std::ostream& operator<<(std::ostream& out, const TestApplication::Shown& shown) {
  return out << "{" << shown.text << ", " << shown.caption << ", " << shown.type << "}";
}

// The same with a handler for ID_HELP.
class HelpfulApplication : public TestApplication {
 public:
  void OnHelp() { ++helpRequests; }
  int helpRequests = 0;

  DECLARE_MESSAGE_MAP()
};

}  // namespace test
