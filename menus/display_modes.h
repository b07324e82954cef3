#pragma once
// The display-mode list of the graphics options: each size once, largest first.
#include <vector>

#include "platform/device.h"
#include "shell/globals.h"

// Sorts "WxH" entries largest width first, then largest height; equal sizes keep their order.
void SortDisplayModes(std::vector<TDisplayModeEntry>& list);
// The sizes as "WxH" entries, a size listed at several refresh rates kept once, then sorted
// by SortDisplayModes.
std::vector<TDisplayModeEntry> BuildDisplayModeList(const std::vector<TDisplayMode>& modes);
