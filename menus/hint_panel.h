#pragma once
// The hint panel's controls ("scr_question" and its labels "qtext_1" to "qtext_5"): the hooks
// through which the level layer sets their texts and colours.
void InstallHintPanelHooks();
void RemoveHintPanelHooks();
