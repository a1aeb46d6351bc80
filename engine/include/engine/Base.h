// SPDX-License-Identifier: MIT
// Base module: reference counting, geometry, colours, transforms, the log, the clock and the
// random sources. Everything else in the engine builds on this header.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// ---------------------------------------------------------------------------------------------
// Intrusive reference counting
// ---------------------------------------------------------------------------------------------

// Every engine object derives from Ref. A new object starts with a count of 0; the first Ptr
// that takes it raises the count to 1, and the object deletes itself when the last Ptr goes.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refCount_; }
    void release() {
        if (--refCount_ <= 0) delete this;
    }
    int getReferenceCount() const { return refCount_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    int refCount_ = 0;
};

template <class T> class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* p) : p_(p) {
        if (p_) p_->retain();
    }
    Ptr(const Ptr& o) : p_(o.p_) {
        if (p_) p_->retain();
    }
    Ptr(Ptr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ptr(const Ptr<U>& o) : p_(o.get()) {
        if (p_) p_->retain();
    }
    ~Ptr() {
        if (p_) p_->release();
    }

    Ptr& operator=(Ptr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // Only a held Ptr lends its raw pointer: from a temporary (`Sprite* s = Sprite::create();`) the
    // object would be freed at the end of the statement, so that does not compile. A function that
    // keeps what it is given takes `const Ptr<T>&`.
    operator T*() const& { return p_; }
    operator T*() const&& = delete;
    void reset() { Ptr().swap(*this); }
    void swap(Ptr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

template <class T, class U> Ptr<T> ptrCast(const Ptr<U>& p) {
    return Ptr<T>(dynamic_cast<T*>(p.get()));
}

// A reference held across a call that may drop the last other one (a callback removing its own
// button). An object nobody holds yet (count 0) is left alone rather than freed at the end.
template <class T> Ptr<T> keepAlive(T* object) {
    return Ptr<T>(object && object->getReferenceCount() > 0 ? object : nullptr);
}

// Two-phase construction: `new T`, then `init(args...)`. Returns null when init fails (the
// half-built object is released). Classes write `static Ptr<X> create(...) { return
// engine::make<X>(...); }`.
template <class T, class... Args> Ptr<T> make(Args&&... args) {
    Ptr<T> p(new T());
    if (!p->init(std::forward<Args>(args)...)) return nullptr;
    return p;
}

// The boxed integer: the only payload a notification carries.
class Integer : public Ref {
public:
    static Ptr<Integer> create(int v) {
        Ptr<Integer> p(new Integer());
        p->value_ = v;
        return p;
    }
    int getValue() const { return value_; }

private:
    int value_ = 0;
};

// ---------------------------------------------------------------------------------------------
// Geometry
// ---------------------------------------------------------------------------------------------

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    float dot(Vec2 o) const { return x * o.x + y * o.y; }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    bool operator==(const Size&) const = default;
};

// Rectangle tests are inclusive on every edge: a point on a shared edge belongs to whichever
// rectangle the caller asks first.
struct Rect {
    Vec2 origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    bool operator==(const Rect&) const = default;
};

// ---------------------------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------------------------

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    bool operator==(const Color3B&) const = default;
};
struct Color4B {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Color4B&) const = default;
};
struct Color4F {
    float r = 0, g = 0, b = 0, a = 0;
};

inline constexpr Color3B kWhite{255, 255, 255};
inline constexpr Color3B kBlack{0, 0, 0};

// Source and destination factors as GL ES 2.0 enums (GL_ONE, GL_ONE_MINUS_SRC_ALPHA, ...).
struct BlendFunc {
    unsigned src = 1;      // GL_ONE
    unsigned dst = 0x0303; // GL_ONE_MINUS_SRC_ALPHA
    bool operator==(const BlendFunc&) const = default;
};
inline constexpr BlendFunc kBlendPremultiplied{1, 0x0303};

// ---------------------------------------------------------------------------------------------
// Affine transforms: x' = a*x + c*y + tx, y' = b*x + d*y + ty
// ---------------------------------------------------------------------------------------------

struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static AffineTransform identity() { return {}; }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Rect apply(const Rect& r) const; // axis-aligned box of the transformed rectangle
    // This, then parent: parent.apply(this.apply(x)) as one transform. Inline: every node drawn
    // makes one.
    AffineTransform concat(const AffineTransform& p) const {
        return {a * p.a + b * p.c, a * p.b + b * p.d,          c * p.a + d * p.c,
                c * p.b + d * p.d, tx * p.a + ty * p.c + p.tx, tx * p.b + ty * p.d + p.ty};
    }
    AffineTransform inverse() const;
};

// ---------------------------------------------------------------------------------------------
// Log
// ---------------------------------------------------------------------------------------------

// printf-style; one call is one line (a trailing newline is not needed). Lines go to stderr and
// to the sink, when one is set (tests capture the log through it).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// printf-style into a string of whatever length the result needs (picture names, settings
// keys, messages).
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);     // null restores stderr only
void setLogToStderr(bool enabled); // quiet tests and benchmarks

// Collects every line logged while it lives; restores the previous sink on destruction.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& text) const; // any line containing text
    int count(const std::string& text) const;     // lines containing text
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

// ---------------------------------------------------------------------------------------------
// Clock: the engine reads time only through this object
// ---------------------------------------------------------------------------------------------

class Clock {
public:
    virtual ~Clock() = default;
    virtual double monotonicSeconds() = 0; // for frame timing
    virtual int64_t timeOfDayMicros() = 0; // like gettimeofday: seconds*1e6 + microseconds
    int64_t timeOfDayMillis() {
        auto us = timeOfDayMicros();
        return (us / 1000000) * 1000 + (us % 1000000) / 1000;
    }
};

class RealClock : public Clock {
public:
    double monotonicSeconds() override;
    int64_t timeOfDayMicros() override;
};

// Time that moves only when told. The time of day starts at a realistic date (2024-03-01
// 09:00:00 UTC), so code comparing times of day behaves as on a device.
class VirtualClock : public Clock {
public:
    static constexpr int64_t kStartTimeOfDayMicros = 1709283600LL * 1000000LL;
    double monotonicSeconds() override { return seconds_; }
    int64_t timeOfDayMicros() override {
        return startMicros_ + static_cast<int64_t>(std::llround(seconds_ * 1e6));
    }
    void advance(double seconds) { seconds_ += seconds; }
    void setTimeOfDayMicros(int64_t us) {
        startMicros_ = us - static_cast<int64_t>(std::llround(seconds_ * 1e6));
    }

private:
    double seconds_ = 0;
    int64_t startMicros_ = kStartTimeOfDayMicros;
};

Clock& clock();              // the clock in force (a RealClock until one is set)
void setClock(Clock* clock); // not owned; null restores the real clock

// ---------------------------------------------------------------------------------------------
// Random numbers
// ---------------------------------------------------------------------------------------------

// The game's uniform random source: 32-bit unsigned values, reduced by modulo or mask at use.
uint32_t random32();
void seedRandom(uint32_t seed);

// The POSIX rand48 generator, our own implementation, bit for bit the C library's sequence.
class Rand48 {
public:
    explicit Rand48(long seed = 0) { srand48(seed); }
    void srand48(long seed);
    long lrand48();   // [0, 2^31)
    long mrand48();   // [-2^31, 2^31)
    double drand48(); // [0, 1)

private:
    uint64_t state_ = 0;
    void step();
};

} // namespace engine
