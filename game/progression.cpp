#include "game/progression.h"

#include <cstring>

#include "game/game_state.h"
#include "game/guards.h"
#include "game/screen_areas.h"
#include "platform/platform.h"
#include "scene/mouse_input.h"
#include "story/catalogue.h"
#include "story/decision_tables.h"
#include "story/line_table.h"

namespace {

// The typewriter never reveals more of a row than this; the rest of a longer
// row shows only once the whole text is shown.
constexpr int32_t kTypedBytesMax = 126;

const LineRecord& Current() { return LineTable[CurrentLine]; }

void GoTo(int32_t line) {
    PendingLine = line;
    BeginLine();
}

// The line after the current one when no branch decides: its explicit
// successor, or the next index.
int32_t Successor() {
    const int32_t next = Current().nextLine;
    if (next == -1) return CurrentLine + 1;
    return CheckedLineTarget(CurrentLine, StoryField::NextLine, next);
}

const BranchRecord* CurrentBranch() {
    const int32_t b = Current().branch;
    return StoryIndexOk(CurrentLine, StoryField::Branch, b, DecisionTableSize) ? &BranchTable[b]
                                                                               : nullptr;
}

struct ModeButton {
    const Rect* area;
    GameModeId mode;
};
constexpr ModeButton kModeButtons[] = {
    {&kItemButtonArea, ItemListMode},
    {&kLoadButtonArea, LoadPanelMode},
    {&kSaveButtonArea, SavePanelMode},
};

// The first that applies: a panel button, then the wheel, then the right
// button. Only the mode changes; the rest of the Reading frame still runs.
void ChooseMode(int32_t& newMode) {
    for (const ModeButton& b : kModeButtons) {
        if (LeftClickedIn(*b.area)) {
            newMode = b.mode;
            return;
        }
    }
    if (InputState.WheelDelta != 0) {
        newMode = BacklogMode;
    } else if (RightClicked()) {
        newMode = HiddenMode;
    }
}

// Every option is tested, even after one has fired: where options 0 and 1
// overlap the later one wins.
void AnswerTextChoice(const ChoiceRecord& c) {
    for (int k = 0; k < 3; ++k) {
        if (c.count > k && LeftClickedIn(kTextOptionAreas[k])) {
            GoTo(CheckedLineTarget(CurrentLine, StoryField::ChoiceTarget, c.targets[k]));
        }
    }
}

// A click on an item not held keeps the line but still begins it again: the
// next Update enters it anew and its entry effects run once more.
void AnswerGridChoice(const ChoiceRecord& c) {
    const int32_t cell = HitGridCell(c.count);
    if (cell == -1 || !LeftClicked()) return;
    if (c.kind == CharacterChoice || ItemTable[cell].owned == 1) {
        PendingLine = CheckedLineTarget(CurrentLine, StoryField::ChoiceTarget, c.targets[cell]);
    }
    BeginLine();
}

// A click while the text was still typing when the frame began shows it
// whole; a click after that leaves the line. Frames without a click drive
// the typewriter's cadence.
void ClickMessageArea() {
    if (!LeftClickedIn(kMessageArea)) {
        TypingTick += 1;
        return;
    }
    if (FrameTypingRow != -1) {
        TypingRow = -1;
        return;
    }
    GoTo(Current().branch == -1 ? Successor() : EvaluateBranch());
}

}  // namespace

const ChoiceRecord* CurrentChoice() {
    const int32_t c = Current().choice;
    return StoryIndexOk(CurrentLine, StoryField::Choice, c, DecisionTableSize) ? &ChoiceTable[c]
                                                                               : nullptr;
}

void StopBgm() {
    if (CurrentBgm >= 0 && CurrentBgm < BgmCount) platform::StopSound(BgmTable[CurrentBgm].handle);
    CurrentBgm = -1;
}

