#pragma once
// The two backends behind platform/backend.h (private to the platform layer).
#include "platform/backend.h"

TBackend& SdlBackend();
TBackend& HeadlessBackend();
