// The stage: the background and up to two characters.
#pragma once

struct LineRecord;

void DrawStage(const LineRecord& line);
