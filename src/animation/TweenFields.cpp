/*
 * Reads and writes the tween keys whose types are the same for every kind of tween; an empty
 * string means success, and an error names the key at fault.
 */
#include "animation/TweenFields.h"

namespace gr {

std::string readTweenCommon(const Json& j, BaseTweenObject& out, LoadContext& ctx) {
    // Checking the keys first leaves out unchanged when one is unknown; a bad value found later
    // keeps the fields already read.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        // tweenValue passes here but is read by TweenCodec, which knows its type.
        if (key != "totalTime" && key != "delay" && key != "ease" && key != "tweenValue")
            return "unknown tween key '" + key + "' (expected totalTime, delay, ease, tweenValue)";
    }
    if (auto it = j.find("totalTime"); it != j.end()) {
        std::string err = FieldCodec<float>::read(*it, out.totalTime, ctx);
        if (!err.empty()) return "totalTime: " + err;
    }
    if (auto it = j.find("delay"); it != j.end()) {
        std::string err = FieldCodec<float>::read(*it, out.delay, ctx);
        if (!err.empty()) return "delay: " + err;
    }
    if (auto it = j.find("ease"); it != j.end()) {
        std::string err = FieldCodec<Ease>::read(*it, out.ease, ctx);
        if (!err.empty()) return "ease: " + err;
    }
    return {};
}

Json writeTweenCommon(const BaseTweenObject& v) {
    return Json{{"totalTime", v.totalTime}, {"delay", v.delay}, {"ease", FieldCodec<Ease>::write(v.ease)}};
}

}  // namespace gr
