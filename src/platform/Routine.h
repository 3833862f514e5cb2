#pragma once
#include <coroutine>
#include <cstddef>
#include <exception>
#include <new>
#include <utility>

// Under AddressSanitizer every frame is its own allocation, so a frame used after its end is caught.
#if defined(__SANITIZE_ADDRESS__)
#define SV_ROUTINE_FRAME_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SV_ROUTINE_FRAME_POOL 0
#endif
#endif
#ifndef SV_ROUTINE_FRAME_POOL
#define SV_ROUTINE_FRAME_POOL 1
#endif

namespace sv {

// Routine frames come from size classes kept for reuse: a routine started in combat (a hit's
// flash, a delayed stop of fire) allocates nothing once one of its size has run. The spare frames
// sit in fixed slots with nothing to destroy, so a frame ended late in the program's exit is
// still handed back safely; a frame that finds its slots full is freed.
class RoutineFrames {
public:
    static void* Take(std::size_t size) {
#if SV_ROUTINE_FRAME_POOL
        const std::size_t kind = Class(size);
        if (kind < kClasses) {
            Spares& spares = Pool()[kind];
            if (spares.count > 0) return spares.frames[--spares.count];
            return ::operator new((kind + 1) * kGranule);
        }
#endif
        return ::operator new(size);
    }

    static void Give(void* frame, std::size_t size) noexcept {
        (void)size;  // only the pooled build sorts frames by size
#if SV_ROUTINE_FRAME_POOL
        const std::size_t kind = Class(size);
        if (kind < kClasses) {
            Spares& spares = Pool()[kind];
            if (spares.count < kSparesPerClass) {
                spares.frames[spares.count++] = frame;
                return;
            }
        }
#endif
        ::operator delete(frame);
    }

    // Fills every kept size class to at least `perClass` spare frames, so routines first started
    // in play (a wave's turns, a hit's flash) find theirs ready. Made on the calling thread.
    static void Reserve(int perClass) {
#if SV_ROUTINE_FRAME_POOL
        if (perClass > kSparesPerClass) perClass = kSparesPerClass;
        for (std::size_t kind = 0; kind < kClasses; ++kind) {
            Spares& spares = Pool()[kind];
            while (spares.count < perClass) spares.frames[spares.count++] = ::operator new((kind + 1) * kGranule);
        }
#else
        (void)perClass;
#endif
    }

private:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are kept
    static constexpr int kSparesPerClass = 16;

    struct Spares {
        void* frames[kSparesPerClass];
        int count;
    };

    static std::size_t Class(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }
    static Spares* Pool() {
        static thread_local Spares pool[kClasses];
        return pool;
    }
};

// A routine is a coroutine run by the world once per frame: it waits a frame, some game
// seconds (which stand still at time scale 0) or some real seconds, then goes on.
class Routine {
public:
    enum class WaitKind { Frame, GameSeconds, RealSeconds };

    struct promise_type {
        WaitKind waitKind = WaitKind::Frame;
        double waitLeft = 0.0;

        static void* operator new(std::size_t size) { return RoutineFrames::Take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { RoutineFrames::Give(frame, size); }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Game logic does not signal failures by exceptions; one escaping a routine is a bug.
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }

    // Advances the routine's wait by this frame's times; resumes it when the wait is over.
    // Returns false once the routine has finished.
    bool Tick(double gameDelta, double realDelta, bool firstTick) {
        if (Done()) return false;
        promise_type& p = handle_.promise();
        if (!firstTick) {
            switch (p.waitKind) {
                case WaitKind::Frame: p.waitLeft = 0.0; break;
                case WaitKind::GameSeconds: p.waitLeft -= gameDelta; break;
                case WaitKind::RealSeconds: p.waitLeft -= realDelta; break;
            }
            if (p.waitLeft > 1e-9) return true;
        }
        handle_.resume();
        return !handle_.done();
    }

    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }

private:
    Handle handle_;
};

struct WaitAwaiter {
    Routine::WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitKind = kind;
        h.promise().waitLeft = seconds;
    }
    void await_resume() const noexcept {}
};

// co_await NextFrame(); co_await WaitSeconds(0.5f); co_await WaitRealSeconds(1.0f);
inline WaitAwaiter NextFrame() { return {Routine::WaitKind::Frame, 0.0}; }
inline WaitAwaiter WaitSeconds(double seconds) { return {Routine::WaitKind::GameSeconds, seconds}; }
inline WaitAwaiter WaitRealSeconds(double seconds) { return {Routine::WaitKind::RealSeconds, seconds}; }

}  // namespace sv
