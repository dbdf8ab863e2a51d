#pragma once
// Which collider pairs touch, step after step, and the contact events that
// follow: trigger enter when a pair with a trigger starts touching, trigger
// exit when it stops, collision enter when two solid colliders meet.
//
// Each step the world reports the touching pairs; they are sorted by pair key
// and merged with the previous step's, so enters and exits fall out of the
// merge without any hashing. All tables are reserved up front.
//
// A collider that leaves the world (disabled, deactivated, destroyed) ends its
// contacts at once: the partners of its trigger contacts get their exit at the
// next delivery point (the end of this step's dispatch or the next one, or the
// collider's destruction, whichever comes first). A side whose collider is no
// longer in the world is never called; a collision enter still reaches the
// second side when the first left in its own callback.

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/Collision.h"

namespace gr {

class Collider;

class ContactTracker {
public:
    static constexpr std::size_t kReservedPairs = 4096;   // touching pairs per step before the tables grow
    static constexpr std::size_t kReservedEvents = 1024;  // events per step before the table grows
    static constexpr float kEnterDistance = 1e-3f;        // surfaces this close (or overlapping) start a contact

    // A point of contact as the world reports it, seen from collider a.
    struct Point {
        glm::vec3 onA{0.0f};
        glm::vec3 onB{0.0f};
        glm::vec3 normalOnB{0.0f};  // from b toward a
        float distance = 0.0f;
    };

    ContactTracker();

    // Per step: begin, report every touching pair (points may be none for a
    // swept trigger pass), finish. Velocities are taken before the step.
    void beginStep(float dt);
    void addTouch(Collider* a, Collider* b, const Point* point, const glm::vec3& velocityA, const glm::vec3& velocityB);
    void finishStep();

    // Calls the components: the events of the last step, then pending exits.
    void dispatch();
    // Delivers pending exits now (a collider is about to be freed).
    void flushExits();

    void colliderLeft(Collider& c);
    // A pair that starts being ignored ends like a pair that separates.
    void pairIgnored(Collider& a, Collider& b);

    std::size_t touchingCount() const;
    bool touching(const Collider& a, const Collider& b) const;
    bool dispatching() const { return dispatching_; }

private:
    struct Touch {
        std::uint64_t key;
        Collider* a;  // lower serial-independent id first: key order
        Collider* b;
        float minDistance;  // the smallest gap, or the gap left after this step's approach
        glm::vec3 velocityA;
        glm::vec3 velocityB;
        int pointCount;
        std::array<Point, Collision::kMaxContacts> points;
    };
    struct Record {
        std::uint64_t key;
        Collider* a;
        Collider* b;
        bool trigger;
        bool entered;  // its enter event was delivered
        bool alive;    // false once a collider left or the pair is ignored
    };
    enum class EventKind : std::uint8_t { TriggerEnter, TriggerExit, CollisionEnter };
    struct Event {
        EventKind kind;
        Collider* a;
        Collider* b;
        std::uint32_t serialA;
        std::uint32_t serialB;
        int record;  // enters: index in records_
        int touch;   // collision enters: index in touches_ (points, velocities)
    };
    struct PendingExit {
        Collider* receiver;
        Collider* other;
    };

    static std::uint64_t keyOf(const Collider* a, const Collider* b);
    void endRecord(Record& r, const Collider* leaving);
    void deliverEnter(const Event& e);
    void deliverExit(Collider& self, Collider& other);
    void deliverCollision(Collider& self, Collider& other, const Touch& t, bool selfIsA);

    std::vector<Touch> touches_;
    std::vector<Record> records_;
    std::vector<Record> nextRecords_;
    std::vector<Event> events_;
    std::vector<PendingExit> pendingExits_;
    std::vector<PendingExit> flushing_;
    float dt_ = 0.02f;
    bool dispatching_ = false;
};

}  // namespace gr
