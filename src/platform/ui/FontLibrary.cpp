/*
 * Finds a font file for a name and opens it at a pixel size, keeping both results in static
 * tables. A request first looks for an open font of that name and size; failing that, the name is
 * resolved through the game's resources or a family search, and the file is opened. A family that
 * isn't found gives way to a font covering Chinese, then to whatever the search returned.
 */
#include "platform/ui/FontLibrary.h"

#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/ui/GlyphAtlas.h"

namespace gr {

namespace {

// Starts SDL_ttf at most once; a failure is remembered, so later calls return false without trying
// or logging again.
bool ttfReady() {
    static bool tried = false, ok = false;
    if (!tried) {
        tried = true;
        ok = TTF_WasInit() || TTF_Init() == 0;
        if (!ok) Log::error(std::string("TEXT: SDL_ttf failed to start: ") + TTF_GetError() + "; text will not be drawn");
    }
    return ok;
}

bool containsNoCase(std::string_view hay, std::string_view needle) {
    return toLower(hay).find(toLower(needle)) != std::string::npos;
}

}  // namespace

std::vector<FontLibrary::Entry>& FontLibrary::entries() {
    static std::vector<Entry> e;
    return e;
}

std::vector<FontLibrary::Face>& FontLibrary::faces() {
    static std::vector<Face> f;
    return f;
}

#ifdef __EMSCRIPTEN__
// A browser has no fontconfig: the one typeface comes in the game's bundle. It
// answers for its own family and for any font with Chinese (":lang=zh-cn").
std::string FontLibrary::findFile(std::string_view family, int& faceIndex, std::string& matchedFamily) {
    faceIndex = 0;
    matchedFamily.clear();
    Engine* e = Engine::currentOrNull();
    // A part of the default family's name is enough, in any letter case; other families get no
    // file and leave the fallback to face().
    if (!e || !e->resources() || !(containsNoCase(kDefaultFamily, family) || family == ":lang=zh-cn")) return {};
    auto file = e->resources()->find(kBundledFont);
    if (!file) return {};
    matchedFamily = kDefaultFamily;
    return file->string();
}
#else
std::string FontLibrary::findFile(std::string_view family, int& faceIndex, std::string& matchedFamily) {
    faceIndex = 0;
    matchedFamily.clear();
    if (!FcInit()) return {};
    std::string pattern(family);
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return {};
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    std::string file;
    if (match) {
        FcChar8* f = nullptr;
        FcChar8* fam = nullptr;
        int index = 0;
        // Both strings belong to the match, so they are copied before it is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch && f) file = reinterpret_cast<const char*>(f);
        if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch && fam) matchedFamily = reinterpret_cast<const char*>(fam);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) faceIndex = index;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    return file;
}
#endif

// The result is stored under the requested name even when no file was found, so a name is searched
// once until shutdown(). The reference lasts until another name is added, which may move the
// table.
const FontLibrary::Face& FontLibrary::face(std::string_view name) {
    for (const Face& f : faces())
        if (f.name == name) return f;
    Face f;
    f.name = std::string(name);
    const std::string wanted = name.empty() ? kDefaultFamily : std::string(name);
    // A resource path names a file of ours.
    if (wanted.find('/') != std::string::npos) {
        Engine* e = Engine::currentOrNull();
        if (e && e->resources())
            if (auto file = e->resources()->find(wanted, {"", ".ttf", ".otf", ".ttc"})) {
                f.file = file->string();
                f.family = wanted;
            }
        if (f.file.empty()) Log::error("TEXT: [" + wanted + "] font file not found; using '" + kDefaultFamily + "'");
    } else {
        std::string matched;
        std::string file = findFile(wanted, f.index, matched);
        // fontconfig answers with its nearest font even when the family is missing, so the matched
        // family must contain the wanted name: 'foo' accepts 'Foo Sans' but not 'Bar Sans'.
        if (!file.empty() && containsNoCase(matched, wanted)) {
            f.file = file;
            f.family = matched;
            Log::info("TEXT: font '" + wanted + "' is " + file);
        } else {
            // The default family is the one that has every Chinese glyph; without it take any font that covers Chinese.
            int index = 0;
            std::string zhFamily;
            std::string zh = findFile(":lang=zh-cn", index, zhFamily);
            if (!zh.empty()) {
                f.file = zh;
                f.index = index;
                f.family = zhFamily;
            } else if (!file.empty()) {
                f.file = file;
                f.family = matched;
            }
            Log::error("TEXT: font '" + wanted + "' not found" +
                       (f.file.empty() ? std::string("; no font available, text will not be drawn")
                                       : "; using '" + f.family + "' (" + f.file + ")"));
        }
    }
    // The inner call has an empty name, which fails this test, so the recursion is one level deep.
    // Its result is copied because it is renamed and push_back may move the original.
    if (f.file.empty() && !name.empty()) {
        // Fall back to the default face (already logged above).
        Face d = face({});
        d.name = f.name;
        faces().push_back(d);
        return faces().back();
    }
    faces().push_back(f);
    return faces().back();
}

// Null means that SDL_ttf, the file search or the opening failed. The library owns the font; the
// pointer lasts until the table is emptied, here or by shutdown().
Font* FontLibrary::get(std::string_view name, int pixelSize) {
    // Clamped before the lookup, so sizes beyond a limit share one entry.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    for (Entry& e : entries())
        if (e.size == pixelSize && e.name == name) return e.font.get();
    if (!ttfReady()) return nullptr;
    const Face& f = face(name);
    if (f.file.empty()) return nullptr;
    // Checked before opening, so the font added below isn't closed by the clearing.
    if (entries().size() >= kMaxOpenFonts) {
        // Window sizes that keep changing open font after font; start over rather than grow without end.
        entries().clear();
        GlyphAtlas::get().clear();
    }
    TTF_Font* ttf = TTF_OpenFontIndex(f.file.c_str(), pixelSize, f.index);
    if (!ttf) {
        static bool reported = false;
        if (!reported) Log::error("TEXT: [" + f.file + "] cannot be opened: " + TTF_GetError() + "; text will not be drawn");
        reported = true;
        return nullptr;
    }
    // Font takes over the handle and closes it in its destructor; unique_ptr keeps the Font's
    // address fixed while the table grows.
    entries().push_back({std::string(name), pixelSize, std::make_unique<Font>(ttf, f.family, f.file, pixelSize)});
    return entries().back().font.get();
}

// Fonts close their handles as the entries go, so this must run before TTF_Quit.
void FontLibrary::shutdown() {
    entries().clear();
    faces().clear();
}

}  // namespace gr
