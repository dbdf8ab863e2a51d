#include "platform/render/RenderAssets.h"

#include <charconv>
#include <cmath>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/render/PngFile.h"
#include "platform/render/Primitives.h"

namespace gr {

namespace {

// One map per kind of asset, keyed by lower-case name or path without its extension. The resources
// pointer is not owned here, so whoever sets it keeps it alive while assets load.
struct Caches {
    std::unordered_map<std::string, MaterialPtr> materials;
    std::unordered_map<std::string, MeshPtr> meshes;
    std::unordered_map<std::string, TexturePtr> textures;
    std::unordered_map<std::string, SpritePtr> sprites;
    Resources* resources = nullptr;
};

// Built on first use, so it is ready even for a caller that runs during static initialisation.
Caches& caches() {
    static Caches c;
    return c;
}

// Empty when no place was given, so the log line carries no empty brackets.
std::string whereText(std::string_view where) { return where.empty() ? std::string() : " (asked for at " + std::string(where) + ")"; }

// ext must be lower case, as only the tail of the path is folded for the test: "Road.PNG" with
// ".png" gives "Road". A path that is nothing but the extension is kept.
std::string stripExtension(std::string_view path, std::string_view ext) {
    std::string p(path);
    if (p.size() > ext.size() && toLower(p.substr(p.size() - ext.size())) == ext) p.resize(p.size() - ext.size());
    return p;
}

std::string fileStem(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// "cylinder:8" -> ("cylinder", 8, 0)
bool parsePrimitiveName(std::string_view text, std::string& name, int& segments, int& rings) {
    // Zero stands for a count that was not given; it is also the default argument of
    // Primitives::build().
    segments = rings = 0;
    std::size_t colon = text.find(':');
    name = toLower(text.substr(0, colon));
    if (!Primitives::isPrimitive(name)) return false;
    int* slots[2] = {&segments, &rings};
    // Each turn reads the piece between one colon and the next. For "sphere:16:10" the first gives
    // 16 segments, the second 10 rings, and colon ends at npos.
    for (int i = 0; i < 2 && colon != std::string_view::npos; ++i) {
        std::size_t next = text.find(':', colon + 1);
        std::string_view num = text.substr(colon + 1, next == std::string_view::npos ? std::string_view::npos : next - colon - 1);
        auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), *slots[i]);
        // The whole piece has to be a number, so "cylinder:" and "cylinder:8x" are refused, and
        // mesh() then takes the text for a path.
        if (ec != std::errc() || p != num.data() + num.size()) return false;
        colon = next;
    }
    // A colon left over means a third number, as in "sphere:16:10:2", which is no primitive name.
    return colon == std::string_view::npos;
}

}  // namespace

void RenderAssets::setResources(Resources* r) { caches().resources = r; }

// One set by hand wins over the engine's. Null when there is neither, which the loaders report as
// "no resources are loaded".
Resources* RenderAssets::resources() {
    if (caches().resources) return caches().resources;
    Engine* e = Engine::currentOrNull();
    return e ? e->resources() : nullptr;
}

// The resources pointer outlives the reset. Assets still held elsewhere live on, but the next
// request loads a new copy. The built-in materials and textures below are statics and stay as they
// are.
void RenderAssets::clear() {
    Resources* keep = caches().resources;
    caches() = Caches{};
    caches().resources = keep;
}

std::size_t RenderAssets::releaseUnused() {
    // Users first: a material or sprite let go may leave its texture unused, a composition its parts.
    auto sweep = [](auto& cache) {
        std::size_t n = 0;
        // A use count of 1 means the cache is the last holder. erase() returns the next entry, so
        // the iterator steps only when nothing was erased. Entries that share the fallback texture
        // or material stay, since a static holds those too.
        for (auto it = cache.begin(); it != cache.end();)
            if (it->second.use_count() == 1) {
                it = cache.erase(it);
                ++n;
            } else {
                ++it;
            }
        return n;
    };
    Caches& c = caches();
    std::size_t n = sweep(c.materials) + sweep(c.sprites);
    n += sweep(c.textures);
    std::size_t meshes = 0;
    // Repeats until a pass frees nothing, since a mesh let go may have held the last other
    // reference to one already passed.
    do {
        meshes = sweep(c.meshes);
        n += meshes;
    } while (meshes > 0);
    return n;
}

// Made on first use and kept in a static, out of reach of clear() and releaseUnused(). Failed
// materials share this one object, so a change to it shows wherever it stands in.
const MaterialPtr& RenderAssets::fallbackMaterial() {
    static const MaterialPtr m = [] {
        auto mat = std::make_shared<Material>("missing", &Shaders::unlit());
        mat->setColor(glm::vec4(1, 0, 1, 1));
        mat->setMainTexture(fallbackTexture());
        return mat;
    }();
    return m;
}

