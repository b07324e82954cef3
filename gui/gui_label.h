#pragma once
// A text on one line (left, right, centred or justified) or word-wrapped over several, optionally
// typed out one character at a time.
#include <string>
#include <vector>

#include "gui/gui_control.h"

class TGuiLabel : public TGuiControl {
 public:
  explicit TGuiLabel(TGuiControl* parent);

  std::vector<std::string> Words;  // the words of the shown part of the text
  std::string Text;
  bool WordWrap = false;
  uint8_t Alignment = 0;  // 0 left, 1 right, 2 centred, 3 justified; others draw no text
  int32_t TextAdjust = 0;
  double LineSpacing = 0.0;
  bool Progressive = false;  // typewriter display
  int32_t ShowDelay = 2;     // updates per revealed character
  int32_t TickCount = 0;
  int32_t RevealCount = 0;

  void SetText(const std::string& text);
  void SplitWords();
  // The word starting at or after the 1-based position p, which moves past it; false when none.
  bool NextWord(const std::string& source, size_t& p, std::string& word) const;

  TGuiVariant GetProperty(int32_t id) override;
  void SetProperty(int32_t id, const TGuiVariant& value) override;

 protected:
  void DescribeProperties() override;
  void DoUpdate() override;
  void DoDraw() override;

 private:
  void DrawSingleLine(TAsphyreFont& f, const TGuiFont& font, const TRect& r);
  void DrawWrapped(TAsphyreFont& f, const TGuiFont& font, const TRect& r);
};
