#pragma once
// Pieces of the scene drawing that other screens and tests use on their own.
#include <cstdint>
#include <string>

class TForm1;

// The level-start title: "Уровень 1-1" ... "Уровень 3-9", "Босс" from level 30 (Windows-1251).
std::string LevelTitle(int32_t level);
// Alpha of the level-start prompt at a tick count: 55..255 and back over 4 s.
uint32_t LoadingPromptAlpha(uint32_t tick);
// One frame of the loading dot: a step each time the timer reaches 12, back to 0 after 7.
void AdvancePreloadDot(double& dot, double& timer, float frameTime);
// The form's device render event: the music kept playing, then the current state's scene; an
// error in a scene takes the fatal path.
void DeviceRender(TForm1& f);