const MaterialPtr& RenderAssets::defaultMaterial() {
    static const MaterialPtr m = std::make_shared<Material>("Default-Material", &Shaders::standard());
    return m;
}

const TexturePtr& RenderAssets::fallbackTexture() {
    static const TexturePtr t = Texture::missingChecker();
    return t;
}

const TexturePtr& RenderAssets::whiteTexture() {
    static const TexturePtr t = Texture::solid("white", glm::vec4(1.0f));
    return t;
}

const TexturePtr& RenderAssets::softDotTexture() {
    static const TexturePtr t = [] {
        constexpr int kSize = 64;  // enough for a soft spot at any size on screen
        auto tex = std::make_shared<Texture>("softdot", kSize, kSize);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Pixel centres mapped to the range -1 to 1, so the spot is symmetrical: columns
                // 31 and 32 give about -0.016 and 0.016.
                float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f, dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
                // Held at 1 because the corners lie farther out than the rim; without the limit
                // the square below would grow again there.
                float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
                // Squared for a soft rim: halfway out, d = 0.5 gives an alpha of 0.25. The colour
                // stays white and only alpha fades.
                float a = (1.0f - d) * (1.0f - d);
                tex->setPixel(x, y, glm::vec4(1.0f, 1.0f, 1.0f, a));
            }
        // Keeps filtering at the border from blending in the opposite edge.
        tex->setWrap(TextureWrap::Clamp);
        tex->setFilter(TextureFilter::Bilinear);
        return tex;
    }();
    return t;
}

// Textures

TexturePtr RenderAssets::texture(std::string_view pathIn, std::string_view where) {
    // path keeps the caller's spelling for the file lookup and the log; only the key is folded.
    std::string path = stripExtension(pathIn, ".png");
    std::string key = toLower(path);
    auto& cache = caches().textures;
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    // Pictures made in code, for data that wants them.
    if (key == "builtin/softdot") return softDotTexture();
    if (key == "builtin/white") return whiteTexture();

    TexturePtr result;
    std::string why;
    Resources* res = resources();
    std::optional<std::filesystem::path> file;
    // The checks run in order and the first to fail sets why. file is filled only by the last one,
    // so it is still empty after a failure.
    if (!res) why = "no resources are loaded";
    else if (std::string bad = Resources::checkPath(path); !bad.empty()) why = bad;
    else if (!(file = res->find(path, {".png", ""}))) why = "no such file";
    if (file) {
        // Only the header now: the picture is decoded when it is first drawn (a headless run never does).
        int w = 0, h = 0;
        if (PngFile::readSize(file->string(), w, h, why)) result = Texture::fromFile(fileStem(path), file->string(), w, h);
    }
    if (!result) {
        Log::error("RENDER: [" + path + "] failed to load: " + why + whereText(where) + "; using the magenta checker");
        result = fallbackTexture();
    }
    cache.emplace(key, result);
    return result;
}

SpritePtr RenderAssets::sprite(std::string_view path, std::string_view where) {
    std::string key = toLower(stripExtension(path, ".png"));
    auto& cache = caches().sprites;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto s = std::make_shared<Sprite>();
    // A picture that fails has been logged by texture() and comes back as the checker, so the
    // sprite has a texture either way.
    s->texture = texture(path, where);
    s->name = fileStem(stripExtension(path, ".png"));
    cache.emplace(key, s);
    return s;
}

// Materials

