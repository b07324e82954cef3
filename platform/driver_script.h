#pragma once
// The headless driver's script: one command a line, run against Application's main loop.
//   tick N M             N passes, each advancing the clock by M ms first
//   until NAME VALUE MAXTICKS M   passes as tick does until the value reads VALUE (words joined
//                        by single spaces), waiting 1 ms of wall time between passes so that
//                        loader threads can finish; fails after MAXTICKS passes
//   key down|up CODE     a virtual key (decimal, a letter or digit, or a name such as Left, F1)
//   type TEXT            UTF-8 characters as typed characters
//   mouse move X Y       mouse down|up left|right|middle X Y
//   activate 0|1         close
//   expect NAME VALUE    fails the run when the registered value differs
//   screenshot PATH.png  # comment
//   print NAME...        one NAME=VALUE line per value on out
// and the commands the program registered with RegisterDriverCommand (platform/driver_values.h).
#include <istream>
#include <string>
#include <ostream>

// Runs the lines in order and stops at the first that fails (a differing value, a bad line,
// a screenshot that cannot be saved, a registered command that fails): answers 0 when all
// ran, 1 otherwise. `print` writes to out, messages go to err.
int RunDriverScript(std::istream& in, std::ostream& out, std::ostream& err);
// The virtual key of a script key name; -1 when unknown.
int DriverKeyCode(const std::string& name);
