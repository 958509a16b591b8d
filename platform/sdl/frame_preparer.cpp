#include "platform/sdl/frame_preparer.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace platform::sdl {
namespace {

std::atomic<size_t> gPreparedBytes{0};

// Why a decode stopped without all its pixels.
enum class DecodeEnd { Done, Damaged, Stopped };

struct FrameRequest {
    FrameRect rect;
    unsigned char* pixels;  // rect.w * 4 * rect.h bytes, filled a row at a time (B, G, R, A)
};

// A decoder already past row `top`, or whose rows were decoded only short of
// column `right`, starts again from the top of the sheet.
bool ReadyFor(SheetSource& source, int top, int right) {
    if (source.decoder != nullptr && (source.decoder->rowsDone() > top || source.decoder->wholeColumns() < right))
        source.decoder.reset();
    if (source.decoder != nullptr) return true;
    source.decoder = std::make_unique<PngRows>();
    return source.decoder->Begin(source.file.data(), source.file.size()) &&
           source.decoder->width() == source.width && source.decoder->height() == source.height;
}

DecodeEnd Damaged(SheetSource& source, std::string* problem) {
    *problem = source.decoder != nullptr ? source.decoder->problem() : "";
    if (problem->empty()) *problem = "damaged";
    source.decoder.reset();
    return DecodeEnd::Damaged;
}

// The pixels of several frames of one sheet in one pass down it. A decoder
// already past the highest frame's first row starts again from the top; one
// above it goes on from where it stopped. `frameDone(i)` is told as soon as
// frame i is whole. `stop` is asked between rows and ends the decode early
// (Stopped) when it says so; the decoder then stays where it got to, for the
// next pass. On Damaged, `problem` says why in a few words.
DecodeEnd DecodeFrames(SheetSource& source, const std::vector<FrameRequest>& frames, std::string* problem,
                       const std::function<bool()>& stop, const std::function<void(size_t)>& frameDone) {
    if (frames.empty()) return DecodeEnd::Done;
    int top = source.height, bottom = 0, right = 0;
    for (const FrameRequest& f : frames) {
        top = std::min(top, f.rect.y);
        bottom = std::max(bottom, f.rect.y + f.rect.h);
        right = std::max(right, f.rect.x + f.rect.w);
    }
    if (!ReadyFor(source, top, right)) return Damaged(source, problem);
    const size_t sheetStride = static_cast<size_t>(source.width) * 4;
    auto copyRow = [&](const FrameRequest& f, int y, const unsigned char* row) {
        const size_t frameStride = static_cast<size_t>(f.rect.w) * 4;
        std::memcpy(f.pixels + (y - f.rect.y) * frameStride, row + f.rect.x * 4, frameStride);
    };
    std::vector<unsigned char> row(sheetStride);
    if (source.decoder->interlaced()) {
        // Every pass of an interlaced picture touches every row: the whole
        // picture is needed at once, and the decoder is done with it.
        row.resize(sheetStride * source.height);
        const bool whole = source.decoder->DecodeAll(row.data());
        if (!whole) return Damaged(source, problem);
        source.decoder.reset();
        for (size_t i = 0; i < frames.size(); ++i) {
            const FrameRect& r = frames[i].rect;
            for (int y = r.y; y < r.y + r.h; ++y) copyRow(frames[i], y, row.data() + y * sheetStride);
            frameDone(i);
        }
        return DecodeEnd::Done;
    }
    while (source.decoder->rowsDone() < bottom) {
        if (stop()) return DecodeEnd::Stopped;
        const int y = source.decoder->rowsDone();
        // Rows are decoded only as far right as the frames reach, and kept
        // only from the leftmost frame that holds this row.
        int left = right;
        for (const FrameRequest& f : frames)
            if (y >= f.rect.y && y < f.rect.y + f.rect.h) left = std::min(left, f.rect.x);
        if (!source.decoder->NextRow(row.data(), left, right)) return Damaged(source, problem);
        for (size_t i = 0; i < frames.size(); ++i) {
            const FrameRect& r = frames[i].rect;
            if (y < r.y || y >= r.y + r.h) continue;
            copyRow(frames[i], y, row.data());
            if (y == r.y + r.h - 1) frameDone(i);
        }
    }
    if (source.decoder->rowsDone() == source.height) source.decoder.reset();
    // The file's pages come back from the page cache if they are read again.
    source.file.Evict();
    return DecodeEnd::Done;
}


bool Settled(const Preparation& job) {
    return job.state == Preparation::State::Ready || job.state == Preparation::State::Failed;
}

}  // namespace

size_t PreparedBytes() { return gPreparedBytes.load(); }

Preparation::Preparation(std::shared_ptr<SheetSource> sheet, FrameRect frame)
    : source(std::move(sheet)), rect(frame) {
    gPreparedBytes += Bytes();
    pixels.Allocate(Bytes());
}

Preparation::~Preparation() {
    if (counted_) gPreparedBytes -= Bytes();
}

void Preparation::HandOut(PixelBuffer* to) {
    *to = std::move(pixels);
    if (counted_) gPreparedBytes -= Bytes();
    counted_ = false;
}

void FramePreparer::StartWorker() {
    if (!kDecodeAhead || worker_.joinable()) return;
    stopping_ = false;
    worker_ = std::thread([this] { Run(); });
}

