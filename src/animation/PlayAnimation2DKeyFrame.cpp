/*
 * Ties a keyframe's running state to a sprite's Finished event: Start subscribes and plays, the
 * callback drops the subscription and clears Playing, and the next Update then reports completion.
 * Stop and the destructor give up the subscription too. The sprite is looked up through Source at
 * each use, because it may be gone by then.
 */
#include "animation/PlayAnimation2DKeyFrame.h"

#include "platform/core/GameObject.h"

namespace gr {

PlayAnimation2DKeyFrame::PlayAnimation2DKeyFrame(int id, Animation2D& anim, int eventName)
    : Source(&anim), EventName(eventName), Id(id) {}

PlayAnimation2DKeyFrame::PlayAnimation2DKeyFrame(int id, Animation2D& anim, int eventName, int evtFrame,
                                                 Animation2D::Animation2DEventHandler hdlr)
    : Source(&anim), EventName(eventName), Id(id), handler(std::move(hdlr)), frameNo(evtFrame) {}

// A keyframe dropped while it still listens (its sequence was replaced) must
// not leave the sprite calling into freed memory.
PlayAnimation2DKeyFrame::~PlayAnimation2DKeyFrame() { unsubscribe(); }

void PlayAnimation2DKeyFrame::unsubscribe() {
    // Token 0 means not subscribed, so repeated calls do nothing.
    if (subscription_ == 0) return;
    if (Animation2D* s = Source.get()) s->Finished.unsubscribe(subscription_);
    subscription_ = 0;
}

void PlayAnimation2DKeyFrame::Start() {
    Playing = true;
    Animation2D* s = Source.get();
    if (!s) {
        Playing = false;
        return;
    }
    // A restart without a Stop would otherwise overwrite the old token and leave that subscription
    // with no way to remove it.
    unsubscribe();
    subscription_ = s->Finished.subscribe([this](Animation2D& sprite) { onSpriteFinished(sprite); });
    s->Play(EventName);
    // The shorter constructor leaves frameNo at -1, so no frame callback is installed.
    if (frameNo >= 0 && handler) s->SetEvent(frameNo, handler);
}

void PlayAnimation2DKeyFrame::onSpriteFinished(Animation2D&) {
    unsubscribe();
    Playing = false;
}

void PlayAnimation2DKeyFrame::Stop() {
    if (Animation2D* s = Source.get()) s->Stop(true);
    unsubscribe();
    Playing = false;
}

}  // namespace gr
