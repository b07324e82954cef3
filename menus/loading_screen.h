#pragma once
// The start values of the two free-key sets (keys not yet bound).
#include "shell/form1.h"

// Character codes ' * + , - . / 0-9 ; = A-Z [ \ ] `.
TKeySet StartFreeCharKeys();
// Tab, Shift, Ctrl, Space, Page Up, Page Down, End, Home, the arrows, Insert, Delete.
TKeySet StartFreeSpecialKeys();
