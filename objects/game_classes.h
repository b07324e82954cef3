#pragma once
// The game classes other object families share: the hero and the terrain he walks on.
#include "objects/actor.h"
