#pragma once
// Delayed calls by method name and timed routines, run in the routines phase
// of the frame. Fixed-capacity tables reserved up front: starting, firing and
// finishing allocate nothing in steady state.

#include <cstdint>
#include <vector>

#include "platform/core/Name.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Routine.h"
#include "platform/core/Value.h"

namespace gr {

class Component;
class Engine;
struct MethodInfo;

class Scheduler {
public:
    static constexpr std::size_t kReservedCalls = 1024;     // pending delayed calls before the table grows
    static constexpr std::size_t kReservedRoutines = 1024;  // running routines before the table grows

    explicit Scheduler(Engine& engine);
    ~Scheduler();

    // Delayed calls
    void invoke(Component& target, const MethodInfo& method, float delay, float rate);
    void cancel(const Component& target);
    void cancel(const Component& target, Name method);
    bool isInvoking(const Component& target) const;
    bool isInvoking(const Component& target, Name method) const;

    // Routines: runs the routine up to its first wait, then schedules it.
    RoutineId start(Component& owner, Routine routine, Name name);
    void stop(RoutineId id);
    void stop(const Component& owner, Name name);
    void stopAll(const Component& owner);
    void stopAllOf(ObjectId object);
    bool isRunning(RoutineId id) const;
    std::size_t runningCount() const;
    std::size_t pendingCallCount() const;

    // The routines phase: due delayed calls, then due routines.
    void run();
    // Scene unload / engine shutdown.
    void clear();

private:
    struct Call {
        Component* target;
        const MethodInfo* method;
        double due;
        float rate;          // < 0: once
        std::uint64_t seq;   // insertion order breaks ties; also "added during this phase"
        bool cancelled;
    };
    struct Running {
        Routine::Handle handle;
        Component* owner;
        ObjectId object;
        Name name;
        unsigned id;
        WaitKind kind;
        double due;           // game or wall clock, by kind
        std::uint64_t frame;  // for frame waits: resume in a later frame than this
        bool cancelled;
    };

    void insertCall(const Call& c);
    void purgeCalls();
    // Resumes h (already placed at index i), then reschedules or retires it.
    void afterResume(std::size_t i);
    void schedule(Running& r);
    void purgeRoutines();

    Engine& engine_;
    std::vector<Call> calls_;        // sorted by (due, seq)
    std::vector<Running> routines_;
    std::uint64_t nextSeq_ = 1;
    unsigned nextRoutineId_ = 1;
    bool inCalls_ = false;
    bool inRoutines_ = false;
    int resumeDepth_ = 0;            // > 0 while a routine body runs; removal is then deferred
    bool routinesDirty_ = false;
    bool callsDirty_ = false;
};

}  // namespace gr
