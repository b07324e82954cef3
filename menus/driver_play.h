#pragma once
// The headless driver's `play LEVEL [DIFFICULTY]` command and the play values TileCount,
// CameraX and CameraY; registered at start-up, removed at shutdown.
void RegisterPlayDriverCommands();
void UnregisterPlayDriverCommands();
