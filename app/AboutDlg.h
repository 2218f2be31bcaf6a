#pragma once

#include "platform/framework/CBitmapButton.h"
#include "platform/framework/CDialog.h"
#include "resources/ResourceIds.h"

// The About box: the program's icon, name, version and copyright. Z, A, Z typed in a row while it
// is open reveals a picture where the icon is, until the box closes.
class CAboutDlg : public CDialog {
 public:
  CAboutDlg();
  ~CAboutDlg() override = default;

  // Follows the key sequence; never consumes a key.
  BOOL PreTranslateKey(MSG* message);

 protected:
  void DoDataExchange(CDataExchange* exchange) override;
  void PostNcDestroy() override;
  BOOL OnInitDialog() override;

  DECLARE_MESSAGE_MAP()

 private:
  // 0 nothing yet, 1 after Z, 2 after Z A, 3 complete.
  int m_nKeyState;
  CBitmapButton m_btnPicture;
};
