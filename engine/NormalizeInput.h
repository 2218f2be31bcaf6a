#pragma once

// Removes every space and tab from WorkText; records code 15 where white space would split
// what could be one number.
void NormalizeInput();
