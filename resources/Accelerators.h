#pragma once

#include "platform/resources/AcceleratorTable.h"

// The program's accelerator tables: the calculator window's keys (202).
namespace resources {

// nullptr when there is no such table.
const AcceleratorTable* FindAcceleratorTable(unsigned id);

}  // namespace resources
