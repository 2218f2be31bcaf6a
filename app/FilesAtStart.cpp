/*
 * Puts one file drop ahead of another input source's events: each NextEvent call looks afresh for
 * a place to drop until one is found, while ReadyEvent only forwards and never makes the drop.
 */
#include "app/FilesAtStart.h"

#include <utility>

#include "app/ReckonerApp.h"
#include "platform/dialog/DialogManager.h"
#include "platform/shell/DropTarget.h"
#include "platform/view/WindowView.h"
#include "resources/ResourceIds.h"

namespace {

// The middle of the expression box, while it is there and a drop on it would be taken.
std::optional<POINT> ExpressionBoxDropPoint() {
  if (!theApp.m_hWndMainDlg) return std::nullopt;
  std::optional<platform::view::WindowView> box =
      platform::view::ReadWindow(GetDlgItem(theApp.m_hWndMainDlg, IDC_EXPRESSION));
  if (!box || !box->visible) return std::nullopt;
  POINT middle{(box->rect.left + box->rect.right) / 2, (box->rect.top + box->rect.bottom) / 2};
  // Asked at the very point the drop will carry, not for the box as a whole.
  if (!platform::AcceptsDrop(middle)) return std::nullopt;
  return middle;
}

}  // namespace

FilesAtStart::FilesAtStart(platform::InputSource& input, std::vector<std::string> files)
    : m_input(input), m_files(std::move(files)) {}

std::optional<platform::InputEvent> FilesAtStart::NextEvent() {
  if (!m_dropped && !m_input.EndRequested()) {
    if (std::optional<POINT> point = ExpressionBoxDropPoint()) {
      // The return below moves the file list away, so this flag must bar a second drop.
      m_dropped = true;
      return platform::FileDrop{std::move(m_files), *point, {}};
    }
  }
  return m_input.NextEvent();
}

std::optional<platform::InputEvent> FilesAtStart::ReadyEvent() { return m_input.ReadyEvent(); }
