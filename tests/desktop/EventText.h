/*
 * Turns input events into short strings that table-driven tests compare with the text of a row.
 * One function picks the wording by the event's type at compile time; the other runs it over a
 * sequence and joins the words with single spaces, so an empty sequence gives an empty string.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

#include "platform/input/InputEvent.h"

// The model's input events as short words, so that a table row can say what it expects:
// "down:41/a", "up:11", "char:c3", "press:L(3,4)", "double:L(3,4)", "release:R(0,0)", "move(1,2)",
// "wheel:-1(5,5)".
inline QString EventText(const platform::InputEvent& event) {
  auto point = [](POINT p) { return QStringLiteral("(%1,%2)").arg(p.x).arg(p.y); };
  // Two-way choice: a button that isn't Left prints as R.
  auto button = [](platform::MouseButton b) { return b == platform::MouseButton::Left ? "L" : "R"; };
  auto hex = [](unsigned value) { return QString::number(value, 16); };
  return std::visit(
      [&](const auto& e) -> QString {
        using T = std::decay_t<decltype(e)>;
        // Each branch compiles only for its own event type, so it may read fields the other types
        // lack. Codes are hex without a prefix: 0x41 prints as 41.
        if constexpr (std::is_same_v<T, platform::KeyPress>) {
          QString text = "down:" + hex(e.virtualKey);
          // Printable ASCII is shown as itself, other non-zero characters as hex after "x", and
          // zero adds nothing.
          if (e.character >= 0x20 && e.character < 0x7F) return text + "/" + QChar(e.character);
          if (e.character != 0) return text + "/x" + hex(static_cast<unsigned char>(e.character));
          return text;
        } else if constexpr (std::is_same_v<T, platform::KeyRelease>) {
          return "up:" + hex(e.virtualKey);
        } else if constexpr (std::is_same_v<T, platform::CharacterInput>) {
          // The cast keeps a signed char from being sign-extended: byte 0xC3 prints as c3, not
          // ffffffc3.
          return "char:" + hex(static_cast<unsigned char>(e.character));
        } else if constexpr (std::is_same_v<T, platform::MousePress>) {
          return QString(e.count == platform::ClickCount::Double ? "double:" : "press:") + button(e.button) +
                 point(e.point);
        } else if constexpr (std::is_same_v<T, platform::MouseRelease>) {
          return QString("release:") + button(e.button) + point(e.point);
        } else if constexpr (std::is_same_v<T, platform::MouseMove>) {
          return "move" + point(e.point);
        } else if constexpr (std::is_same_v<T, platform::MouseWheel>) {
          return "wheel:" + QString::number(e.notches) + point(e.point);
        } else {
          return "other";
        }
      },
      event);
}

inline QString EventsText(const std::vector<platform::InputEvent>& events) {
  QStringList words;
  for (const auto& event : events) words << EventText(event);
  return words.join(' ');
}
