#pragma once

#include <memory>
#include <vector>

#include "platform/framework/CFont.h"
#include "platform/framework/CRect.h"
#include "platform/gdi/DeviceContext.h"

class CWnd;

// A device context. The fonts that SelectObject hands back belong to the context object.
class CDC {
 public:
  CDC() = default;
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  virtual ~CDC() = default;

  HDC GetSafeHdc() const { return m_hDC; }
  int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
  // The font that was selected before.
  CFont* SelectObject(CFont* font);
  CSize GetTextExtent(LPCSTR text, int count) const;
  void LPtoDP(LPPOINT points, int count = 1) const { ::LPtoDP(m_hDC, points, count); }
  void LPtoDP(LPSIZE size) const;
  BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }

  HDC m_hDC = nullptr;

 private:
  std::vector<std::unique_ptr<CFont>> m_returnedFonts;
};

// The context of WM_PAINT: BeginPaint when made, EndPaint when it goes.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* window);
  ~CPaintDC() override;

  PAINTSTRUCT m_ps;

 private:
  HWND m_hWnd;
};

// A context for drawing on a window's client area outside WM_PAINT.
class CClientDC : public CDC {
 public:
  explicit CClientDC(CWnd* window);
  ~CClientDC() override;

 private:
  HWND m_hWnd;
};
