#pragma once

// The window model reaching up into a program class: the walls test must refuse it.
#include "window/Dialog.h"
