#pragma once
// The start values of the two free-key sets (keys not yet bound) live with the key names.
#include "gui/key_names.h"
