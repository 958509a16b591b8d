// The pictures of the lines that may come next, decoded ahead, one between
// two frames, while the player reads the current one.
#pragma once

// Asks the platform to prepare the stage pictures of the lines reachable in
// a step or two from the current line: its successor, both ends of its
// branch, every target of its choice. Nothing is warned about: those lines
// may never be reached.
void PrepareComingPictures();
