// A finger's gestures as the mouse the game reads: taps, long presses,
// swipes and a second finger, on a clock of the test's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "platform/sdl/touch_gestures.h"

namespace {

using platform::sdl::TouchGestures;
// TakeClicks results are compared with these values directly, and 0 in a step means no click was
// handed out.
constexpr int L = platform::MouseLeft;
constexpr int R = platform::MouseRight;

// One event, and what the gestures gave after it: the clicks and notches
// taken then.
struct Step {
    // For 't' only `ms` counts: Apply passes neither the finger nor the point to Tick, so the
    // tables fill those with zeros.
    char what;  // d(own), m(ove), u(p) of `finger`, or t(ick)
    int finger;
    int x, y;
    // A reading of the clock, not the time since the previous step. It is unsigned 32-bit, so a
    // press may straddle the wrap: from 0xFFFFFF00 to 0xF4 is 0x100 + 0xF4 = 500 ms.
    std::uint32_t ms;
    int clicks;
    // Positive when the finger has moved up the screen (y shrinking), negative when it has moved
    // down.
    int notches;
};

// A letter other than these four calls nothing, so a mistyped step would check the gestures as the
// step before left them.
void Apply(TouchGestures& g, const Step& s) {
    const TouchGestures::Point p{s.x, s.y};
    if (s.what == 'd') g.Down(s.finger, p, s.ms);
    if (s.what == 'm') g.Move(s.finger, p, s.ms);
    if (s.what == 'u') g.Up(s.finger, p, s.ms);
    if (s.what == 't') g.Tick(s.ms);
}

// The steps pin both limits from each side. A hold of 499 ms is still a tap and 500 ms is a right
// click. A move of 16 pixels on both axes at once is still a tap, while 17 on one axis ends it.
TEST(TouchGestures, TapsHoldsSwipesAndSecondFingersBecomeTheMouse) {
    const struct Case {
        const char* what;
        // Notches are the change in whole 40-pixel steps from the landing point, rounded towards
        // zero. Landing at y 100, a move to 190 is 90 down, so -2. Back at 130 it is 30 down, a
        // total of 0, so the step gives +2. At 60 it is 40 up, so +1.
        std::vector<Step> steps;
    } cases[] = {
        {"a tap clicks left when the finger lifts",
         {{'d', 0, 100, 100, 0, 0, 0}, {'t', 0, 0, 0, 80, 0, 0}, {'u', 0, 100, 100, 120, L, 0}}},
        {"a tap may wander a little",
         {{'d', 0, 100, 100, 0, 0, 0}, {'m', 0, 116, 84, 50, 0, 0}, {'u', 0, 116, 84, 100, L, 0}}},
        {"lifted just before the long press is still a tap",
         {{'d', 0, 100, 100, 0, 0, 0}, {'t', 0, 0, 0, 499, 0, 0}, {'u', 0, 100, 100, 499, L, 0}}},
        {"held still for half a second clicks right, once, while held",
         {{'d', 0, 100, 100, 0, 0, 0},
          {'t', 0, 0, 0, 499, 0, 0},
          {'t', 0, 0, 0, 500, R, 0},
          {'t', 0, 0, 0, 900, 0, 0},
          {'u', 0, 100, 100, 950, 0, 0}}},
        {"a long press first seen at the lift is a right click, not a tap",
         {{'d', 0, 100, 100, 0, 0, 0}, {'u', 0, 100, 100, 650, R, 0}}},
        {"a long press first seen at a small move still clicks right",
         {{'d', 0, 100, 100, 0, 0, 0}, {'m', 0, 104, 100, 700, R, 0}, {'u', 0, 104, 100, 800, 0, 0}}},
        {"a press that moves and stops is neither click",
         {{'d', 0, 100, 100, 0, 0, 0},
          {'m', 0, 100, 117, 100, 0, 0},
          {'t', 0, 0, 0, 900, 0, 0},
          {'u', 0, 100, 117, 950, 0, 0}}},
        {"a move after the long press changes nothing",
         {{'d', 0, 100, 100, 0, 0, 0},
          {'t', 0, 0, 0, 500, R, 0},
          {'m', 0, 100, 300, 600, 0, 0},
          {'u', 0, 100, 300, 700, 0, 0}}},
        {"a swipe up turns the wheel away, a notch per 40 pixels from where it landed",
         {{'d', 0, 300, 400, 0, 0, 0},
          {'m', 0, 300, 361, 20, 0, 0},
          {'m', 0, 300, 360, 30, 0, 1},
          {'m', 0, 300, 300, 60, 0, 1},
          {'m', 0, 300, 270, 90, 0, 1},
          {'u', 0, 300, 265, 120, 0, 0}}},
        {"a swipe down turns it towards the player, and one that turns back turns it back",
         {{'d', 0, 300, 100, 0, 0, 0},
          {'m', 0, 300, 190, 40, 0, -2},
          {'m', 0, 300, 130, 80, 0, 2},
          {'m', 0, 300, 60, 120, 0, 1},
          {'u', 0, 300, 60, 160, 0, 0}}},
        {"many notches in one event all count",
         {{'d', 0, 300, 400, 0, 0, 0}, {'m', 0, 300, 230, 10, 0, 4}, {'u', 0, 300, 230, 20, 0, 0}}},
        {"a sideways swipe turns nothing and clicks nothing",
         {{'d', 0, 100, 300, 0, 0, 0}, {'m', 0, 400, 330, 50, 0, 0}, {'u', 0, 400, 330, 100, 0, 0}}},
        {"two fingers tapping together click nothing",
         {{'d', 0, 100, 100, 0, 0, 0},
          {'d', 1, 200, 100, 30, 0, 0},
          {'u', 1, 200, 100, 100, 0, 0},
          {'u', 0, 100, 100, 120, 0, 0}}},
        {"two fingers held never make a long press",
         {{'d', 0, 100, 100, 0, 0, 0},
          {'d', 1, 200, 100, 300, 0, 0},
          {'t', 0, 0, 0, 900, 0, 0},
          {'u', 0, 100, 100, 950, 0, 0},
          {'t', 0, 0, 0, 2000, 0, 0},
          {'u', 1, 200, 100, 2100, 0, 0}}},
        {"a second finger stops a swipe",
         {{'d', 0, 300, 400, 0, 0, 0},
          {'m', 0, 300, 350, 20, 0, 1},
          {'d', 1, 100, 100, 30, 0, 0},
          {'m', 0, 300, 200, 40, 0, 0},
          {'u', 0, 300, 200, 50, 0, 0},
          {'u', 1, 100, 100, 60, 0, 0}}},
        {"a tap during a long press does nothing, and the next tap clicks again",
         {{'d', 0, 100, 100, 0, 0, 0},
          {'t', 0, 0, 0, 500, R, 0},
          {'d', 1, 300, 300, 600, 0, 0},
          {'u', 1, 300, 300, 650, 0, 0},
          {'u', 0, 100, 100, 700, 0, 0},
          {'d', 0, 300, 300, 800, 0, 0},
          {'u', 0, 300, 300, 850, L, 0}}},
        {"the second finger lifting last leaves no click behind",
         {{'d', 0, 100, 100, 0, 0, 0},
          {'d', 1, 200, 100, 30, 0, 0},
          {'u', 0, 100, 100, 60, 0, 0},
          {'u', 1, 200, 100, 90, 0, 0},
          {'t', 0, 0, 0, 2000, 0, 0}}},
        {"a finger lifted that never landed, or landing twice, changes nothing",
         {{'u', 5, 100, 100, 0, 0, 0},
          {'d', 0, 100, 100, 10, 0, 0},
          {'d', 0, 100, 100, 20, 0, 0},
          {'u', 0, 100, 100, 60, L, 0},
          {'u', 0, 100, 100, 70, 0, 0}}},
        {"the clock may wrap during a press",
         {{'d', 0, 100, 100, 0xFFFFFF00u, 0, 0}, {'t', 0, 0, 0, 0xF3u, 0, 0}, {'t', 0, 0, 0, 0xF4u, R, 0}, {'u', 0, 100, 100, 0x200u, 0, 0}}},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so no finger, click or notch left by one case reaches the next, and
        // each may start its clock anywhere.
        TouchGestures g;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            Apply(g, c.steps[i]);
            // Taking also empties what was gathered, so each expectation covers its own step
            // alone: after the right click at 500 ms, the tick at 900 must give 0. Both are taken
            // after each step for that reason.
            EXPECT_EQ(g.TakeClicks(), c.steps[i].clicks) << c.what << ", step " << i;
            EXPECT_EQ(g.TakeNotches(), c.steps[i].notches) << c.what << ", step " << i;
        }
        // Holds only because each case lifts all the fingers it lands; a new case must do so too.
        // It also shows that a finger landing twice needs just one lift.
        EXPECT_FALSE(g.Touching()) << c.what << ": every finger has lifted";
    }
}

