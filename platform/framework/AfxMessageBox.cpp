#include "platform/framework/AfxMessageBox.h"

#include "platform/core/Messages.h"
#include "platform/framework/CString.h"
#include "platform/framework/CWinApp.h"

namespace {
AfxMessagePresenter& Presenter() {
  static AfxMessagePresenter presenter;
  return presenter;
}
}  // namespace

void AfxSetMessagePresenter(AfxMessagePresenter presenter) { Presenter() = std::move(presenter); }

int AfxMessageBox(LPCSTR text, UINT type) {
  const AfxMessagePresenter& presenter = Presenter();
  if (!presenter) return IDOK;
  CWinApp* app = AfxGetApp();
  return presenter(text ? text : "", app ? app->m_pszAppName : "", type);
}

int AfxMessageBox(UINT idPrompt, UINT type) {
  CString text;
  text.LoadString(idPrompt);
  return AfxMessageBox(text, type);
}
