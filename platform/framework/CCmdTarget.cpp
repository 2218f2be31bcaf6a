#include "platform/framework/CCmdTarget.h"

#include <array>
#include <cstdint>

namespace {

constexpr AfxMessageMapEntry kNoEntries[] = {{0, 0, 0, 0, nullptr}};
constexpr AfxMessageMap kMessageMap{nullptr, kNoEntries};

bool Matches(const AfxMessageMapEntry& entry, UINT message, UINT code, UINT id) {
  if (message != WM_COMMAND) return entry.message == message;
  return entry.message == WM_COMMAND && entry.code == code && id >= entry.firstId && id <= entry.lastId;
}

const AfxMessageMapEntry* Walk(const AfxMessageMap* map, UINT message, UINT code, UINT id) {
  for (; map; map = map->base ? map->base() : nullptr) {
    for (const AfxMessageMapEntry* entry = map->entries; entry->handler; ++entry) {
      if (Matches(*entry, message, code, id)) return entry;
    }
  }
  return nullptr;
}

// The latest walks through a class's maps and what they found. The maps never change, so a result
// stays true; keeping it spares each message the walk through the rows of every class the window's
// class derives from, which most messages are in none of.
struct Lookup {
  const AfxMessageMap* map = nullptr;
  UINT message = 0;
  UINT code = 0;
  UINT id = 0;
  const AfxMessageMapEntry* entry = nullptr;
};
std::array<Lookup, 1024> g_lookups;

const AfxMessageMapEntry* FindEntry(const AfxMessageMap* map, UINT message, UINT code, UINT id) {
  std::uint64_t key = reinterpret_cast<std::uintptr_t>(map) ^ (std::uint64_t{message} << 32) ^
                      (std::uint64_t{code} << 48) ^ (std::uint64_t{id} << 16);
  // The key's bits spread over the top ten, which pick the slot.
  std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 54);
  Lookup& lookup = g_lookups[slot];
  if (lookup.map != map || lookup.message != message || lookup.code != code || lookup.id != id)
    lookup = {map, message, code, id, Walk(map, message, code, id)};
  return lookup.entry;
}

}  // namespace

const AfxMessageMap* CCmdTarget::GetThisMessageMap() { return &kMessageMap; }

const AfxMessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::OnCmdMsg(UINT id, UINT code, CommandUse use) {
  const AfxMessageMapEntry* entry = FindEntry(GetMessageMap(), WM_COMMAND, code, id);
  if (!entry) return FALSE;
  if (use == CommandUse::Execute) entry->handler(*this, id, 0);
  return TRUE;
}

const AfxMessageMapEntry* CCmdTarget::FindMessageEntry(UINT message) const {
  return message == WM_COMMAND ? nullptr : FindEntry(GetMessageMap(), message, 0, 0);
}