MaterialPtr RenderAssets::parseMaterial(const std::string& text, const std::string& path) {
    // Null comes back only for text that is not JSON or not an object. Later faults are logged
    // with their place and cost just that property or section, so one typo does not lose the whole
    // material.
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::exception& e) {  // parse_error, and out_of_range for numbers too large
        Log::error("RENDER: [" + path + "] malformed JSON: " + e.what() + "; using the fallback material");
        return nullptr;
    }
    if (!j.is_object()) {
        Log::error("RENDER: [" + path + "] expected a material object {\"shader\": ...}; using the fallback material");
        return nullptr;
    }
    auto mat = std::make_shared<Material>(fileStem(path));
    mat->setPath(path);
    auto warn = [&](const std::string& pointer, const std::string& what) {
        Log::error("RENDER: [" + path + "] " + pointer + ": " + what);
    };
    for (const auto& [key, value] : j.items())
        if (key != "shader" && key != "colors" && key != "textures" && key != "tiling" && key != "floats" && key != "comment")
            warn("/" + key, "unknown key, ignored");
    if (auto it = j.find("shader"); it != j.end()) {
        if (!it->is_string()) warn("/shader", "expected a shader name; using 'Standard'");
        else mat->setShader(it->get<std::string>());
    }
    // Null both when the section is absent and when it is not an object; only the second is
    // logged. The pointer reaches into j and must not outlive it.
    auto section = [&](const char* name) -> const Json* {
        auto it = j.find(name);
        if (it == j.end()) return nullptr;
        if (!it->is_object()) {
            warn(std::string("/") + name, "expected an object of properties; section skipped");
            return nullptr;
        }
        return &*it;
    };
    if (const Json* colors = section("colors"))
        for (const auto& [prop, value] : colors->items()) {
            glm::vec4 c;
            std::string err = readColor(value, c);
            if (!err.empty()) warn("/colors/" + prop, err + "; property skipped");
            else mat->setColor(prop, c);
        }
    if (const Json* textures = section("textures"))
        for (const auto& [prop, value] : textures->items()) {
            if (!value.is_string()) {
                warn("/textures/" + prop, "expected a texture resource path; property skipped");
                continue;
            }
            // The property is set even when the picture fails, then with the checker. The second
            // argument lets the log name this material and property.
            mat->setTexture(prop, texture(value.get<std::string>(), path + " /textures/" + prop));
        }
    if (const Json* tiling = section("tiling"))
        for (const auto& [prop, value] : tiling->items()) {
            glm::vec4 st;
            // Fills all four components through &st.x: [2, 3, 0.5, 0] sets a scale of 2 by 3 and
            // an offset of 0.5 by 0.
            std::string err = readFloats(value, &st.x, 4);
            if (!err.empty()) {
                warn("/tiling/" + prop, err + " [scale x, scale y, offset x, offset y]; property skipped");
                continue;
            }
            mat->setTextureScale(prop, {st.x, st.y});
            mat->setTextureOffset(prop, {st.z, st.w});
        }
    if (const Json* floats = section("floats"))
        for (const auto& [prop, value] : floats->items()) {
            if (!value.is_number()) warn("/floats/" + prop, "expected a number; property skipped");
            else mat->setFloat(prop, value.get<float>());
        }
    return mat;
}

MaterialPtr RenderAssets::material(std::string_view pathIn, std::string_view where) {
    std::string path = stripExtension(pathIn, ".json");
    std::string key = toLower(path);
    auto& cache = caches().materials;
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    MaterialPtr result;
    std::string why, text;
    Resources* res = resources();
    if (!res) why = "no resources are loaded";
    else if (std::string bad = Resources::checkPath(path); !bad.empty()) why = bad;
    else if (!res->readText(path, text, &why, {".json", ""})) {
        if (why.empty()) why = "no such file";
    } else {
        result = parseMaterial(text, path);
        // parseMaterial() has already logged the details; this marker keeps the block below from
        // logging a second line for the same fault.
        if (!result) why = "see above";
    }
    if (!result) {
        if (why != "see above")
            Log::error("RENDER: [" + path + "] failed to load: " + why + whereText(where) + "; using the fallback material");
        result = fallbackMaterial();
    }
    cache.emplace(key, result);
    return result;
}

// Meshes

namespace {

// A far version is only worth a second mesh when it saves a good share of the triangles.
void offerFarVersion(Mesh& mesh, std::shared_ptr<Mesh> far) {
    constexpr double kFarWorthIt = 0.85;  // the far version must leave out at least 15 % of the triangles
    // Against 100 triangles, 84 pass and 86 do not. Equal counts never pass, so a lone box, whose
    // coarse shape is the same, gets no far version.
    if (static_cast<double>(far->triangles().size()) < static_cast<double>(mesh.triangles().size()) * kFarWorthIt)
        mesh.setFarVersion(std::move(far));
}

}  // namespace

MeshPtr RenderAssets::mesh(std::string_view nameOrPath, std::string_view where) {
    std::string prim;
    int segments = 0, rings = 0;
    std::string key = toLower(stripExtension(nameOrPath, ".json"));
    auto& cache = caches().meshes;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    MeshPtr result;
    if (parsePrimitiveName(nameOrPath, prim, segments, rings)) {
        result = std::make_shared<Mesh>();
        Primitives::build(prim, *result, segments, rings);
        // The name is the text as asked for, counts included, because the mesh field codec writes
        // name() out: "cylinder:8" must not become "cylinder".
        result->setName(nameOrPath);
        auto far = std::make_shared<Mesh>(std::string(nameOrPath) + " (far)");
        Primitives::buildCoarse(prim, *far, segments, rings);
        offerFarVersion(*result, std::move(far));
    } else {
        result = loadComposition(stripExtension(nameOrPath, ".json"), where, 0);
    }
    cache.emplace(key, result);
    return result;
}

