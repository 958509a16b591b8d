#include "platform/sdl/frame_preparer.h"

#include <utility>

namespace platform::sdl {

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

FramePreparer::Outcome FramePreparer::Poll(Preparation& job, std::vector<unsigned char>* pixels) {
    std::lock_guard<std::mutex> guard(lock_);
    if (job.state == Preparation::State::Ready) {
        *pixels = std::move(job.pixels);
        job.state = Preparation::State::Withdrawn;
        return Outcome::Ready;
    }
    return job.state == Preparation::State::Failed ? Outcome::Failed : Outcome::Pending;
}

bool FramePreparer::Take(Preparation& job, std::vector<unsigned char>* pixels) {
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
    job.state = Preparation::State::Withdrawn;
    job.withdrawn = true;
    job.pixels = {};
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
        std::shared_ptr<Preparation> job = queue_.front();
        SheetSource& source = *job->source;
        // A draw decoding this sheet goes first; meanwhile the job stays at
        // the head of the queue, where a draw may still withdraw it.
        wake_.wait(guard, [&] { return stopping_ || source.drawsWaiting == 0; });
        if (stopping_) return;
        if (queue_.empty() || queue_.front() != job) continue;
        queue_.pop_front();
        if (job->state != Preparation::State::Queued) {
            finished_.notify_all();
            continue;
        }
        job->state = Preparation::State::Running;
        busy_ = true;
        guard.unlock();

        std::vector<unsigned char> pixels;
        std::string problem;
        DecodeEnd end;
        {
            std::lock_guard<std::mutex> sheet(source.lock);
            end = DecodeFrame(source, job->rect, &pixels, &problem, [&] {
                return stopping_ || job->withdrawn || source.drawsWaiting > 0;
            });
        }

        guard.lock();
        busy_ = false;
        if (job->state == Preparation::State::Running) {
            if (end == DecodeEnd::GaveWay && !stopping_) {
                // Begun again once the draw is done; what it decoded is not lost,
                // the decoder stays where it got to.
                job->state = Preparation::State::Queued;
                queue_.push_front(job);
            } else if (end == DecodeEnd::Done) {
                job->state = Preparation::State::Ready;
                job->pixels = std::move(pixels);
            } else {
                job->state = Preparation::State::Failed;
            }
        }
        finished_.notify_all();
    }
}

}  // namespace platform::sdl
