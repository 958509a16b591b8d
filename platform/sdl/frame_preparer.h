// Every frame is decoded by one worker thread, the only owner of the sheets'
// decoders. Frames the game names ahead (PreparePicture) are decoded while
// the player reads, so that a frame low in a large sheet (whose rows above
// must all be decoded first: PNG rows are compressed as one stream) does not
// cost the frame that first shows it tens of milliseconds. A draw that needs
// a frame not yet decoded puts it at the head of the queue and waits for it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/mapped_file.h"
#include "platform/sdl/pixel_buffer.h"
#include "platform/sdl/png_rows.h"

namespace platform::sdl {

// A frame's rectangle in its sheet: left, top, width, height.
struct FrameRect {
    int x, y, w, h;
};

// A sheet's file and the decoder that walks down it: only the worker decodes,
// so neither is locked.
struct SheetSource {
    MappedFile file;
    // Where the last decode stopped; none before the first and after the end.
    std::unique_ptr<PngRows> decoder;
    int width = 0, height = 0;
};

// Bytes of pixels that jobs hold, from the moment a job is made until its
// pixels are handed out, or both the game and the worker have let go of it.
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
    enum class State { New, Queued, Running, Ready, Failed, Withdrawn };
    // The fields below only with the preparer's lock held, except `pixels`,
    // which the worker fills without it while the job is Running.
    State state = State::New;
    // rect.w * 4 bytes a row, taken when the job is made, on the game's
    // thread (empty without memory).
    PixelBuffer pixels;
    std::string problem;  // when Failed: why, in a few words
    // The pixels to the game; they no longer count as prepared.
    void HandOut(PixelBuffer* to);

private:
    bool counted_ = true;  // in PreparedBytes
};

// A build without threads (the browser's) has no worker: each frame is
// decoded by the draw that first needs it, on the game's own thread, and no
// frame is decoded ahead.
#ifndef KELM_DECODE_AHEAD
#define KELM_DECODE_AHEAD 1
#endif
constexpr bool kDecodeAhead = KELM_DECODE_AHEAD;

class FramePreparer {
public:
    FramePreparer() = default;
    FramePreparer(const FramePreparer&) = delete;
    FramePreparer& operator=(const FramePreparer&) = delete;
    ~FramePreparer() { Stop(); }

    // At the back of the queue. Starts the worker on first use.
    void Queue(const std::shared_ptr<Preparation>& job);

    enum class Outcome { Pending, Ready, Failed };
    // Without waiting: Ready with the pixels (the job is then done with),
    // Failed when the data is damaged or there was no memory for the frame,
    // else Pending.
    Outcome Poll(Preparation& job, PixelBuffer* pixels);
    // For a draw that needs the frame now: the job goes to the head of the
    // queue (queued first, when it was not), and the worker stops a pass
    // down another sheet between rows to take it. Waits for it; true with
    // the pixels, false with `problem` set.
    bool Take(const std::shared_ptr<Preparation>& job, PixelBuffer* pixels, std::string* problem);
    // The picture is released: the job leaves the queue. One the worker is
    // on is finished and then dropped.
    void Withdraw(Preparation& job);

    // Returns once every job queued so far has left the worker.
    void WaitUntilIdle();

    // Ends the worker: jobs not finished are dropped. Queue starts it again.
    void Stop();

    // For tests that stop the worker at a chosen row: called by the worker
    // before each row it decodes, with the sheet of its pass. Set it before
    // the first job.
    std::function<void(const SheetSource&)> beforeRow;
    // A draw waits for a job outside the worker's pass: the pass stops at
    // its next row.
    bool DrawWaiting() const { return drawWaiting_; }

private:
    void StartWorker();
    void Run();
    void RunPass(std::unique_lock<std::mutex>& guard);

    std::mutex lock_;
    std::condition_variable wake_;      // the worker: a job, or stop
    std::condition_variable finished_;  // the game: a job settled
    std::deque<std::shared_ptr<Preparation>> queue_;
    std::atomic<bool> stopping_{false};
    // A draw waits for a job that is not in the worker's pass.
    std::atomic<bool> drawWaiting_{false};
    bool busy_ = false;  // a pass is running
    std::thread worker_;
};

}  // namespace platform::sdl
