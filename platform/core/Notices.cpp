/*
 * Keeps one replaceable callback in a function-local static; ShowNotice does nothing while that
 * callback is empty.
 */
#include "platform/core/Notices.h"

#include <utility>

namespace platform {
namespace {

NoticeShower& Shower() {
  static NoticeShower shower;
  return shower;
}

}  // namespace

void SetNoticeShower(NoticeShower shower) { Shower() = std::move(shower); }

void ShowNotice(HWND owner, const std::string& text) {
  if (Shower()) Shower()(owner, text);
}

}  // namespace platform
