#pragma once

#include "platform/base/Messages.h"

class CCmdTarget;

// One row of a message map: a window message, or WM_COMMAND with a notification code and a range
// of command ids. The handler unpacks the message's parameters for the member function.
struct AfxMessageMapEntry {
  UINT message;
  UINT code;
  UINT firstId;
  UINT lastId;
  LRESULT (*handler)(CCmdTarget& target, WPARAM wParam, LPARAM lParam);
};

// A class's rows, then its base class's.
struct AfxMessageMap {
  const AfxMessageMap* (*base)();
  const AfxMessageMapEntry* entries;
};

// The code of a command that comes from a menu, an accelerator or a button click.
inline constexpr UINT CN_COMMAND = 0;

enum class CommandUse { Execute, Probe };

// What can handle commands through a message map.
class CCmdTarget {
 public:
  virtual ~CCmdTarget() = default;

  // Runs the handler of the command, or with Probe only says whether there is one.
  virtual BOOL OnCmdMsg(UINT id, UINT code, CommandUse use = CommandUse::Execute);

 protected:
  static const AfxMessageMap* GetThisMessageMap();
  virtual const AfxMessageMap* GetMessageMap() const;
  // The row for a window message other than WM_COMMAND, or nullptr.
  const AfxMessageMapEntry* FindMessageEntry(UINT message) const;
};