TEST(TouchGestures, TheCursorIsTheGesturingFingerAndTheLongPressIsRemembered) {
    TouchGestures g;
    TouchGestures::Point at;
    std::uint32_t ms = 0;
    EXPECT_FALSE(g.LastLongPress(&at, &ms));
    // The ids are arbitrary, so the gestures may not count on fingers being numbered from 0.
    g.Down(7, {100, 120}, 1000);
    g.Down(8, {500, 20}, 1010);  // a second finger does not take the cursor
    g.Move(8, {510, 30}, 1020);
    EXPECT_EQ(g.Position().x, 100);
    // The first finger still moves the cursor after a second has landed, though the pair can no
    // longer click.
    g.Move(7, {104, 118}, 1030);
    g.Up(8, {510, 30}, 1040);
    g.Up(7, {104, 118}, 1050);
    EXPECT_EQ(g.Position().x, 104) << "the cursor stays where the finger lifted";
    EXPECT_EQ(g.Position().y, 118);

    // Both earlier fingers have lifted, so this one starts a new gesture and takes the cursor
    // under yet another id.
    g.Down(3, {50, 60}, 2000);
    // A shift of 2 and 1 pixels is small enough to keep the press alive, and it separates the
    // landing point from the point reported below.
    g.Move(3, {52, 61}, 2100);
    // The half second was over at 2500, but nothing looked until now, so 2600 is the time
    // remembered.
    g.Tick(2600);
    ASSERT_TRUE(g.LastLongPress(&at, &ms));
    EXPECT_EQ(at.x, 52);
    EXPECT_EQ(at.y, 61);
    EXPECT_EQ(ms, 2600u) << "when it was seen, so its sign shows for its whole time";
}

}  // namespace
