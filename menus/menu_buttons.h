#pragma once
// The menu buttons of the GUI layout and their click handlers, bound by TGameMenu::BindControls.
#include <functional>
#include <string>
#include <vector>

class TGameMenu;
class TGuiComponent;

struct TMenuButton {
  std::string Name;
  std::function<void(TGameMenu&, TGuiComponent* sender)> Handler;
};

// Every button the layout must hold. A screen that is not built yet has a handler that does
// nothing; each screen's own code puts its handler in the table.
const std::vector<TMenuButton>& MenuButtons();
