// The game program.
#include "menus/program_entry.h"

int main() { return ProgramEntry(); }
