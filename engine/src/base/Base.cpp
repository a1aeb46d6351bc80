// SPDX-License-Identifier: MIT
// Transforms, the log, the clocks and the random sources.
#include "engine/Base.h"

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <random>
#include <sys/time.h>

namespace engine {

// ---------------------------------------------------------------------------------------------
// Affine transforms
// ---------------------------------------------------------------------------------------------

Rect AffineTransform::apply(const Rect& r) const {
    const Vec2 p[4] = {apply(Vec2(r.getMinX(), r.getMinY())), apply(Vec2(r.getMaxX(), r.getMinY())),
                       apply(Vec2(r.getMinX(), r.getMaxY())), apply(Vec2(r.getMaxX(), r.getMaxY()))};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return identity(); // a collapsed node: no meaningful inverse
    const float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

// ---------------------------------------------------------------------------------------------
// Log
// ---------------------------------------------------------------------------------------------

namespace {
LogSink g_logSink;
bool g_logToStderr = true;
} // namespace

namespace {

// A malformed format gives the format itself back, so that nothing is silently empty.
std::string formatList(const char* format, va_list args) {
    char small[512];
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(small, sizeof small, format, args);
    std::string text;
    if (n < 0) {
        text = format;
    } else if (static_cast<size_t>(n) < sizeof small) {
        text.assign(small, static_cast<size_t>(n));
    } else {
        text.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(text.data(), text.size(), format, copy);
        text.resize(static_cast<size_t>(n));
    }
    va_end(copy);
    return text;
}

} // namespace

std::string format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatList(format, args);
    va_end(args);
    return text;
}

// Work started at launch (the store's open, the title's pictures) logs from threads of its own: a
// line is written, and the sink changed, by one thread at a time. Recursive, as a sink may log.
static std::recursive_mutex& logMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatList(format, args);
    va_end(args);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    std::lock_guard<std::recursive_mutex> hold(logMutex());
    if (g_logToStderr) std::fprintf(stderr, "%s\n", line.c_str());
    if (g_logSink) {
        LogSink sink = g_logSink; // a sink may replace itself while it runs
        sink(line);
    }
}

void setLogSink(LogSink sink) {
    std::lock_guard<std::recursive_mutex> hold(logMutex());
    g_logSink = std::move(sink);
}
void setLogToStderr(bool enabled) {
    g_logToStderr = enabled;
}

LogCapture::LogCapture() {
    std::lock_guard<std::recursive_mutex> hold(logMutex());
    previous_ = g_logSink;
    g_logSink = [this, previous = previous_](const std::string& line) {
        lines_.push_back(line);
        if (previous) previous(line);
    };
}

LogCapture::~LogCapture() {
    std::lock_guard<std::recursive_mutex> hold(logMutex());
    g_logSink = previous_;
}

bool LogCapture::contains(const std::string& text) const {
    return count(text) > 0;
}

int LogCapture::count(const std::string& text) const {
    int n = 0;
    for (const std::string& line : lines_)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

// ---------------------------------------------------------------------------------------------
// Clock
// ---------------------------------------------------------------------------------------------

double RealClock::monotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

int64_t RealClock::timeOfDayMicros() {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    return static_cast<int64_t>(tv.tv_sec) * 1000000 + tv.tv_usec;
}

namespace {
RealClock g_realClock;
Clock* g_clock = &g_realClock;
} // namespace

Clock& clock() {
    return *g_clock;
}
void setClock(Clock* c) {
    g_clock = c ? c : &g_realClock;
}

// ---------------------------------------------------------------------------------------------
// Random numbers
// ---------------------------------------------------------------------------------------------

namespace {
std::mt19937& generator() {
    // Seeded from the time of day until someone seeds it (the --seed option, tests).
    static std::mt19937 g(
        static_cast<uint32_t>(RealClock().timeOfDayMicros() ^ (RealClock().timeOfDayMicros() >> 32)));
    return g;
}
} // namespace

uint32_t random32() {
    return static_cast<uint32_t>(generator()());
}
void seedRandom(uint32_t seed) {
    generator().seed(seed);
}

// X(n+1) = (a X(n) + c) mod 2^48 with the POSIX constants; srand48 puts the seed's low 32 bits
// in the high bits of X and 0x330E below them.
namespace {
constexpr uint64_t kRand48A = 0x5DEECE66DULL;
constexpr uint64_t kRand48C = 0xB;
constexpr uint64_t kRand48Mask = (1ULL << 48) - 1;
} // namespace

void Rand48::srand48(long seed) {
    state_ = ((static_cast<uint64_t>(seed) & 0xFFFFFFFFULL) << 16) | 0x330EULL;
}

void Rand48::step() {
    state_ = (kRand48A * state_ + kRand48C) & kRand48Mask;
}

long Rand48::lrand48() {
    step();
    return static_cast<long>(state_ >> 17);
}

long Rand48::mrand48() {
    step();
    return static_cast<long>(static_cast<int32_t>(static_cast<uint32_t>(state_ >> 16)));
}

double Rand48::drand48() {
    step();
    return std::ldexp(static_cast<double>(state_), -48);
}

} // namespace engine
