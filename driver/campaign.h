#pragma once
// Driver values and commands of the whole-game runs.
// `StatesVisited`: the gs* names of every screen state seen at a frame or 100 ms timer since
// start-up, in the order of the state table, joined by ",".
// `route MAXTICKS`: from the running level, holds Right and jumps whenever the hero has not
// gone forward for a few ticks (answering a lost life's prompt with Space), until the level is
// complete; fails at a game over, when the program ends, or after MAXTICKS 20 ms ticks.
// `RouteTicks`, `RouteLivesLost`: the last route's ticks and lives lost.

void RegisterCampaignDriver();
void UnregisterCampaignDriver();
