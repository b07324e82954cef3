#pragma once
// The object layer's factory: the level asks it for the game object of each map kind.
// Installed by GameStartup, removed by GameShutdown.
#include "levels/object_factory.h"

TLevelObjectFactory& GameObjectFactory();
