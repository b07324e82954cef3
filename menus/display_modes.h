#pragma once
// The display-mode list of the graphics options: each size once, largest first.
#include <vector>

#include "platform/device.h"
#include "shell/globals.h"

// The sizes as "WxH" entries, a size listed at several refresh rates kept once, then sorted
// by SortDisplayModes (shell/form1.h).
std::vector<TDisplayModeEntry> BuildDisplayModeList(const std::vector<TDisplayMode>& modes);
