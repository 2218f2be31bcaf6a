/*
 * Turns decoded input into short strings, so that tests compare events as text and a failure can
 * be read directly. Describe visits the variant with an EventDescriber, which has an overload for
 * each kind of event. A platform event held inside a decoded input is visited a second time by the
 * same describer, so both Describe functions give it the same text. The exact spelling is part of
 * the expected values in the test tables.
 */
#pragma once

#include <cstdio>
#include <string>
#include <variant>

#include "frontends/terminal/input/DecodedInput.h"
#include "platform/base/VirtualKeys.h"

// Input events written short, so that a table row can say what a byte sequence must give:
// "+Ctrl +C#3 -C -Ctrl" is Ctrl pressed, C pressed typing character 3, C and Ctrl released.
namespace test {

// Letters and digits have key codes equal to their ASCII capitals, so they name themselves;
// function keys are counted from VK_F1, so VK_F1 + 4 gives "F5". A key outside the list still gets
// a distinct name from its number and so shows in a failed comparison.
inline std::string KeyName(UINT key) {
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
  if (key >= VK_F1 && key < VK_F1 + 12) return "F" + std::to_string(key - VK_F1 + 1);
  switch (key) {
    case VK_SHIFT: return "Shift";
    case VK_CONTROL: return "Ctrl";
    case VK_MENU: return "Alt";
    case VK_ESCAPE: return "Esc";
    case VK_RETURN: return "Enter";
    case VK_TAB: return "Tab";
    case VK_BACK: return "Back";
    case VK_SPACE: return "Space";
    case VK_LEFT: return "Left";
    case VK_RIGHT: return "Right";
    case VK_UP: return "Up";
    case VK_DOWN: return "Down";
    case VK_HOME: return "Home";
    case VK_END: return "End";
    case VK_PRIOR: return "PgUp";
    case VK_NEXT: return "PgDn";
    case VK_DELETE: return "Del";
    case VK_PUNCTUATION: return "Punct";
    case VK_APPS: return "Menu";
    default: return "key" + std::to_string(key);
  }
}

inline std::string ByteText(char byte) {
  // Where char is signed, a byte such as 0xC3 is negative: it would be printed as ffffffc3 and not
  // as c3.
  auto value = static_cast<unsigned char>(byte);
  if (value >= 0x20 && value < 0x7F) return std::string(1, byte);
  char hex[8];
  std::snprintf(hex, sizeof hex, "\\x%02x", value);
  return hex;
}

inline std::string Point(POINT point) { return std::to_string(point.x) + "," + std::to_string(point.y); }
inline std::string Button(platform::MouseButton button) {
  return button == platform::MouseButton::Left ? "left" : "right";
}

struct EventDescriber {
  std::string operator()(const platform::KeyPress& press) const {
    std::string text = "+" + KeyName(press.virtualKey);
    auto character = static_cast<unsigned char>(press.character);
    // A printable character stands in quotes and any other but zero as a number: A typing a gives
    // "+A'a'", Enter typing 13 gives "+Enter#13". Zero means the key types nothing and adds
    // nothing, as in "+Up".
    if (character >= 0x20 && character < 0x7F) text += std::string("'") + press.character + "'";
    else if (character != 0) text += "#" + std::to_string(character);
    return text;
  }
  std::string operator()(const platform::KeyRelease& release) const { return "-" + KeyName(release.virtualKey); }
  std::string operator()(const platform::CharacterInput& input) const { return "'" + ByteText(input.character) + "'"; }
  std::string operator()(const platform::MousePress& press) const {
    return std::string(press.count == platform::ClickCount::Double ? "double " : "press ") + Button(press.button) +
           " " + Point(press.point);
  }
  std::string operator()(const platform::MouseRelease& release) const {
    return "release " + Button(release.button) + " " + Point(release.point);
  }
  std::string operator()(const platform::MouseMove& move) const { return "move " + Point(move.point); }
  std::string operator()(const platform::MouseWheel& wheel) const {
    // std::to_string writes a sign only for negative numbers, so the plus is added by hand: "wheel
    // +1" against "wheel -1".
    return "wheel " + std::string(wheel.notches > 0 ? "+" : "") + std::to_string(wheel.notches) + " " +
           Point(wheel.point);
  }
  std::string operator()(const platform::FrameCommand& command) const {
    return "frame " + std::to_string(command.command);
  }
  std::string operator()(const platform::FileDrop& drop) const {
    std::string text = "drop";
    for (const auto& path : drop.paths) text += " " + path;
    return text + " at " + Point(drop.point);
  }
  std::string operator()(const platform::TextPaste& paste) const {
    std::string text = "text ";
    // Control bytes inside a paste are spelled out, so an Escape appears as \x1b and cannot be
    // mistaken for missing text.
    for (char byte : paste.text) text += ByteText(byte);
    return text;
  }
  std::string operator()(const platform::FrontEndNotice& notice) const { return "notice " + notice.text; }
  std::string operator()(const platform::Wakeup&) const { return "wakeup"; }
  std::string operator()(const platform::InputEvent& event) const { return std::visit(*this, event); }
  std::string operator()(const terminal::PastedText& paste) const {
    std::string text = paste.cut ? "cut paste " : "paste ";
    for (char byte : paste.text) text += ByteText(byte);
    return text;
  }
  std::string operator()(const terminal::BackgroundColor& color) const {
    char hex[16];
    // Padding to six digits keeps leading zeros, so black reads "bg#000000".
    std::snprintf(hex, sizeof hex, "bg#%06x", static_cast<unsigned>(color.rgb));
    return hex;
  }
  std::string operator()(const terminal::QueriesAnswered&) const { return "answered"; }
};

inline std::string Describe(const terminal::DecodedInput& input) { return std::visit(EventDescriber{}, input); }
inline std::string Describe(const platform::InputEvent& event) { return std::visit(EventDescriber{}, event); }

}  // namespace test
