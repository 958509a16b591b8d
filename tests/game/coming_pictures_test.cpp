// The stage pictures of the lines a click or a choice may lead to are asked
// for ahead, two steps deep, and no others: a picture asked for is drawn
// without a decode of its own once the frames between have made it.
#include <string>
#include <vector>

#include "game/coming_pictures.h"
#include "game/game_state.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "story/catalogue.h"
#include "story/decision_tables.h"
#include "tests/game/game_screen.h"

namespace draw_test {
namespace {

class ComingPictures : public GameScreenTest {
protected:
    // Line `n` shows background `bg` (none when -1) and character
    // `character`'s first frame on the left, each a picture of its own; it
    // leads to `next`.
    void Stage(int n, int bg, int character, int next, int shown = 1) {
        LineRecord& l = LineTable[n];
        l = LineTable[0];
        l.stageShown = shown;
        l.background = bg;
        l.leftCharacter = character;
        l.leftExpression = 0;
        l.rightCharacter = -1;
        l.nextLine = next;
        l.choice = l.branch = -1;
        const std::string name = "pic/line" + std::to_string(n);
        if (bg >= 0) BackgroundImages[bg] = Picture(name + "_bg.png", 64, 48, 0xFF000000u | (0x101010u * n));
        CharacterTable[character].frames[0] = Picture(name + "_ch.png", 40, 60, 0xFF000000u | (0x080808u * n));
    }
    // Draws each picture and says whether its draw had to decode it.
    std::vector<bool> DecodedByDraw(const std::vector<int>& pictures) {
        std::vector<bool> decoded;
        for (int h : pictures) {
            const long before = platform::headless::FramesDecodedByDraws();
            platform::DrawPicture(0, 0, h, false);
            decoded.push_back(platform::headless::FramesDecodedByDraws() != before);
        }
        return decoded;
    }
};

// Line 0 leads to 1 and 2 by its branch's two ends; line 1 to 3, which leads
// to 4, three steps out. Line 2 offers a choice of 5 and 6; 6 hides its stage.
TEST_F(ComingPictures, TheNextTwoStepsOfEveryWayOnAreAskedFor) {
    Stage(1, 1, 6, 3);
    Stage(2, 2, 7, 9);
    Stage(3, 3, 8, 4);
    Stage(4, -1, 9, 9);
    Stage(5, -1, 10, 9);
    Stage(6, -1, 1, 9, 0);
    LineTable[0].nextLine = 1;
    LineTable[0].branch = 0;
    BranchTable[0] = BranchRecord{0, {0, 0, 0}, {0, 0, 0}, 1, 2};
    LineTable[2].choice = 0;
    ChoiceTable[0] = ChoiceRecord{0, 2, {5, 6}};
    // Each line's own pictures, kept before the next Stage reuses a slot.
    const std::vector<int> line1 = {BackgroundImages[1], CharacterTable[6].frames[0]};
    const std::vector<int> line2 = {BackgroundImages[2], CharacterTable[7].frames[0]};
    const std::vector<int> line3 = {BackgroundImages[3], CharacterTable[8].frames[0]};
    const std::vector<int> line4 = {CharacterTable[9].frames[0]};
    const std::vector<int> line5 = {CharacterTable[10].frames[0]};
    const std::vector<int> hidden = {CharacterTable[1].frames[0]};

    CurrentLine = 0;
    PrepareComingPictures();
    EXPECT_EQ(platform::headless::ComingPictureCount(), 7);
    platform::headless::DecodeComingPictures();
    EXPECT_EQ(platform::headless::ComingPictureCount(), 0);

    const struct {
        const char* what;
        const std::vector<int>& pictures;
        bool decodedByDraw;
    } cases[] = {
        {"the next line", line1, false},
        {"the branch's other end", line2, false},
        {"two steps on", line3, false},
        {"a choice's target, two steps on", line5, false},
        {"three steps on", line4, true},
        {"a line that hides its stage", hidden, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool decoded : DecodedByDraw(c.pictures)) EXPECT_EQ(decoded, c.decodedByDraw);
    }
}

TEST_F(ComingPictures, ALineOutOfTheStoryAsksForNothing) {
    Stage(1, 1, 6, 2);
    for (int32_t line : {-1, LineTableSize}) {
        CurrentLine = line;
        PrepareComingPictures();
        EXPECT_EQ(platform::headless::ComingPictureCount(), 0) << line;
    }
}

}  // namespace
}  // namespace draw_test
