#pragma once
// A small scene drawn through the canvas: what the programs show until the game's start-up
// exists, and what the driver's whole-program tests check. It owns its form, device and
// frame timer and registers its values with the driver.
//
// Fixed picture (logical pixels): background kSceneBackground; an opaque red box at
// (20, 20)-(120, 120); a box with corner colours red, green, blue, white at (150, 20)-(250, 120);
// half-transparent white over the red box at (70, 70)-(120, 120); a yellow line from (20, 150)
// to (250, 150); the two 16 x 16 patterns of a two-pattern image at (300, 20) (a green and
// magenta checkerboard) and (340, 20) (solid cyan); a 6 x 6 white marker centred on the pointer.
#include "platform/types.h"

constexpr TColor32 kSceneBackground = MakeColor(16, 24, 64);

bool StartTestScene();
void StopTestScene();
