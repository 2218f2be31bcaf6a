#pragma once

#include <cstdint>
#include <span>

// The resource format, which the window system reads and a program's data is written in.
// Accelerator tables: keys that stand for commands.
namespace resources {

// Flags of an entry.
inline constexpr std::uint8_t FVIRTKEY = 0x01;  // the key is a virtual key, not a character
inline constexpr std::uint8_t FSHIFT = 0x04;
inline constexpr std::uint8_t FCONTROL = 0x08;
inline constexpr std::uint8_t FALT = 0x10;

struct AcceleratorEntry {
  std::uint8_t flags;
  std::uint16_t key;
  std::uint16_t command;
};

struct AcceleratorTable {
  std::span<const AcceleratorEntry> entries;
};

}  // namespace resources
