#pragma once
// How scenes write a tween description: an object with the duration, the
// delay, the curve (name or number) and the target, e.g.
//   { "totalTime": 2, "delay": 1, "ease": "EaseOutQuad", "tweenValue": [0, 3, 0] }
// Only the keys given are set; an unknown key is an error, so a misspelt one
// fails at load.

#include <string>

#include "animation/TweenAlphaObject.h"
#include "animation/TweenPositionObject.h"
#include "animation/TweenRotationObject.h"
#include "platform/core/Fields.h"

namespace gr {

std::string readTweenCommon(const Json& j, BaseTweenObject& out, LoadContext& ctx);
Json writeTweenCommon(const BaseTweenObject& v);

template <class T>
struct TweenCodec {
    static constexpr const char* kType = "tween";
    static std::string read(const Json& j, T& out, LoadContext& ctx) {
        if (!j.is_object()) return "expected a tween {totalTime, delay, ease, tweenValue}";
        std::string err = readTweenCommon(j, out, ctx);
        if (!err.empty()) return err;
        if (auto it = j.find("tweenValue"); it != j.end()) {
            err = FieldCodec<decltype(out.tweenValue)>::read(*it, out.tweenValue, ctx);
            if (!err.empty()) return "tweenValue: " + err;
        }
        return {};
    }
    static Json write(const T& v) {
        Json j = writeTweenCommon(v);
        j["tweenValue"] = FieldCodec<decltype(v.tweenValue)>::write(v.tweenValue);
        return j;
    }
};

template <>
struct FieldCodec<TweenPositionObject> : TweenCodec<TweenPositionObject> {};
template <>
struct FieldCodec<TweenRotationObject> : TweenCodec<TweenRotationObject> {};
template <>
struct FieldCodec<TweenAlphaObject> : TweenCodec<TweenAlphaObject> {};

}  // namespace gr
