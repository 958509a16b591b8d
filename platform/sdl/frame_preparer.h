// Frames decoded ahead of their first draw, by one worker thread, so that a
// frame low in a large sheet (whose rows above must all be decoded first:
// PNG rows are compressed as one stream) does not cost the frame that first
// shows it tens of milliseconds. The drawing thread always has the last
// word: a draw takes a frame the worker has finished, waits for one it is
// decoding, and withdraws one still queued to decode it itself.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sdl/pixel_buffer.h"
#include "platform/sdl/sheet_source.h"

namespace platform::sdl {

// Bytes of pixels that every preparation alive may hold, from the moment it
// is asked for until both the game and the worker have let go of it: a
// withdrawn frame the worker is still decoding counts until it stops.
size_t PreparedBytes();

struct Preparation {
    Preparation(std::shared_ptr<SheetSource> sheet, FrameRect frame);
    Preparation(const Preparation&) = delete;
    Preparation& operator=(const Preparation&) = delete;
    ~Preparation();
    size_t Bytes() const { return static_cast<size_t>(rect.w) * 4 * rect.h; }
    // Holds the sheet's file and decoder for as long as the worker may read
    // them, even after the game has released every picture of the sheet.
    const std::shared_ptr<SheetSource> source;
    const FrameRect rect;
    // Set with the preparer's lock held; the worker also reads it between
    // rows without the lock.
    std::atomic<bool> withdrawn{false};
    enum class State { Queued, Running, Ready, Failed, Withdrawn };
    // Only with the preparer's lock held.
    State state = State::Queued;
    // rect.w * 4 bytes a row, taken when the job is made (empty without
    // memory). The worker's while the job is Running (it fills them without
    // the lock), the game's otherwise.
    PixelBuffer pixels;
};

class FramePreparer {
public:
    FramePreparer() = default;
    FramePreparer(const FramePreparer&) = delete;
    FramePreparer& operator=(const FramePreparer&) = delete;
    ~FramePreparer() { Stop(); }

    // Starts the worker on first use.
    void Queue(const std::shared_ptr<Preparation>& job);

    enum class Outcome { Pending, Ready, Failed };
    // Without waiting: the pixels when the worker has finished (the job is
    // then done with), Failed when it could not (the draw decodes the frame
    // itself and says what is wrong), else Pending.
    Outcome Poll(Preparation& job, PixelBuffer* pixels);
    // For a draw that needs the frame now: waits while the worker decodes
    // it; a job not yet started is withdrawn. True with the pixels; false
    // when the caller must decode the frame itself.
    bool Take(Preparation& job, PixelBuffer* pixels);
    // The picture is released (or its texture made otherwise): the worker
    // drops the job, or stops it at its next row.
    void Withdraw(Preparation& job);

    // Around a draw's own decode of a sheet: the worker gives way between
    // rows and does not start on that sheet meanwhile.
    void DrawDecodeStarts(SheetSource& source);
    void DrawDecodeEnds(SheetSource& source);

    // Returns once every job queued so far has left the worker.
    void WaitUntilIdle();

    // Ends the worker: jobs not finished are dropped. Queue starts it again.
    void Stop();

private:
    void Run();

    std::mutex lock_;
    std::condition_variable wake_;      // the worker: a job, a sheet free again, or stop
    std::condition_variable finished_;  // a draw: its job left the worker
    std::deque<std::shared_ptr<Preparation>> queue_;
    std::atomic<bool> stopping_{false};
    bool busy_ = false;  // a job is out of the queue and not yet settled
    std::thread worker_;
};

}  // namespace platform::sdl
