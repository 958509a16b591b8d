/*
 * Shares a list of jobs among threads through one counter; a failed job is remembered but does not
 * stop the others.
 */
#include <atomic>
#include <thread>

#include "tools/resgen/pictures.h"

namespace resgen {

bool RunJobs(const Jobs& jobs, int threads) {
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++)
            if (!jobs[i]()) ok = false;
    };
    std::vector<std::thread> pool;
    // The calling thread works too, so two threads means one started here.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    return ok;
}

}  // namespace resgen
