// What a finger on a touch screen means to a game played with the mouse: a
// tap is a left click, a press held still for half a second is a right
// click, and a vertical swipe turns the wheel. Plain arithmetic on points in
// drawing-area pixels and times in milliseconds, so the tests can run it on a
// clock of their own.
//
// A tap clicks when the finger lifts, not when it lands: until then the press
// may still become a long press or a swipe, and a click at once would already
// have advanced the story under a finger that meant to open the backlog.
//
// Only one finger makes gestures. A second finger on the screen cancels what
// the first was doing (a pinch, a palm, a hand steadying the device), and
// nothing more happens until every finger has lifted.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::sdl {

class TouchGestures {
public:
    // About as long as the systems' own long press.
    static constexpr std::uint32_t kLongPressMs = 500;
    // How far a finger may wander and still be tapping or holding still:
    // fingers jitter, and the picture on a phone is small.
    static constexpr int kStillPixels = 16;
    // The swipe's length that turns the wheel one notch, a twelfth of the
    // picture's height, so that a thumb's swipe gives a few.
    static constexpr int kPixelsPerNotch = 40;

    struct Point {
        int x = 0, y = 0;
    };

    // The finger ids are the system's own; times only ever go forward, and
    // differences are taken so that the clock may wrap.
    void Down(std::int64_t finger, Point p, std::uint32_t ms);
    void Move(std::int64_t finger, Point p, std::uint32_t ms);
    void Up(std::int64_t finger, Point p, std::uint32_t ms);
    // A press held still long enough becomes a right click here, or in the
    // next event of that finger.
    void Tick(std::uint32_t ms);

    // The clicks made since the last take, as platform::MouseLeft|MouseRight.
    int TakeClicks();
    // Whole wheel notches since the last take; positive when the finger
    // moved up, as a wheel turned away from the player by a finger on it.
    int TakeNotches();

    bool Touching() const { return !down_.empty(); }
    // Where the finger that makes the gestures is, or last was.
    Point Position() const { return position_; }
    // The last long press: where and when it registered (for the sign that
    // shows it did); false when there has been none.
    bool LastLongPress(Point* where, std::uint32_t* ms) const;

private:
    enum class Gesture { None, Pressing, Swiping, Over };

    std::vector<std::int64_t> down_;
    Gesture gesture_ = Gesture::None;
    std::int64_t finger_ = 0;
    Point start_, position_;
    std::uint32_t startMs_ = 0;
    int notchesGiven_ = 0;
    int clicks_ = 0;
    int notches_ = 0;
    bool longPressed_ = false;
    Point longPressAt_;
    std::uint32_t longPressMs_ = 0;
};

}  // namespace platform::sdl
