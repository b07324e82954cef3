#pragma once
// Files handed to the desktop: link files opened on close, from the logo and from the exit
// screen, and the publisher's launcher started when the main form goes away.
#include <string>

class TForm;
// Opens "play.url" from the working folder when it exists.
void OpenPlayLink(TForm* owner);
// Opens path (a game file name) when it names an existing regular file. Only a file inside the
// working folder is opened, under its real name, and never a desktop entry (".desktop", which
// the desktop's opener would run). A refused file, or a link file (".url") that cannot be read,
// opens nothing and is logged: only while *refusalLogged is false when it is given (it is then
// set).
void OpenLinkFile(TForm* owner, const std::string& path, bool* refusalLogged = nullptr);
// Starts "fscommand\vrelk.exe" when it exists.
void StartLauncher();

// The system sound library of the original unit is never used by the game: nothing is loaded.
void InitOggUnit();
void FinalizeOggUnit();
