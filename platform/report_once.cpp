#include "platform/report_once.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace platform {
namespace {

std::mutex gLock;
// Topic, a NUL, then the key: no topic's keys can run into another's, and a
// topic's keys sit together for ForgetSaid.
std::set<std::string, std::less<>> gSaid;

std::string Entry(std::string_view topic, std::string_view key) {
    std::string entry;
    entry.reserve(topic.size() + 1 + key.size());
    entry.append(topic).push_back('\0');
    entry.append(key);
    return entry;
}

}  // namespace

bool SayOnce(std::string_view topic, std::string_view key, const char* format, ...) {
    std::lock_guard<std::mutex> hold(gLock);
    if (!gSaid.insert(Entry(topic, key)).second) return false;
    std::va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    return true;
}

void ForgetSaid(std::string_view topic) {
    std::lock_guard<std::mutex> hold(gLock);
    const std::string first = Entry(topic, {});
    auto end = gSaid.lower_bound(first);
    while (end != gSaid.end() && end->compare(0, first.size(), first) == 0) ++end;
    gSaid.erase(gSaid.lower_bound(first), end);
}

void ForgetAllSaid() {
    std::lock_guard<std::mutex> hold(gLock);
    gSaid.clear();
}

}  // namespace platform
