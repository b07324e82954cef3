#pragma once
// What the hint signs reach in the GUI: "scr_question" shown in front of the other forms.
void InstallSignHooks();
void RemoveSignHooks();
