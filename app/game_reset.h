// The whole game back as the program starts it: the story's tables, the save
// slots in memory, the game scene's state and the scenes' own. The start-up
// calls it, and so does every test that starts the game again in the same
// process, so no game inherits what an earlier one left.
#pragma once

void ResetGame();
