// Random play: random little stories, with indices in and out of range, and
// a random mouse, for a few hundred thousand frames. Built with the
// sanitizers this is where a read outside a table would show; in any build
// the scene's own state must stay within its ranges after every frame.
//
// KELM_SOAK_FRAMES and KELM_SOAK_SEED override the length and the seed.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "game/game_state.h"
#include "save/save_slots.h"
#include "scene/scene_changer.h"
#include "story/line_table.h"
#include "tests/game/game_fixture.h"

namespace {

long EnvOr(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v ? std::strtol(v, nullptr, 10) : fallback;
}

class Dice {
public:
    explicit Dice(uint32_t seed) : rng_(seed) {}
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(int percent) { return Between(1, 100) <= percent; }
    // Mostly a value of its table (or -1), sometimes anything a typo makes.
    int Index(int size) {
        static const int kWild[] = {-2, -7, -1000, 65535, 70000, INT_MIN, INT_MAX, 12, 16, 100};
        if (Chance(85)) return Between(-1, size - 1);
        return kWild[Between(0, 9)];
    }
    int Line(int lines) {
        if (Chance(5)) return 65535;
        if (Chance(3)) return Index(0);
        return Between(0, lines + 2);
    }
    std::string Text() {
        std::string s(static_cast<size_t>(Between(0, Chance(10) ? 160 : 24)), 'a');
        for (char& c : s) {
            // Any byte but the separators, the end marker and NUL.
            do c = static_cast<char>(Between(1, 254)); while (c == ',' || c == '\n');
        }
        return s;
    }

private:
    std::mt19937 rng_;
};

StoryFiles RandomStory(Dice& d) {
    StoryFiles s;
    const int lines = d.Between(1, 40);
    for (int i = 0; i < lines; ++i) {
        LineFields l;
        l.rowCount = d.Between(-1, 5);
        for (std::string& row : l.rows) row = d.Text();
        l.stageShown = d.Between(0, 1);
        l.leftCharacter = d.Index(11);
        l.rightCharacter = d.Index(11);
        l.leftExpression = d.Index(27);
        l.rightExpression = d.Index(27);
        l.speakerSide = d.Between(-1, 4);
        l.background = d.Index(4);
        l.gainItem = d.Index(12);
        l.choice = d.Chance(30) ? d.Index(8) : -1;
        l.branch = d.Chance(30) ? d.Index(8) : -1;
        l.flagSet = d.Chance(40) ? d.Index(8) : -1;
        l.bgm = d.Index(8);
        l.nextLine = d.Chance(50) ? -1 : d.Line(lines);
        l.soundEffect = d.Index(2);
        s.lines.push_back(l);
    }
    for (int i = 0; i < 6; ++i) {
        std::vector<int> c = {d.Between(-1, 5), d.Between(-1, 14)};
        for (int k = 0; k < 12; ++k) c.push_back(d.Line(lines));
        s.choices.push_back(c);
        const int kind = d.Between(-1, 3);
        s.branches.push_back({kind, d.Index(16), d.Index(16), d.Index(12), d.Between(0, 2),
                              d.Between(0, 2), d.Between(0, 2), d.Line(lines), d.Line(lines)});
        s.flagSets.push_back({d.Index(16), d.Between(-3, 3)});
    }
    return s;
}

// Where the clicks matter most: the message area, the bar, the options, the
// grids, the panels' rows and arrows; and anywhere at all, off-screen too.
Mouse RandomMouse(Dice& d, const Mouse& last) {
    static const int kSpots[][4] = {
        {32, 608, 320, 448}, {320, 536, 448, 472}, {48, 592, 338, 420}, {80, 560, 8, 312},
        {64, 512, 64, 288},  {544, 576, 64, 288},  {-50, 700, -50, 530},
    };
    Mouse m;
    if (d.Chance(70)) {
        m.x = last.x, m.y = last.y;
    } else {
        const int* spot = kSpots[d.Between(0, 6)];
        m.x = d.Between(spot[0], spot[1]);
        m.y = d.Between(spot[2], spot[3]);
    }
    m.left = last.left ? d.Chance(40) : d.Chance(25);
    m.right = d.Chance(2);
    m.wheel = d.Chance(2) ? d.Between(-2, 2) : 0;
    return m;
}

std::string StateInRange() {
    if (GameMode < 0 || GameMode >= GameModeCount) return "GameMode " + std::to_string(GameMode);
    if (CurrentLine < 0 || CurrentLine >= LineTableSize) return "CurrentLine " + std::to_string(CurrentLine);
    if (TypingRow < -1 || TypingRow > 2) return "TypingRow " + std::to_string(TypingRow);
    if (TypedBytes < 0 || TypedBytes > 126 || TypedBytes % 2) return "TypedBytes " + std::to_string(TypedBytes);
    if (CurrentBgm < -1 || CurrentBgm > 7) return "CurrentBgm " + std::to_string(CurrentBgm);
    if (PanelScroll < 0 || PanelScroll > 5) return "PanelScroll " + std::to_string(PanelScroll);
    if (HoveredItem < -1 || HoveredItem > 11) return "HoveredItem " + std::to_string(HoveredItem);
    for (const char* row : TypedRows) {
        if (!std::memchr(row, 0, TextRowBytes)) return "a typed row without its terminator";
    }
    return "";
}

class SoakTest : public GameTest {
protected:
    // A new story, and a new start: a new game, a saved slot, or a request
    // that names no usable slot.
    void NewGame(Dice& d) {
        story = RandomStory(d);
        for (SaveSlot& s : SaveSlots) {
            if (d.Chance(20)) s = {d.Between(0, 2), d.Line(static_cast<int>(story.lines.size())), {}, {}, 0};
        }
        // Asked for after the end of a story, the game scene wins over the
        // title: the next frame finalises the old game and starts this one.
        Start(d.Chance(60) ? -1 : d.Between(-3, 10));
    }
};

TEST_F(SoakTest, RandomStoriesAndClicks) {
    const long frames = EnvOr("KELM_SOAK_FRAMES", 300000);
    const uint32_t seed = static_cast<uint32_t>(EnvOr("KELM_SOAK_SEED", 20261213));
    Dice d(seed);
    testing::internal::CaptureStderr();  // the guards have a lot to say here
    NewGame(d);
    Mouse mouse;
    int games = 1, ended = 0;
    std::string broken;
    long f = 0;
    for (; f < frames && broken.empty(); ++f) {
        mouse = RandomMouse(d, mouse);
        Frame(mouse);  // its Draw reads the tables too
        broken = StateInRange();
        if (!broken.empty()) broken += " after frame " + std::to_string(f);
        // The scene manager switches at the start of the next frame.
        if (Requested() != SceneId::None) {
            ended += 1;
            NewGame(d);
            games += 1;
        } else if (f % 4000 == 3999) {
            NewGame(d);
            games += 1;
        }
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(broken, "") << "seed " << seed;
    EXPECT_GT(ended, 0) << "no story reached its end in " << games << " games";
    EXPECT_EQ(f, frames);
    RecordProperty("frames", static_cast<int>(f));
    RecordProperty("games", games);
    RecordProperty("stderrBytes", static_cast<int>(err.size()));
}

}  // namespace
