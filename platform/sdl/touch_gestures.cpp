/*
 * Finger events drive one state, gesture_, and their results add up in clicks_ and notches_ until
 * a Take call empties them. Down, Move and, through Move, Up run Tick first, so an overdue long
 * press registers before the event can change the gesture. Time passing without events counts only
 * when Tick is called.
 */
#include "platform/sdl/touch_gestures.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/platform.h"

namespace platform::sdl {

void TouchGestures::Down(std::int64_t finger, Point p, std::uint32_t ms) {
    Tick(ms);
    // A repeated landing of the same finger must not count as a second one.
    if (std::find(down_.begin(), down_.end(), finger) != down_.end()) return;
    down_.push_back(finger);
    if (down_.size() > 1) {
        gesture_ = Gesture::Over;
        return;
    }
    gesture_ = Gesture::Pressing;
    finger_ = finger;
    start_ = position_ = p;
    startMs_ = ms;
    notchesGiven_ = 0;
}

void TouchGestures::Move(std::int64_t finger, Point p, std::uint32_t ms) {
    Tick(ms);
    if (gesture_ == Gesture::None || finger != finger_) return;
    position_ = p;
    if (gesture_ == Gesture::Pressing &&
        (std::abs(p.x - start_.x) > kStillPixels || std::abs(p.y - start_.y) > kStillPixels))
        gesture_ = Gesture::Swiping;
    if (gesture_ == Gesture::Swiping) {
        // Counted from where the finger landed, so a swipe that turns back
        // turns the wheel back, and its notches never drift.
        const int notches = (start_.y - p.y) / kPixelsPerNotch;
        // Only the change is added: 90 pixels up gives 2, and sliding back to 50 adds -1.
        notches_ += notches - notchesGiven_;
        notchesGiven_ = notches;
    }
}

void TouchGestures::Up(std::int64_t finger, Point p, std::uint32_t ms) {
    auto it = std::find(down_.begin(), down_.end(), finger);
    if (it == down_.end()) return;
    // The lift may itself complete a swipe or long press, which then rules out the left click
    // below.
    Move(finger, p, ms);
    down_.erase(it);
    if (finger == finger_ && gesture_ == Gesture::Pressing) clicks_ |= MouseLeft;
    gesture_ = down_.empty() ? Gesture::None : Gesture::Over;
}

void TouchGestures::Tick(std::uint32_t ms) {
    // Unsigned subtraction survives the wrap: from 0xFFFFFF00 to 0x100 is 512 ms.
    if (gesture_ != Gesture::Pressing || ms - startMs_ < kLongPressMs) return;
    clicks_ |= MouseRight;
    gesture_ = Gesture::Over;
    longPressed_ = true;
    longPressAt_ = position_;
    longPressMs_ = ms;
}

int TouchGestures::TakeClicks() { return std::exchange(clicks_, 0); }

int TouchGestures::TakeNotches() { return std::exchange(notches_, 0); }

bool TouchGestures::LastLongPress(Point* where, std::uint32_t* ms) const {
    if (!longPressed_) return false;
    *where = longPressAt_;
    *ms = longPressMs_;
    return true;
}

}  // namespace platform::sdl
