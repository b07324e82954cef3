#pragma once
// The class registry that creates a control of a named class, and the reader of the layout
// file (a binary tree of class names, property records and child lists).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/gui_control.h"

using TGuiControlFactory = std::function<TGuiControl*(TGuiControl* parent)>;

class TGuiRegistry {
 public:
  TGuiRegistry();
  // Index in the class table of the name (ASCII case ignored), or -1.
  int IndexOfClass(std::string_view name) const;
  // A new control of that class appended to the parent's children; none for an unknown name.
  TGuiControl* CreateControl(std::string_view name, TGuiControl* parent) const;
  int ClassCount() const { return static_cast<int>(Classes.size()); }
  const std::string& ClassName(int i) const { return Classes[static_cast<size_t>(i)].Name; }
  // Replaces the factory of a listed class (the concrete controls plug themselves in here).
  bool SetFactory(std::string_view name, TGuiControlFactory factory);

 private:
  struct TEntry {
    std::string Name;
    TGuiControlFactory Create;
  };
  std::vector<TEntry> Classes;
};

TGuiRegistry& GuiRegistry();

// Nesting deeper than this fails the load.
constexpr int kGuiMaxNesting = 32;
// The most controls one layout may create (the game's own layout has a few hundred).
constexpr int kGuiMaxControls = 20000;

// A layout is a few kilobytes; a file past this is no layout.
constexpr size_t kGuiMaxLayoutBytes = size_t{64} << 20;

// Reads the layout into root. Raises EInOutError when the file cannot be opened or read
// (nothing is created) and EGuiError at the first damaged field; the controls created before
// the damage stay, with the properties applied so far.
void LoadGuiFromFile(TGuiControl* root, const std::string& fileName);
void LoadGuiFromStream(TGuiControl* root, TGuiReader& stream);
void LoadGuiFromMemory(TGuiControl* root, std::string_view bytes, const std::string& sourceName);

// One child list under parent (the root when none); raises EGuiError on damaged data.
void LoadControls(TGuiControl* root, TGuiControl* parent, TGuiReader& stream, int depth = 0);
// One property list into the control; raises EGuiError on damaged data.
void ReadProperties(TGuiControl* control, TGuiReader& stream);
