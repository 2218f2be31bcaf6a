#pragma once

#include "platform/base/Types.h"

// Copies at most size - 1 characters of string `id` and a terminating zero; returns the number
// copied, 0 when the string table has no such string.
int LoadString(UINT id, LPSTR buffer, int size);
