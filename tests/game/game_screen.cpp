#include "tests/game/game_screen.h"

#include "scene/mouse_input.h"
#include "scene/s_load.h"
#include "scene/shared_pictures.h"
#include "game/draw.h"
#include "game/game_state.h"
#include "game/guards.h"
#include "platform/platform.h"
#include "save/save_slots.h"
#include "story/catalogue.h"
#include "story/decision_tables.h"
#include "story/line_table.h"

namespace draw_test {

long FaceColour(int i) { return 0x20E020 + 0x300000 * i; }
// Red and green rise with the index while blue stays: item 2 is 0x1010A0 + 0x201000 = 0x3020A0.
long ItemColour(int i) { return 0x1010A0 + 0x100800 * i; }

// This is record 0 whatever CurrentLine says; a test that changes CurrentLine must not expect it
// to follow.
LineRecord& GameScreenTest::line() { return LineTable[0]; }

void GameScreenTest::SetUp() {
    ScreenTest::SetUp();
    // A fatal failure in the base SetUp only leaves that function, so it has to be asked for here.
    if (HasFatalFailure()) return;
    ASSERT_GT(MainFont, 0) << "the start-up loads the story font";

    LineTable[0].leftCharacter = LineTable[0].rightCharacter = -1;
    LineTable[0].choice = -1;
    // A plain line: nothing happens on entering it.
    for (int32_t LineRecord::*none : {&LineRecord::gainItem, &LineRecord::flagSet, &LineRecord::bgm,
                                      &LineRecord::soundEffect, &LineRecord::branch, &LineRecord::nextLine})
        LineTable[0].*none = -1;
    GameMode = ReadingMode;
    // Nothing is being typed, so Draw shows the line's whole rows unless a test changes this.
    TypingRow = FrameTypingRow = -1;

    BackgroundImages[0] = Picture("pic/bg.png", 640, 480, 0xFF000000u | kBackground);
    const auto sprite = [](int x, int) {
        return x < kSpriteOpaqueWidth ? 0xFF000000u | kSprite : kClear;
    };
    CharacterTable[kLeftCharacter].frames[0] = Picture("pic/left.png", 120, 200, sprite);
    CharacterTable[kRightCharacter].frames[0] = Picture("pic/right.png", 120, 200, sprite);
    std::strcpy(CharacterTable[kLeftCharacter].name, "Mo");
    for (int i = 0; i < 4; ++i)
        CharacterTable[i].face = Picture("pic/face" + std::to_string(i) + ".png", 96, 96,
                                         0xFF000000u | FaceColour(i));
    for (int i = 0; i < ItemCount; ++i)
        ItemTable[i].icon = Picture("pic/item" + std::to_string(i) + ".png", 96, 96,
                                    0xFF000000u | ItemColour(i));
    ItemNoneImage = Picture("pic/none.png", 96, 96,
                            [](int x, int) { return x < 48 ? kClear : 0xFF000000u | kNoneRight; });
    // Where the game scene loads them from too, for the tests that start it.
    MessageWindowImage = Picture("resource/img/system/message.png", 608, 148, 0xFF000000u | kWindow);
    NamePlateImage = Picture("resource/img/system/name2.png", 160, 44, 0xFF000000u | kPlate);
    const char* const buttons[ButtonImageCount] = {"item", "load", "save", "skip"};
    for (int k = 0; k < ButtonImageCount; ++k)
        ButtonImages[k] = Picture(std::string("resource/img/system/button_") + buttons[k] + ".png", 72, 24,
                                  0xFF000000u | (0x2040C0 + 0x400000 * k));
}

void GameScreenTest::StartStory(const std::string& lines) {
    WriteFile("resource/text/lines_test.dat", lines);
    for (const char* empty : {"choice", "branch", "flagset"}) WriteFile(std::string("resource/text/") + empty + "_test.dat", "");
    std::string items;
    for (int i = 0; i < ItemCount; ++i) items += "item,,\n";
    WriteFile("resource/text/items_test.dat", items);
    LoadRequestSlot = -1;
    game->scenes->ChangeScene(SceneId::Game);
}

// The expressions and the choice keep whatever an earlier step left in them.
void GameScreenTest::StageLine(int side) {
    LineRecord& l = line();
    l.stageShown = 1;
    l.background = 0;
    l.leftCharacter = kLeftCharacter;
    l.rightCharacter = kRightCharacter;
    l.speakerSide = side;
    l.speakerCharacter = kLeftCharacter;
}

void GameScreenTest::BackgroundOnly() {
    StageLine(0);
    line().leftCharacter = line().rightCharacter = -1;
}

// All three rows are filled whatever the count, replacing text set before; a test that wants other
// rows must set them afterwards.
void GameScreenTest::ChoiceLine(int kind, int count) {
    line().choice = 0;
    ChoiceTable[0].kind = kind;
    ChoiceTable[0].count = count;
    SetRow(0, "A");
    SetRow(1, "B");
    SetRow(2, "C");
}

void GameScreenTest::MouseAt(int x, int y) {
    InputState = {};
    InputState.MouseX = x;
    InputState.MouseY = y;
}

void GameScreenTest::Draw() const {
    // A test may draw several times, and what is left of the last picture would pass for new
    // drawing.
    platform::ClearScreen();
    DrawGameScreen();
}

int GameScreenTest::RowInk(int r) const {
    // Row 2 is measured in a strip 28 pixels high from y 342 + 64 = 406. Whatever differs from the
    // window's colour counts, a grey highlight box as well as letters.
    const int y = 342 + 32 * r;
    return Ink(48, y, 400, y + 28, kWindow);
}

}  // namespace draw_test
