#pragma once

#include <functional>
#include <string>

#include "platform/base/Handles.h"

namespace platform {

// What a front end has to tell the user outside any of the program's windows (a paste that was
// cut short, say) arrives as an input event and is shown by the shower that the framework installs
// at start-up, in a message box; without a shower it goes unsaid. It stays installed across
// WindowSystem::Reset.
using NoticeShower = std::function<void(HWND owner, const std::string& text)>;
void SetNoticeShower(NoticeShower shower);
void ShowNotice(HWND owner, const std::string& text);

}  // namespace platform