// Builds one mesh from the parts in a JSON file, and beside it a coarse twin from the parts' far
// shapes. A fault in this file gives a box for the whole composition, never null; a nested mesh
// that fails puts a box in its own place only.
MeshPtr RenderAssets::loadComposition(std::string_view pathView, std::string_view where, int depth) {
    const std::string path(pathView);
    auto fail = [&](const std::string& why) {
        Log::error("RENDER: [" + path + "] failed to load: " + why + whereText(where) + "; using a box");
        auto box = std::make_shared<Mesh>();
        Primitives::box(*box);
        // Named after the path asked for, so that writing the field out again keeps that path.
        box->setName(path);
        return box;
    };
    // The file first asked for is depth 0, so depths 0 to 8 load and 9 is refused. A mesh that
    // names itself therefore ends with a box at the innermost level.
    if (depth > kMaxCompositionDepth) return fail("meshes nest deeper than " + std::to_string(kMaxCompositionDepth) + " (a cycle?)");
    Resources* res = resources();
    std::string text, why;
    if (!res) return fail("no resources are loaded");
    if (std::string bad = Resources::checkPath(path); !bad.empty()) return fail(bad);
    if (!res->readText(path, text, &why, {".json"})) return fail(why.empty() ? "no such file" : why);
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::exception& e) {  // parse_error, and out_of_range for numbers too large
        return fail(std::string("malformed JSON: ") + e.what());
    }
    if (!j.is_object() || !j.contains("parts") || !j["parts"].is_array()) return fail("expected {\"parts\": [...]}");
    auto out = std::make_shared<Mesh>(path);
    auto far = std::make_shared<Mesh>(path + " (far)");
    const Json& parts = j["parts"];
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Json& p = parts[i];
        const std::string at = "/parts/" + std::to_string(i);
        if (!p.is_object()) return fail(at + ": expected a part object");
        // Defaults for what a part leaves out: no shift, no turn, full size, white.
        glm::vec3 pos(0.0f), rot(0.0f), scale(1.0f);
        glm::vec4 color(1.0f);
        std::string err;
        // contains() comes first, so a missing key skips the read and keeps its default. An empty
        // err means the value was read.
        if (p.contains("position") && !(err = readFloats(p["position"], &pos.x, 3)).empty()) return fail(at + "/position: " + err);
        if (p.contains("rotation") && !(err = readFloats(p["rotation"], &rot.x, 3)).empty()) return fail(at + "/rotation: " + err);
        if (p.contains("scale") && !(err = readFloats(p["scale"], &scale.x, 3)).empty()) return fail(at + "/scale: " + err);
        if (p.contains("color") && !(err = readColor(p["color"], color)).empty()) return fail(at + "/color: " + err);
        Mesh part, farPart;
        // "primitive" wins when a part has both keys; its "mesh" is then not read.
        if (auto it = p.find("primitive"); it != p.end()) {
            int seg = 0, rings = 0;
            if (auto s = p.find("segments"); s != p.end()) {
                if (!s->is_number_integer()) return fail(at + "/segments: expected a whole number");
                seg = s->get<int>();
            }
            if (auto r = p.find("rings"); r != p.end()) {
                if (!r->is_number_integer()) return fail(at + "/rings: expected a whole number");
                rings = r->get<int>();
            }
            if (!it->is_string() || !Primitives::build(toLower(it->get<std::string>()), part, seg, rings))
                return fail(at + "/primitive: expected one of box, cylinder, sphere, plane, quad, wedge");
            Primitives::buildCoarse(toLower(it->get<std::string>()), farPart, seg, rings);
        } else if (auto m = p.find("mesh"); m != p.end()) {
            if (!m->is_string()) return fail(at + "/mesh: expected a mesh resource path");
            // Not through mesh(), which would start again at depth 0, so that a cycle would never
            // reach the limit.
            MeshPtr sub = loadComposition(stripExtension(m->get<std::string>(), ".json"), path + " " + at, depth + 1);
            part.append(*sub, glm::mat4(1.0f));
            // Without a far version the full mesh goes in, so the far composition lacks no part.
            farPart.append(sub->farVersion() ? *sub->farVersion() : *sub, glm::mat4(1.0f));
        } else {
            return fail(at + ": a part needs \"primitive\" or \"mesh\"");
        }
        // Works right to left: scale, rotation, then position. A box scaled by 2 and placed at x =
        // 3 spans 2 to 4; with the order turned round, the position would be scaled as well.
        glm::mat4 m = glm::translate(glm::mat4(1.0f), pos) * glm::mat4_cast(quatFromEuler(rot)) * glm::scale(glm::mat4(1.0f), scale);
        out->append(part, m, color);
        // Same matrix and colour as the near mesh, so the two line up when one replaces the other.
        far->append(farPart, m, color);
    }
    // Judged on the sum of the parts, so many boxes can outweigh what a few round parts save.
    offerFarVersion(*out, std::move(far));
    return out;
}

}  // namespace gr