void FramePreparer::Queue(const std::shared_ptr<Preparation>& job) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        job->state = Preparation::State::Queued;
        queue_.push_back(job);
        StartWorker();
    }
    wake_.notify_one();
}

FramePreparer::Outcome FramePreparer::Poll(Preparation& job, PixelBuffer* pixels) {
    std::lock_guard<std::mutex> guard(lock_);
    if (job.state == Preparation::State::Ready) {
        job.HandOut(pixels);
        job.state = Preparation::State::Withdrawn;
        return Outcome::Ready;
    }
    return job.state == Preparation::State::Failed ? Outcome::Failed : Outcome::Pending;
}

bool FramePreparer::Take(const std::shared_ptr<Preparation>& job, PixelBuffer* pixels, std::string* problem) {
    std::unique_lock<std::mutex> guard(lock_);
    if (!Settled(*job)) {
        if (job->state != Preparation::State::Running) {
            // Out of the queue and back in at its head, with the worker told
            // to leave whatever pass it is on.
            queue_.erase(std::remove(queue_.begin(), queue_.end(), job), queue_.end());
            queue_.push_front(job);
            job->state = Preparation::State::Queued;
            drawWaiting_ = busy_;
            StartWorker();
            wake_.notify_one();
        }
        // Without a worker the draw's own thread makes the pass the job
        // heads.
        while (!kDecodeAhead && !Settled(*job)) RunPass(guard);
        finished_.wait(guard, [&] { return Settled(*job); });
    }
    const bool ready = job->state == Preparation::State::Ready;
    if (ready) job->HandOut(pixels);
    *problem = job->problem;
    job->state = Preparation::State::Withdrawn;
    return ready;
}

void FramePreparer::Withdraw(Preparation& job) {
    std::lock_guard<std::mutex> guard(lock_);
    if (job.state == Preparation::State::Queued) {
        queue_.erase(std::find_if(queue_.begin(), queue_.end(), [&](const auto& q) { return q.get() == &job; }));
        finished_.notify_all();
    }
    // A running job's pixels are the worker's until its pass ends; they go
    // with the job.
    if (job.state != Preparation::State::Running) job.pixels.Free();
    job.state = Preparation::State::Withdrawn;
}

void FramePreparer::WaitUntilIdle() {
    std::unique_lock<std::mutex> guard(lock_);
    finished_.wait(guard, [&] { return !worker_.joinable() || (queue_.empty() && !busy_); });
}

void FramePreparer::Stop() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
    std::lock_guard<std::mutex> guard(lock_);
    for (const auto& job : queue_) job->state = Preparation::State::Withdrawn;
    queue_.clear();
    finished_.notify_all();
}

void FramePreparer::Run() {
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
        wake_.wait(guard, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        RunPass(guard);
    }
}

// With the lock held, and left held; the decoding itself runs without it.
void FramePreparer::RunPass(std::unique_lock<std::mutex>& guard) {
    // Every frame asked of the first job's sheet is made in the same pass
    // down it: frames asked for out of order would otherwise each start
    // again from the top.
    SheetSource& source = *queue_.front()->source;
    std::vector<std::shared_ptr<Preparation>> jobs;
    for (auto it = queue_.begin(); it != queue_.end();) {
        if ((*it)->source.get() != &source) {
            ++it;
            continue;
        }
        (*it)->state = Preparation::State::Running;
        jobs.push_back(*it);
        it = queue_.erase(it);
    }
    busy_ = true;
    drawWaiting_ = false;
    guard.unlock();

    std::vector<FrameRequest> requests;
    std::vector<size_t> requested;  // the job of each request
    for (size_t i = 0; i < jobs.size(); ++i) {
        if (jobs[i]->pixels.data() == nullptr) continue;
        requests.push_back({jobs[i]->rect, jobs[i]->pixels.data()});
        requested.push_back(i);
    }
    std::string problem;
    const DecodeEnd end = DecodeFrames(
        source, requests, &problem,
        [&] {
            if (beforeRow) beforeRow(source);
            return stopping_ || drawWaiting_;
        },
        [&](size_t r) {
            std::lock_guard<std::mutex> settle(lock_);
            Preparation& job = *jobs[requested[r]];
            if (job.state != Preparation::State::Running) return;
            job.state = Preparation::State::Ready;
            finished_.notify_all();
        });

    guard.lock();
    // Jobs a draw's frame came before go back to the head of the queue,
    // behind it; the sheet's decoder stays where it got to.
    for (auto it = jobs.rbegin(); it != jobs.rend(); ++it) {
        Preparation& job = **it;
        if (job.state != Preparation::State::Running) continue;
        if (end == DecodeEnd::Stopped && stopping_) {
            job.state = Preparation::State::Withdrawn;
        } else if (end == DecodeEnd::Stopped) {
            job.state = Preparation::State::Queued;
            queue_.insert(queue_.empty() ? queue_.begin() : queue_.begin() + 1, *it);
        } else {
            // Damaged, or without memory for its pixels (no problem to say).
            job.state = Preparation::State::Failed;
            if (end == DecodeEnd::Damaged && job.pixels.data() != nullptr) job.problem = problem;
        }
    }
    // Let go before saying so: a withdrawn job's pixels go here.
    jobs.clear();
    busy_ = false;
    finished_.notify_all();
}

}  // namespace platform::sdl
