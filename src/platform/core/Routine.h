#pragma once
// Timed routines as C++20 coroutines:
//
//   Routine carscript::StartingScenario() {
//       co_await wait(0.2f);      // seconds of game time
//       co_await nextFrame();     // the next frame
//       co_await waitUnscaled(1); // wall seconds, runs at time scale 0 too
//   }
//
// A routine runs synchronously up to its first wait when it is started; the
// scheduler resumes it in the routines phase of the frame in which its wait is
// over. Frames come from a pooled allocator, so bursts of routines started
// every few frames allocate nothing once warm.

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

namespace gr {

enum class WaitKind { None, Seconds, Unscaled, Frame };

struct WaitRequest {
    WaitKind kind = WaitKind::None;
    float seconds = 0.0f;
};

// Size-class pool for coroutine frames (single-threaded, never returns memory).
void* routineFrameAlloc(std::size_t size);
void routineFrameFree(void* p, std::size_t size);

class Routine {
public:
    struct promise_type {
        WaitRequest request;
        std::exception_ptr error;

        static void* operator new(std::size_t size) { return routineFrameAlloc(size); }
        static void operator delete(void* p, std::size_t size) { routineFrameFree(p, size); }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    // Hands the coroutine over to the scheduler.
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().request = request; }
    void await_resume() const noexcept {}
};

// Waits this many seconds of game (scaled) time; 0 or less waits one frame.
inline WaitAwaiter wait(float seconds) { return {{WaitKind::Seconds, seconds}}; }
// Waits this many wall seconds, whatever the time scale.
inline WaitAwaiter waitUnscaled(float seconds) { return {{WaitKind::Unscaled, seconds}}; }
// Waits for the next frame.
inline WaitAwaiter nextFrame() { return {{WaitKind::Frame, 0.0f}}; }

// A started routine, for stopping it; 0 is none.
struct RoutineId {
    unsigned value = 0;
    explicit operator bool() const { return value != 0; }
};

}  // namespace gr
