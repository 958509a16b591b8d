#include "platform/sdl/frame_preparer.h"

#include <utility>

namespace platform::sdl {
namespace {

std::atomic<size_t> gPreparedBytes{0};

}  // namespace

size_t PreparedBytes() { return gPreparedBytes.load(); }

Preparation::Preparation(std::shared_ptr<SheetSource> sheet, FrameRect frame)
    : source(std::move(sheet)), rect(frame) {
    gPreparedBytes += Bytes();
    pixels.Allocate(Bytes());
}

Preparation::~Preparation() { gPreparedBytes -= Bytes(); }

void FramePreparer::Queue(const std::shared_ptr<Preparation>& job) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        queue_.push_back(job);
    }
    if (!worker_.joinable()) {
        stopping_ = false;
        worker_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

FramePreparer::Outcome FramePreparer::Poll(Preparation& job, PixelBuffer* pixels) {
    std::lock_guard<std::mutex> guard(lock_);
    if (job.state == Preparation::State::Ready) {
        *pixels = std::move(job.pixels);
        job.state = Preparation::State::Withdrawn;
        return Outcome::Ready;
    }
    return job.state == Preparation::State::Failed ? Outcome::Failed : Outcome::Pending;
}

bool FramePreparer::Take(Preparation& job, PixelBuffer* pixels) {
    std::unique_lock<std::mutex> guard(lock_);
    finished_.wait(guard, [&] { return job.state != Preparation::State::Running; });
    if (job.state == Preparation::State::Ready) {
        *pixels = std::move(job.pixels);
        job.state = Preparation::State::Withdrawn;
        return true;
    }
    job.state = Preparation::State::Withdrawn;
    job.withdrawn = true;
    return false;
}

void FramePreparer::Withdraw(Preparation& job) {
    std::lock_guard<std::mutex> guard(lock_);
    // A running job's pixels are the worker's until it stops; they go with
    // the job.
    if (job.state != Preparation::State::Running) job.pixels.Free();
    job.state = Preparation::State::Withdrawn;
    job.withdrawn = true;
}

void FramePreparer::DrawDecodeStarts(SheetSource& source) { ++source.drawsWaiting; }

void FramePreparer::DrawDecodeEnds(SheetSource& source) {
    {
        // Under the lock, so the worker cannot miss the change between its
        // test and its wait.
        std::lock_guard<std::mutex> guard(lock_);
        --source.drawsWaiting;
    }
    wake_.notify_one();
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
        const std::shared_ptr<Preparation> first = queue_.front();
        SheetSource& source = *first->source;
        // A draw decoding this sheet goes first; meanwhile the jobs stay in
        // the queue, where a draw may still withdraw them.
        wake_.wait(guard, [&] { return stopping_ || source.drawsWaiting == 0; });
        if (stopping_) return;
        if (queue_.empty() || queue_.front() != first) continue;

        // Every frame asked of this sheet is made in the same pass down it:
        // frames asked for out of order would otherwise each start again
        // from the top.
        std::vector<std::shared_ptr<Preparation>> jobs;
        for (auto it = queue_.begin(); it != queue_.end();) {
            if ((*it)->source.get() != &source) {
                ++it;
                continue;
            }
            if ((*it)->state == Preparation::State::Queued) {
                (*it)->state = Preparation::State::Running;
                jobs.push_back(*it);
            }
            it = queue_.erase(it);
        }
        if (jobs.empty()) {
            finished_.notify_all();
            continue;
        }
        busy_ = true;
        guard.unlock();

        std::vector<FrameRequest> requests;
        std::vector<size_t> requested;  // the job of each request
        std::vector<size_t> unallocated;
        for (size_t i = 0; i < jobs.size(); ++i) {
            if (jobs[i]->pixels.data() != nullptr) {
                requests.push_back({jobs[i]->rect, jobs[i]->pixels.data()});
                requested.push_back(i);
            } else {
                unallocated.push_back(i);
            }
        }
        const auto allWithdrawn = [&] {
            for (const auto& job : jobs)
                if (!job->withdrawn) return false;
            return true;
        };
        const auto frameDone = [&](size_t r) {
            std::lock_guard<std::mutex> settle(lock_);
            Preparation& job = *jobs[requested[r]];
            if (job.state != Preparation::State::Running) return;
            job.state = Preparation::State::Ready;
            finished_.notify_all();
        };
        std::string problem;
        DecodeEnd end;
        {
            std::lock_guard<std::mutex> sheet(source.lock);
            end = DecodeFrames(source, requests, &problem,
                               [&] { return stopping_ || source.drawsWaiting > 0 || allWithdrawn(); }, frameDone);
        }

        guard.lock();
        busy_ = false;
        // Without memory for its pixels a frame is left to its draw.
        for (size_t i : unallocated)
            if (jobs[i]->state == Preparation::State::Running) jobs[i]->state = Preparation::State::Failed;
        // Those not finished: begun again once the draw is done (the decoder
        // stays where it got to), or left to their draws to decode and
        // report when the data is damaged.
        for (auto it = jobs.rbegin(); it != jobs.rend(); ++it) {
            if ((*it)->state != Preparation::State::Running) continue;
            if (end == DecodeEnd::GaveWay && !stopping_) {
                (*it)->state = Preparation::State::Queued;
                queue_.push_front(*it);
            } else {
                (*it)->state = Preparation::State::Failed;
            }
        }
        finished_.notify_all();
    }
}

}  // namespace platform::sdl
