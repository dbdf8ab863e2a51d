/*
 * Turns exporter JSON into AnimationAsset objects and shares them through a cache keyed by
 * lower-cased path. A scene field's read calls load, which on a cache miss reads the text, imports
 * the records through Reader and then loads the materials; the asset enters the cache after all of
 * these succeed. Reader's methods return false on a bad value and leave the reason in error, which
 * import hands back as its result. Elsewhere an empty string means success. Import must run before
 * loadMaterials, since that step works from the MaterialPaths it fills.
 */
#include "animation/AnimationAssetImporter.h"

#include <cmath>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/RenderAssets.h"

namespace gr {

namespace {

// Checks and converts the values of one document. The methods pass false up to import, so reading
// ends at the first bad value, and at carries the JSON pointer built so far, such as
// /events/0/frames/2.
struct Reader {
    std::string error;

    // Keeps the first reason if called again, and returns false so that a check can report and
    // leave in one statement.
    bool fail(const std::string& pointer, const std::string& why) {
        if (error.empty()) error = (pointer.empty() ? std::string("/") : pointer) + ": " + why;
        return false;
    }

    // A missing optional key returns true and leaves out alone, so the caller must set the default
    // beforehand, as frame does with opacity = 1. The range test runs on the double, before
    // narrowing to float.
    bool number(const Json& obj, const char* key, const std::string& at, float& out, bool required = true) {
        auto it = obj.find(key);
        if (it == obj.end()) return !required || fail(at + "/" + key, "missing");
        if (!it->is_number()) return fail(at + "/" + key, "expected a number");
        double v = it->get<double>();
        if (!std::isfinite(v) || std::abs(v) > 1e7) return fail(at + "/" + key, "out of range");
        out = static_cast<float>(v);
        return true;
    }

    // Text keys are optional: a missing one leaves out as it was, but a value of another type,
    // null included, is an error.
    bool text(const Json& obj, const char* key, const std::string& at, std::string& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_string()) return fail(at + "/" + key, "expected a string");
        out = it->get<std::string>();
        return true;
    }

    // Accepts a number holding the combined bits or a list of names joined with OR: EVENT_LOOP (1)
    // and EVENT_HIDE_AFTER_STOPPED (2) give 3, the same as writing 3. A missing key or an empty
    // list gives EVENT_ONCE.
    bool flags(const Json& obj, const std::string& at, AnimationFlags& out) {
        out = AnimationFlags::EVENT_ONCE;
        auto it = obj.find("flags");
        if (it == obj.end()) return true;
        if (it->is_number_integer()) {
            out = static_cast<AnimationFlags>(it->get<int>());
            return true;
        }
        if (!it->is_array()) return fail(at + "/flags", "expected a list of flag names or a number");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& f = (*it)[i];
            AnimationFlags one;
            if (!f.is_string() || !enumFromName(f.get<std::string>(), one))
                return fail(at + "/flags/" + std::to_string(i), "expected a flag name (EVENT_LOOP, EVENT_HIDE_AFTER_STOPPED, ...)");
            out = out | one;
        }
        return true;
    }

