#include "platform/framework/CCmdTarget.h"

namespace {
constexpr AfxMessageMapEntry kNoEntries[] = {{0, 0, 0, 0, nullptr}};
constexpr AfxMessageMap kMessageMap{nullptr, kNoEntries};
}  // namespace

const AfxMessageMap* CCmdTarget::GetThisMessageMap() { return &kMessageMap; }

const AfxMessageMap* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

BOOL CCmdTarget::OnCmdMsg(UINT id, UINT code, CommandUse use) {
  for (const AfxMessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
    for (const AfxMessageMapEntry* entry = map->entries; entry->handler; ++entry) {
      if (entry->message != WM_COMMAND || entry->code != code || id < entry->firstId || id > entry->lastId) continue;
      if (use == CommandUse::Execute) entry->handler(*this, id, 0);
      return TRUE;
    }
  }
  return FALSE;
}

const AfxMessageMapEntry* CCmdTarget::FindMessageEntry(UINT message) const {
  for (const AfxMessageMap* map = GetMessageMap(); map; map = map->base ? map->base() : nullptr) {
    for (const AfxMessageMapEntry* entry = map->entries; entry->handler; ++entry) {
      if (entry->message == message && message != WM_COMMAND) return entry;
    }
  }
  return nullptr;
}