void EnterLine() {
    const LineRecord& line = Current();

    // Only a 0 becomes 1: any other value an item holds is left alone.
    const int32_t item = line.gainItem;
    if (StoryIndexOk(CurrentLine, StoryField::GainItem, item, ItemCount) &&
        ItemTable[item].owned == 0) {
        ItemTable[item].owned = 1;
    }

    if (StoryIndexOk(CurrentLine, StoryField::FlagSet, line.flagSet, DecisionTableSize)) {
        const FlagSetRecord& set = FlagSetTable[line.flagSet];
        if (StoryIndexOk(CurrentLine, StoryField::FlagIndex, set.flagIndex, StoryFlagCount)) {
            StoryFlags[set.flagIndex] = set.value;
        }
    }

    // The same track as the one playing plays on; -1 silences it.
    const int32_t bgm = line.bgm;
    const bool bgmValid = bgm == -1 || StoryIndexOk(CurrentLine, StoryField::Bgm, bgm, BgmCount);
    if (bgmValid && bgm != CurrentBgm) {
        StopBgm();
        if (bgm != -1) platform::PlaySound(BgmTable[bgm].handle, platform::PlayMode::Loop, true);
        CurrentBgm = bgm;
    }

    if (StoryIndexOk(CurrentLine, StoryField::SoundEffect, line.soundEffect, SoundEffectCount)) {
        platform::PlaySound(SoundEffects[line.soundEffect], platform::PlayMode::Once, true);
    }

    LineEntryPending = 0;
}

void TakeTypewriterStep() {
    const LineRecord& line = Current();
    if (CurrentChoice() != nullptr) TypingRow = -1;
    if ((TypingTick & 1) != 0 || TypingRow == -1 || FrameTypingRow == -1) return;

    // Row 0 is typed even on a line of no rows; finishing a row is a step of
    // its own. Two bytes a step: one double-byte character, or two
    // single-byte ones.
    const int32_t r = FrameTypingRow;
    const int32_t rowCount = CheckedRowCount(CurrentLine, line.rowCount);
    const char* row = line.rows[r];
    if (row[TypedBytes] != '\0' && TypedBytes < kTypedBytesMax && r <= rowCount) {
        TypedBytes += 2;
        const size_t n = strnlen(row, static_cast<size_t>(TypedBytes));
        std::memcpy(TypedRows[r], row, n);
        TypedRows[r][n] = '\0';
    } else {
        TypedBytes = 0;
        TypingRow = r + 1 < rowCount ? r + 1 : -1;
    }
}

void UpdateReading(int32_t& newMode) {
    ChooseMode(newMode);
    const ChoiceRecord* choice = CurrentChoice();
    if (choice != nullptr && choice->kind >= TextChoice) ChoiceCountOk(CurrentLine, choice->kind, choice->count);
    if (choice != nullptr && choice->kind == TextChoice) {
        AnswerTextChoice(*choice);
    } else if (choice != nullptr && choice->kind >= CharacterChoice) {
        AnswerGridChoice(*choice);
    } else {
        ClickMessageArea();
    }
}

void UpdateHidden(int32_t& newMode) {
    if (RightClicked()) newMode = ReadingMode;
}

int32_t EvaluateBranch() {
    const BranchRecord* b = CurrentBranch();
    if (b == nullptr) return Successor();
    if (b->kind != 0 && b->kind != 1) {
        return CheckedLineTarget(CurrentLine, StoryField::ThenLine, b->thenLine);
    }
    // Flag tests (kind 0) or item tests (kind 1); -1 switches a test off, and
    // an index outside its table makes the test fail.
    const int32_t size = b->kind == 0 ? StoryFlagCount : ItemCount;
    bool holds = true;
    for (int k = 0; k < 3; ++k) {
        const int32_t index = b->testIndex[k];
        if (index == -1) continue;
        if (!StoryIndexOk(CurrentLine, StoryField::BranchTest, index, size)) {
            holds = false;
            continue;
        }
        const int32_t value = b->kind == 0 ? StoryFlags[index] : ItemTable[index].owned;
        if (value != b->testValue[k]) holds = false;
    }
    return holds ? CheckedLineTarget(CurrentLine, StoryField::ThenLine, b->thenLine)
                 : CheckedLineTarget(CurrentLine, StoryField::ElseLine, b->elseLine);
}

int32_t HitGridCell(int32_t count) {
    if (count <= 0 || count > kGridMaxCells) return -1;
    for (int i = 0; i < count; ++i) {
        if (MouseIn(GridCell(count, i))) return i;
    }
    return -1;
}