    // materials is the number of paths in the document, because no material has been loaded at
    // this point. With 2 paths, materialIdx may be 0 or 1, which keeps it a valid index into
    // Materials later.
    bool frame(const Json& j, const std::string& at, std::size_t materials, Animation2DFrame& out) {
        if (!j.is_object()) return fail(at, "expected a frame record");
        auto mi = j.find("materialIdx");
        if (mi == j.end()) return fail(at + "/materialIdx", "missing");
        if (!mi->is_number_integer()) return fail(at + "/materialIdx", "expected an integer");
        int materialIdx = mi->get<int>();
        if (materialIdx < 0 || static_cast<std::size_t>(materialIdx) >= materials)
            return fail(at + "/materialIdx", "no material " + std::to_string(materialIdx) + " (the asset has " +
                                                  std::to_string(materials) + ")");
        std::string name, wavName;
        // These floats start without a value. Each required number call either writes its variable
        // or returns false, and the || chain below leaves on the first false, so none is used
        // unset.
        float opacity = 1, scaleX, scaleY, angle, anchorX, anchorY, positionX, positionY, frameWidth, frameHeight, oryginalWidth,
              oryginalHeight, left, top;
        if (!text(j, "name", at, name) || !text(j, "wavName", at, wavName) || !number(j, "opacity", at, opacity, false) ||
            !number(j, "scaleX", at, scaleX) || !number(j, "scaleY", at, scaleY) || !number(j, "angle", at, angle) ||
            !number(j, "anchorX", at, anchorX) || !number(j, "anchorY", at, anchorY) || !number(j, "positionX", at, positionX) ||
            !number(j, "positionY", at, positionY) || !number(j, "frameWidth", at, frameWidth) ||
            !number(j, "frameHeight", at, frameHeight) || !number(j, "oryginalWidth", at, oryginalWidth) ||
            !number(j, "oryginalHeight", at, oryginalHeight) || !number(j, "left", at, left) || !number(j, "top", at, top))
            return false;
        // The atlas size divides the texture coordinates.
        if (frameWidth <= 0) return fail(at + "/frameWidth", "must be more than 0");
        if (frameHeight <= 0) return fail(at + "/frameHeight", "must be more than 0");
        out = Animation2DFrame(materialIdx, name, opacity, scaleX, scaleY, angle, anchorX, anchorY, wavName, positionX, positionY,
                               frameWidth, frameHeight, oryginalWidth, oryginalHeight, left, top);
        return true;
    }

    bool event(const Json& j, const std::string& at, std::size_t materials, Animation2DEvent& out) {
        if (!j.is_object()) return fail(at, "expected an event");
        // Read just to check that it is text; the event does not store it, as events are addressed
        // by index.
        std::string name;
        float fps;
        if (!text(j, "name", at, name) || !number(j, "fps", at, fps)) return false;
        // The frame duration is 1 / fps: zero or less would never advance or never stop advancing.
        if (fps <= 0) return fail(at + "/fps", "must be more than 0");
        AnimationFlags f;
        if (!flags(j, at, f)) return false;
        auto fr = j.find("frames");
        if (fr == j.end()) return fail(at + "/frames", "missing");
        if (!fr->is_array()) return fail(at + "/frames", "expected a list of frame records");
        if (fr->empty()) return fail(at + "/frames", "an event needs at least one frame");
        // Tested before the event is built, so an oversized list allocates no frame slots and the
        // size fits the int casts below.
        if (fr->size() > AnimationAssetImporter::kMaxFramesPerEvent)
            return fail(at + "/frames", "more than " + std::to_string(AnimationAssetImporter::kMaxFramesPerEvent) + " frames");
        // The constructor makes one empty slot per record, which SetFrame then fills by index; the
        // order in the file is the order of the frames.
        out = Animation2DEvent(fps, static_cast<int>(f), static_cast<int>(fr->size()));
        for (std::size_t i = 0; i < fr->size(); ++i) {
            Animation2DFrame frm;
            if (!frame((*fr)[i], at + "/frames/" + std::to_string(i), materials, frm)) return false;
            out.SetFrame(static_cast<int>(i), frm);
        }
        return true;
    }
};

// Holds a shared_ptr to each loaded asset, so an asset stays in memory until clearCache even when
// no sprite uses it. Being a local static, the map is built on first use.
std::map<std::string, std::shared_ptr<const AnimationAsset>>& cache() {
    static std::map<std::string, std::shared_ptr<const AnimationAsset>> c;
    return c;
}

}  // namespace

