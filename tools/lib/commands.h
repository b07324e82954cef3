#pragma once
// The subcommands of the gamedata tool; each lives in its own file of tools/lib.
// args[0] is the subcommand's first argument (after "gamedata <command>").
// Each answers the process exit code; errors go to stderr.
#include <string>
#include <vector>

using TArgs = std::vector<std::string>;
int CmdArchive(const TArgs& args);  // gamedata_archive.cpp
int CmdImage(const TArgs& args);    // gamedata_archive.cpp
int CmdFont(const TArgs& args);     // gamedata_archive.cpp
int CmdPss(const TArgs& args);      // gamedata_pss.cpp
int CmdMap(const TArgs& args);      // gamedata_map.cpp
int CmdLayout(const TArgs& args);   // gamedata_layout.cpp
