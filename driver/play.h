#pragma once
// The headless driver's play values TileCount, CameraX and CameraY; registered at start-up,
// removed at shutdown.
void RegisterPlayDriverCommands();
void UnregisterPlayDriverCommands();