// Fills a local asset and moves it into out at the very end, so a failed import leaves out
// untouched. Materials are read before events because their count bounds each frame's materialIdx.
std::string AnimationAssetImporter::import(const Json& doc, AnimationAsset& out) {
    Reader r;
    AnimationAsset a;
    if (!doc.is_object()) return "/: expected an animation asset object";
    if (auto it = doc.find("importSettings"); it != doc.end()) {
        if (!it->is_string() || !enumFromName(it->get<std::string>(), a.ImportSettings))
            return "/importSettings: expected \"Simple\" or \"UseLocalTransfromation\"";
    }
    auto mats = doc.find("materials");
    if (mats == doc.end()) return "/materials: missing";
    if (!mats->is_array() || mats->empty()) return "/materials: expected a list of material paths";
    if (mats->size() > kMaxMaterials) return "/materials: more than " + std::to_string(kMaxMaterials) + " materials";
    for (std::size_t i = 0; i < mats->size(); ++i) {
        if (!(*mats)[i].is_string()) return "/materials/" + std::to_string(i) + ": expected a material path";
        a.MaterialPaths.push_back((*mats)[i].get<std::string>());
    }
    auto evs = doc.find("events");
    if (evs == doc.end()) return "/events: missing";
    if (!evs->is_array() || evs->empty()) return "/events: expected a list of events";
    if (evs->size() > kMaxEvents) return "/events: more than " + std::to_string(kMaxEvents) + " events";
    a.Events.resize(evs->size());
    for (std::size_t i = 0; i < evs->size(); ++i)
        if (!r.event((*evs)[i], "/events/" + std::to_string(i), a.MaterialPaths.size(), a.Events[i])) return r.error;
    out = std::move(a);
    return {};
}

std::string AnimationAssetImporter::importText(std::string_view text, AnimationAsset& out) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value to
    // test for.
    Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) return "/: not valid JSON";
    return import(doc, out);
}

std::string AnimationAssetImporter::loadMaterials(const Resources& resources, std::string_view file, AnimationAsset& asset) {
    // Every atlas must be there: a sprite drawing the stand-in material for a
    // misspelt path would only show as a magenta box in play.
    for (std::size_t i = 0; i < asset.MaterialPaths.size(); ++i) {
        const std::string& path = asset.MaterialPaths[i];
        if (std::string bad = Resources::checkPath(path); !bad.empty()) return "/materials/" + std::to_string(i) + ": " + bad;
        if (!resources.find(path, {".json"}))
            return "/materials/" + std::to_string(i) + ": no material '" + path + "' (materials/<name>.json)";
    }
    // Materials is rebuilt in the order of MaterialPaths, since a frame's MaterialIndex picks from
    // it by position.
    asset.Materials.clear();
    for (std::size_t i = 0; i < asset.MaterialPaths.size(); ++i)
        asset.Materials.push_back(RenderAssets::material(asset.MaterialPaths[i], std::string(file) + " /materials/" + std::to_string(i)));
    return {};
}

std::shared_ptr<const AnimationAsset> AnimationAssetImporter::load(const Resources& resources, std::string_view path,
                                                                   std::string* error) {
    // Paths that differ only in case share one asset. A hit returns at once, without touching the
    // file or error.
    std::string key = toLower(path);
    if (auto it = cache().find(key); it != cache().end()) return it->second;
    std::string text, why;
    auto asset = std::make_shared<AnimationAsset>();
    if (!resources.readText(path, text, &why, {".json", ""})) {
        // why already says what went wrong with the file
    } else {
        why = importText(text, *asset);
        if (why.empty()) why = loadMaterials(resources, path, *asset);
    }
    // A failure is not cached, so the next request for this path reads the file again and logs
    // again if it still fails.
    if (!why.empty()) {
        Log::error("ANIMATION: [" + std::string(path) + "] failed to load: " + why);
        if (error) *error = why;
        return nullptr;
    }
    cache()[key] = asset;
    return asset;
}

// Drops the cache's own references; holders of an asset keep theirs, and the next load of that
// path builds a new object.
void AnimationAssetImporter::clearCache() { cache().clear(); }

// Null clears the reference and counts as success. On an error out keeps its former value, because
// path and asset are assigned only after the load succeeds. The path is kept as the scene spelled
// it, so write gives back the same text.
std::string FieldCodec<AnimationAssetRef>::read(const Json& j, AnimationAssetRef& out, LoadContext&) {
    if (j.is_null()) {
        out = {};
        return {};
    }
    if (!j.is_string()) return "expected an animation asset path";
    Engine* e = Engine::currentOrNull();
    if (!e || !e->resources()) return "no resources to load the animation asset from";
    std::string why;
    auto asset = AnimationAssetImporter::load(*e->resources(), j.get<std::string>(), &why);
    if (!asset) return "animation asset '" + j.get<std::string>() + "' failed to load: " + why;
    out.path = j.get<std::string>();
    out.asset = std::move(asset);
    return {};
}

}  // namespace gr
