#pragma once
// Dialogs, clipboard, the shell opener, the program folder and the path resolver.
#include <string>
#include <vector>

enum class TMsgIcon { Error, Information };
// A modal message with one OK button (text is Windows-1251). On the headless backend the
// message is captured instead of shown.
void ShowMessageDlg(const std::string& text, TMsgIcon icon);
// A message's line breaks as the dialog shows them: CR and CR LF become LF (the message itself
// keeps its CR).
std::string DialogLines(const std::string& text);
// Headless: every message shown so far, in order.
std::vector<std::string>& CapturedDialogs();

std::string ClipboardText();  // Windows-1251
void SetClipboardText(const std::string& text);

// Opens a file or an http(s) link with xdg-open (argument vector, never a shell).
// A ".url" file is read for its URL= line and only http and https addresses are opened; a link
// file that cannot be read raises ReadUrlFile's error. Answers false when nothing was started.
bool ShellOpen(const std::string& target);
// The address of a link file's first URL= line. Raises EInOutError when the file cannot be
// opened or read, and EDataError when it is larger than 64 KiB, has no URL= line, or its
// address is not http or https or holds a control character.
std::string ReadUrlFile(const std::string& path);
// Headless / tests: the argument vectors that would have been started.
std::vector<std::vector<std::string>>& CapturedShellOpens();

// The folder the program lives in, with a trailing '/': the folder of /proc/self/exe, unless the
// environment variable VORPEL_PROGRAM_DIR or SetProgramFolder (tests) names another.
std::string ProgramFolder();
void SetProgramFolder(const std::string& folder);  // empty: back to the default
// A game file name ("Data\gfx.xqa", ".\data\level1.map", "Sounds/1.ogg") to the real path,
// resolving "\" and each component case-insensitively against the disk. Relative names resolve
// against the working folder. When a component does not exist the rest is kept as written.
std::string ResolvePath(const std::string& gameName);
bool FileExists(const std::string& gameName);
// The regular file a game name stands for, with every symbolic link followed, as a path
// relative to the working folder; empty when that file lies outside the working folder (a
// "..", an absolute name or a link leading out) or is no regular file.
std::string WorkingFolderFile(const std::string& gameName);
