#pragma once
// Plays one event of a sprite and completes when the sprite raises Finished:
// at the end of a non-looping event, or at the first wrap of a looping one.
// Its Stop stops the sprite with signal, so the sprite's Finished is raised
// once more for whoever else listens.
//
// The frame callback is installed after Play: Play stops a sprite that is
// already playing, and stopping clears its frame callback, which would lose a
// callback installed before.

#include "animation/Animate.h"
#include "animation/Animation2D.h"
#include "platform/core/ObjectRef.h"

namespace gr {

class PlayAnimation2DKeyFrame : public Animate::IAnimateKeyFrame {
public:
    PlayAnimation2DKeyFrame(int id, Animation2D& anim, int eventName);
    PlayAnimation2DKeyFrame(int id, Animation2D& anim, int eventName, int evtFrame, Animation2D::Animation2DEventHandler hdlr);
    ~PlayAnimation2DKeyFrame() override;
    PlayAnimation2DKeyFrame(const PlayAnimation2DKeyFrame&) = delete;
    PlayAnimation2DKeyFrame& operator=(const PlayAnimation2DKeyFrame&) = delete;

    void Start() override;
    void Stop() override;
    bool Update() override { return Playing && Source.get(); }
    bool IsEqual(const Animate::IAnimateKeyFrame&) const override { return false; }
    int GetId() const override { return Id; }

    ComponentRef<Animation2D> Source;
    int EventName;
    int Id;
    bool Playing = false;

private:
    void onSpriteFinished(Animation2D& sprite);
    void unsubscribe();

    Animation2D::Animation2DEventHandler handler;
    int frameNo = -1;
    MulticastEvent<Animation2D&>::Token subscription_ = 0;
};

}  // namespace gr
