#pragma once
// A fresh Form1 for tests below the screens, which have no game session: the headless backend,
// the program-wide variables at their start values and no dialog captured; the form is freed
// and Form1 cleared when the scope ends.
class TForm1;

class TFormScope {
 public:
  TFormScope();
  ~TFormScope();
  TFormScope(const TFormScope&) = delete;
  TFormScope& operator=(const TFormScope&) = delete;

  TForm1& Form() const { return *Owned; }

 private:
  TForm1* Owned = nullptr;
};
