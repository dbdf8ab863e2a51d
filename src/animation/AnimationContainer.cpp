/*
 * Ticks the registered sprites on each update, in the order they were added. The lists hold plain
 * pointers, and a Tick may add, remove or forget sprites while onUpdate is walking animationList.
 * So during the walk no entry is erased: removals wait in toBeRemoved, forgotten sprites become
 * null slots, and both are cleared up afterwards.
 */
#include "animation/AnimationContainer.h"

#include <algorithm>

#include "animation/Animation2D.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace gr {

AnimationContainer* AnimationContainer::instance = nullptr;

AnimationContainer::AnimationContainer() {
    animationList.reserve(kReservedSprites);
    toBeRemoved.reserve(kReservedSprites);
}

AnimationContainer::~AnimationContainer() {
    if (instance == this) instance = nullptr;
}

// Compares first, so that the end of another container does not unset the shared one.
void AnimationContainer::onDestroy() {
    if (instance == this) instance = nullptr;
}

AnimationContainer* AnimationContainer::Instance() {
    if (instance) return instance;
    Engine* e = Engine::currentOrNull();
    if (!e) return nullptr;
    e->forEachObject([](GameObject& o) {
        // Once a container is found, the remaining objects are skipped; objects inactive in the
        // hierarchy are passed over.
        if (instance || !o.activeInHierarchy()) return;
        instance = o.getComponent<AnimationContainer>();
    });
    if (!instance) instance = &e->createObject("AnimationContainer")->addComponent<AnimationContainer>();
    return instance;
}

void AnimationContainer::AddAnimation2D(Animation2D& s) {
    // Adding a sprite again during the walk cancels its waiting removal.
    if (InLoop()) toBeRemoved.erase(std::remove(toBeRemoved.begin(), toBeRemoved.end(), &s), toBeRemoved.end());
    if (std::find(animationList.begin(), animationList.end(), &s) == animationList.end()) animationList.push_back(&s);
}

void AnimationContainer::RemoveAnimation2D(Animation2D& s) {
    if (!InLoop()) {
        animationList.erase(std::remove(animationList.begin(), animationList.end(), &s), animationList.end());
        return;
    }
    if (std::find(toBeRemoved.begin(), toBeRemoved.end(), &s) == toBeRemoved.end()) toBeRemoved.push_back(&s);
}

// Unlike RemoveAnimation2D, leaves no pointer to the sprite in either list, even in mid-walk.
void AnimationContainer::Forget(Animation2D& s) {
    toBeRemoved.erase(std::remove(toBeRemoved.begin(), toBeRemoved.end(), &s), toBeRemoved.end());
    if (!InLoop()) {
        animationList.erase(std::remove(animationList.begin(), animationList.end(), &s), animationList.end());
        return;
    }
    std::replace(animationList.begin(), animationList.end(), &s, static_cast<Animation2D*>(nullptr));
    holesInList_ = true;
}

void AnimationContainer::onUpdate() {
    if (animationList.empty()) return;
    // Goes by index and rereads the size, as a Tick may append and reallocate the list; a sprite
    // added this way is ticked in the same pass. Erasing here would shift entries: with A, B, C,
    // dropping A at index 0 would make the walk miss B.
    for (loopIndex = 0; static_cast<std::size_t>(loopIndex) < animationList.size(); ++loopIndex)
        if (Animation2D* s = animationList[static_cast<std::size_t>(loopIndex)]) s->Tick();
    loopIndex = -1;
    for (Animation2D* s : toBeRemoved) {
        auto it = std::find(animationList.begin(), animationList.end(), s);
        if (it != animationList.end()) animationList.erase(it);
    }
    toBeRemoved.clear();
    if (holesInList_) {
        animationList.erase(std::remove(animationList.begin(), animationList.end(), nullptr), animationList.end());
        holesInList_ = false;
    }
}

}  // namespace gr
