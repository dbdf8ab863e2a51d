/*
 * Turns JSON templates and scenes into trees of GameObjects. Parsing gives definitions with their
 * templates already merged in, and caches them by template path. Building walks a definition,
 * creates objects and components, and collects object references, which are resolved once the
 * whole tree exists. A template whose fields can all be copied also gets a reusable recipe, so
 * finished copies can be kept as spares and started again instead of being built anew. Recipes
 * point into definitions and spares depend on recipes, so they are dropped in the order spares,
 * recipes, definitions.
 */
#include "platform/core/SceneLoader.h"

#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

namespace {

constexpr std::size_t kLookupKeyCapacity = 256;  // template paths are far shorter; longer ones still work, allocating

// Escapes a key for a JSON Pointer, where a slash separates levels: "a/b" becomes "a~1b" and "a~b"
// becomes "a~0b". Going character by character keeps an inserted tilde from being escaped again.
std::string escapePointer(std::string_view key) {
    std::string out;
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

void problem(std::vector<LoadProblem>& problems, const std::string& file, const std::string& pointer, std::string msg) {
    problems.push_back({file, pointer.empty() ? "/" : pointer, std::move(msg)});
}

bool readJsonFile(const std::filesystem::path& file, Json& out, std::vector<LoadProblem>& problems) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem(problems, file.string(), "", "cannot open the file");
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    try {
        out = Json::parse(ss.str());
    } catch (const Json::exception& e) {  // parse_error, and out_of_range for numbers too large
        problem(problems, file.string(), "", std::string("malformed JSON: ") + e.what());
        return false;
    }
    return true;
}

// Fills out one component at a time, so [1, 2, "x"] returns false with the first two already
// written. The caller reads into a local and drops it on false.
bool readVec3(const Json& j, glm::vec3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!j[i].is_number()) return false;
        out[static_cast<int>(i)] = j[i].get<float>();
    }
    return true;
}

void logProblems(const std::vector<LoadProblem>& problems) {
    for (const LoadProblem& p : problems) Log::error("SCENE: " + p.text());
}

}  // namespace

std::string LoadProblem::text() const { return "[" + file + "] " + pointer + ": " + message; }

// loadTemplate writes each requested path into this one buffer, so with the room reserved here,
// finding a cached template needs no new storage for the key.
SceneLoader::SceneLoader(Engine& engine) : engine_(engine) { lookupKey_.reserve(kLookupKeyCapacity); }
// Kept spares hold components whose life has ended. clearSpares starts them again while the
// recipes still exist, so that freeing the objects doesn't destroy a component twice.
SceneLoader::~SceneLoader() { clearSpares(); }

void SceneLoader::clearCache() {
    clearSpares();
    recipes_.clear();  // recipes point into the definitions dropped next
    templates_.clear();
}

// One instance per type, made on first use and shared by all parsing. It is scratch space for
// trying field values and keeps what was last read into it, so it can't serve as a source of
// defaults.
Component& SceneLoader::prototype(const ComponentType& type) {
    auto& slot = prototypes_[&type];
    if (!slot) slot = type.create();
    return *slot;
}

// Parsing

bool SceneLoader::parseComponent(const Json& j, const std::string& file, const std::string& pointer,
                                 const std::string& scope, ComponentDef& out, std::vector<LoadProblem>& problems) {
    if (!j.is_object()) {
        problem(problems, file, pointer, "expected a component object {\"type\": ...}");
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : j.items())
        if (key != "type" && key != "enabled" && key != "fields" && key != "remove" && key != "comment") {
            problem(problems, file, pointer + "/" + escapePointer(key), "unknown component key '" + key + "'");
            ok = false;
        }
    auto typeIt = j.find("type");
    if (typeIt == j.end() || !typeIt->is_string()) {
        problem(problems, file, pointer + "/type", "a component needs a \"type\" string");
        return false;
    }
    const std::string typeName = typeIt->get<std::string>();
    out.type = engine_.registry().find(typeName);
    if (!out.type) {
        problem(problems, file, pointer + "/type", "unknown component type '" + typeName + "'");
        return false;
    }
    if (auto it = j.find("remove"); it != j.end()) {
        if (!it->is_boolean()) {
            problem(problems, file, pointer + "/remove", "expected true or false");
            ok = false;
        } else {
            out.remove = it->get<bool>();
        }
    }
    if (auto it = j.find("enabled"); it != j.end()) {
        if (!it->is_boolean()) {
            problem(problems, file, pointer + "/enabled", "expected true or false");
            ok = false;
        } else {
            out.enabled = it->get<bool>();
        }
    }
    if (auto it = j.find("fields"); it != j.end()) {
        if (!it->is_object()) {
            problem(problems, file, pointer + "/fields", "expected an object of field values");
            return false;
        }
        // Values are read into the prototype as a trial, so a bad one is reported with its file
        // and pointer before an object is built. The read that counts happens again in build.
        Component& proto = prototype(*out.type);
        for (const auto& [key, value] : it->items()) {
            std::string fp = pointer + "/fields/" + escapePointer(key);
            const FieldInfo* f = out.type->field(key);
            if (!f) {
                problem(problems, file, fp, "unknown field '" + key + "' of " + typeName);
                ok = false;
                continue;
            }
            LoadContext ctx;
            ctx.file = file;
            ctx.pointer = fp;
            std::string err;
            try {
                err = f->read(proto, value, ctx);
            } catch (const std::exception& e) {
                err = e.what();
            }
            if (!err.empty()) {
                problem(problems, file, fp, "field '" + key + "' of " + typeName + " (" + f->type + "): " + err);
                ok = false;
                continue;
            }
            // The trial read also lists the object paths a value names. "/Road/Car" fails
            // checkPath too, yet passes here because it has no ".." and resolveScenePath accepts a
            // leading slash.
            for (const auto& r : ctx.refs) {
                std::string why = r.path == "." ? std::string() : Resources::checkPath(r.path);
                if (!why.empty() && r.path.find("..") != std::string::npos) {
                    problem(problems, file, r.pointer, "object path '" + r.path + "' " + why);
                    ok = false;
                }
            }
            // The raw JSON is kept, not the value read, because each build reads it into a new
            // component. File, pointer and scope travel along, so after merging into another
            // definition an error still names its source and a reference still starts from the
            // right root.
            out.fields.push_back({f, value, file, fp, scope});
        }
    }
    return ok;
}

bool SceneLoader::parseNode(const Json& j, const std::string& file, const std::string& pointer, const std::string& scope,
                            ObjectDef& out, std::vector<LoadProblem>& problems, int depth) {
    if (!j.is_object()) {
        problem(problems, file, pointer, "expected an object node");
        return false;
    }
    static const std::set<std::string> kKeys = {"name", "template", "extends", "tag", "layer", "active", "position",
                                                "rotation", "scale", "persistent", "components", "children", "remove",
                                                "comment"};
    bool ok = true;
    for (const auto& [key, value] : j.items())
        if (!kKeys.count(key)) {
            problem(problems, file, pointer + "/" + escapePointer(key), "unknown key '" + key + "'");
            ok = false;
        }

    // A node built on a template starts from the template's definition.
    ObjectDef own;
    // The base is copied, so overrides merged into out leave the cached template unchanged. With
    // both keys present the "extends" definition ends up in out, as its copy replaces the first
    // one.
    for (const char* key : {"template", "extends"}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        if (!it->is_string()) {
            problem(problems, file, pointer + "/" + key, "expected a template path");
            return false;
        }
        const ObjectDef* base = loadTemplate(it->get<std::string>(), problems, depth + 1);
        if (!base) {
            problem(problems, file, pointer + "/" + key, "cannot use template '" + it->get<std::string>() + "'");
            return false;
        }
        out = *base;
    }

    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string()) {
            problem(problems, file, pointer + "/name", "expected a string");
            ok = false;
        } else {
            own.name = it->get<std::string>();
            own.nameSet = true;
        }
    }
    if (auto it = j.find("tag"); it != j.end()) {
        if (!it->is_string()) problem(problems, file, pointer + "/tag", "expected a string"), ok = false;
        else own.tag = it->get<std::string>();
    }
    if (auto it = j.find("layer"); it != j.end()) {
        if (!it->is_number_integer() || it->get<int>() < 0 || it->get<int>() > 31)
            problem(problems, file, pointer + "/layer", "expected a layer number 0 to 31"), ok = false;
        else own.layer = it->get<int>();
    }
    for (const char* key : {"active", "persistent", "remove"}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        if (!it->is_boolean()) {
            problem(problems, file, pointer + "/" + key, "expected true or false");
            ok = false;
            continue;
        }
        bool v = it->get<bool>();
        if (std::string_view(key) == "active") own.active = v;
        else if (std::string_view(key) == "persistent") own.persistent = v;
        else own.remove = v;
    }
    for (const char* key : {"position", "rotation", "scale"}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        glm::vec3 v;
        if (!readVec3(*it, v)) {
            problem(problems, file, pointer + "/" + key, "expected a list of 3 numbers");
            ok = false;
            continue;
        }
        if (std::string_view(key) == "position") own.position = v;
        else if (std::string_view(key) == "rotation") own.rotation = v;
        else own.scale = v;
    }
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) {
            problem(problems, file, pointer + "/components", "expected a list of components");
            ok = false;
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                ComponentDef c;
                if (parseComponent((*it)[i], file, pointer + "/components/" + std::to_string(i), scope, c, problems))
                    own.components.push_back(std::move(c));
                else
                    ok = false;
            }
        }
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) {
            problem(problems, file, pointer + "/children", "expected a list of object nodes");
            ok = false;
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                ObjectDef c;
                if (parseNode((*it)[i], file, pointer + "/children/" + std::to_string(i), scope, c, problems, depth))
                    own.children.push_back(std::move(c));
                else
                    ok = false;
            }
        }
    }
    if (!ok) return false;
    merge(out, own);
    if (!out.nameSet && !out.remove) {
        problem(problems, file, pointer, "an object needs a \"name\"");
        return false;
    }
    return true;
}

// Lays over onto base in place and calls itself for matching children. What over leaves unset
// keeps the value of base. The optional members are tested for presence, not for their value, so
// an active of false or a layer of 0 still overrides.
void SceneLoader::merge(ObjectDef& base, const ObjectDef& over) {
    if (over.nameSet) {
        base.name = over.name;
        base.nameSet = true;
    }
    if (over.tag) base.tag = over.tag;
    if (over.layer) base.layer = over.layer;
    if (over.active) base.active = over.active;
    if (over.position) base.position = over.position;
    if (over.rotation) base.rotation = over.rotation;
    if (over.scale) base.scale = over.scale;
    // An override can switch persistent on but not off, while remove is taken from the override
    // alone.
    base.persistent = base.persistent || over.persistent;
    base.remove = over.remove;

    // Components match by type, the k-th of a type in the override to the k-th in the base.
    std::map<const ComponentType*, int> seen;
    for (const ComponentDef& oc : over.components) {
        // With base types A, B, A and overrides A, A, k is 0 and then 1, which gives the first and
        // the last base component. A third A would find no match and be appended.
        int k = seen[oc.type]++;
        ComponentDef* match = nullptr;
        int found = 0;
        for (ComponentDef& bc : base.components)
            if (bc.type == oc.type && found++ == k) {
                match = &bc;
                break;
            }
        if (!match) {
            if (!oc.remove) base.components.push_back(oc);
            continue;
        }
        if (oc.remove) {
            // Marked now and erased after the loop; erasing here would shift the count for later
            // overrides of the same type.
            match->remove = true;
            continue;
        }
        if (oc.enabled) match->enabled = oc.enabled;
        for (const FieldAssign& f : oc.fields) {
            bool replaced = false;
            for (FieldAssign& bf : match->fields)
                if (bf.field == f.field) {
                    // The whole assignment is replaced, scope included: a reference overridden in
                    // a scene is then looked up from the scene, not from the template's root.
                    bf = f;
                    replaced = true;
                }
            if (!replaced) match->fields.push_back(f);
        }
    }
    std::erase_if(base.components, [](const ComponentDef& c) { return c.remove; });

    // Children match by name.
    std::vector<bool> used(base.children.size(), false);
    for (const ObjectDef& och : over.children) {
        ObjectDef* match = nullptr;
        // A base child is matched once, so two overrides named Wheel reach the first and the
        // second Wheel of the base instead of both changing the first.
        for (std::size_t i = 0; i < base.children.size(); ++i)
            if (!used[i] && base.children[i].name == och.name) {
                match = &base.children[i];
                used[i] = true;
                break;
            }
        if (match) {
            merge(*match, och);
        } else if (!och.remove) {
            base.children.push_back(och);
            used.push_back(true);  // a later same-named override is a new child too
        }
    }
    std::erase_if(base.children, [](const ObjectDef& c) { return c.remove; });
    // Appending keeps the base's templates ahead of the override's, and the node then stands as
    // root for references scoped to either.
    for (const std::string& t : over.templates) base.templates.push_back(t);
}

const ObjectDef* SceneLoader::loadTemplate(std::string_view path, std::vector<LoadProblem>& problems, int depth) {
    lookupKey_.clear();
    for (char ch : path) lookupKey_.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
    auto cached = templates_.find(lookupKey_);
    if (cached != templates_.end()) return cached->second.get();
    const std::string key = lookupKey_;  // nested look-ups below reuse lookupKey_
    // A template enters the cache after it has parsed, so a cycle such as A extending B extending
    // A finds no cached entry to stop at; the growing depth is what ends it.
    if (depth > kMaxTemplateDepth) {
        problem(problems, std::string(path), "", "templates extend each other in a cycle (or deeper than " +
                                                     std::to_string(kMaxTemplateDepth) + ")");
        return nullptr;
    }
    std::string why = Resources::checkPath(path);
    if (!why.empty()) {
        problem(problems, std::string(path), "", "template path rejected: " + why);
        return nullptr;
    }
    Resources* res = engine_.resources();
    std::optional<std::filesystem::path> file = res ? res->find(path, {".json", ""}) : std::nullopt;
    if (!file) {
        problem(problems, std::string(path), "", "template not found");
        return nullptr;
    }
    Json j;
    if (!readJsonFile(*file, j, problems)) return nullptr;
    auto def = std::make_unique<ObjectDef>();
    std::size_t before = problems.size();
    // A template is kept only when parsing it, including the templates it had to load, added no
    // problem. Failures aren't cached, so the next request reads the file again and reports again.
    if (!parseNode(j, file->string(), "", key, *def, problems, depth) || problems.size() != before) return nullptr;
    // Fields parsed from this file carry the same key as their scope, which is how build finds the
    // object their references start from.
    def->templates.push_back(key);
    // A file without its own name takes it from the file name: Truck.json gives Truck. parseNode
    // accepts such a file when its base supplied a name, and that inherited name is replaced here.
    if (!j.contains("name")) {
        def->name = file->stem().string();
        def->nameSet = true;
    }
    const ObjectDef* out = def.get();
    // The definition sits behind a pointer, so its address survives growth of the map; recipes and
    // template copies refer to it by that address until clearCache.
    templates_[key] = std::move(def);
    return out;
}

const ObjectDef* SceneLoader::templateDef(std::string_view path, std::vector<LoadProblem>& problems) {
    return loadTemplate(path, problems, 0);
}

bool SceneLoader::parseSceneText(const std::string& text, const std::string& file, PreparedScene& out,
                                 std::vector<LoadProblem>& problems) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::exception& e) {  // parse_error, and out_of_range for numbers too large
        problem(problems, file, "", std::string("malformed JSON: ") + e.what());
        return false;
    }
    if (!j.is_object()) {
        problem(problems, file, "", "expected a scene object {\"objects\": [...]}");
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : j.items())
        if (key != "objects" && key != "scene" && key != "comment") {
            problem(problems, file, "/" + escapePointer(key), "unknown key '" + key + "'");
            ok = false;
        }
    auto objs = j.find("objects");
    if (objs == j.end() || !objs->is_array()) {
        problem(problems, file, "/objects", "a scene needs an \"objects\" list");
        return false;
    }
    out.file = file;
    out.roots.clear();
    for (std::size_t i = 0; i < objs->size(); ++i) {
        ObjectDef def;
        // The empty scope marks fields written in the scene itself, whose references are looked up
        // from the scene's roots. Fields taken from a template keep that template's scope.
        if (parseNode((*objs)[i], file, "/objects/" + std::to_string(i), "", def, problems, 0))
            out.roots.push_back(std::move(def));
        else
            ok = false;
    }
    return ok;
}

bool SceneLoader::prepareScene(std::string_view name, PreparedScene& out) {
    std::vector<LoadProblem> problems;
    std::string why = Resources::checkPath(name);
    Resources* res = engine_.resources();
    std::optional<std::filesystem::path> file;
    if (why.empty() && name.find('/') == std::string_view::npos && res)
        file = res->find("scenes/" + std::string(name), {".json"});
    if (!file) {
        Log::error("SCENE: [" + std::string(name) + "] unknown scene" + (why.empty() ? "" : " (" + why + ")"));
        return false;
    }
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    bool ok = parseSceneText(ss.str(), file->string(), out, problems);
    if (!ok || !problems.empty()) {
        logProblems(problems);
        Log::error("SCENE: [" + std::string(name) + "] not loaded");
        return false;
    }
    out.name = file->stem().string();
    return true;
}

// Building

GameObject* SceneLoader::build(const ObjectDef& def, GameObject* parent, BuildState& st) {
    // Builds depth first: the object, its components, then its children. A field that fails to
    // read is logged, and the remaining fields still apply.
    GameObject* o = engine_.newObject(def.name, parent);
    if (st.markNodes) o->templateNode_ = &def;
    if (def.tag) o->setTag(*def.tag);
    if (def.layer) o->setLayer(*def.layer);
    if (def.active) o->activeSelf_ = *def.active;
    o->persistent_ = def.persistent;
    Transform& t = o->transform();
    if (def.position) t.setLocalPosition(*def.position);
    if (def.rotation) t.setLocalEulerAngles(*def.rotation);
    if (def.scale) t.setLocalScale(*def.scale);
    if (!parent) st.sceneRoots.push_back(o);

    // scopes works as a stack of the templates realised on the way down. Cutting it back after the
    // children keeps a template's root from being seen by the node's siblings.
    std::size_t scopesBefore = st.scopes.size();
    for (const std::string& tp : def.templates) st.scopes.emplace_back(tp, o);

    for (const ComponentDef& cd : def.components) {
        Component* c = o->addComponent(*cd.type);  // the object is not placed yet: no callbacks
        if (cd.enabled) c->enabled_ = *cd.enabled;
        for (const FieldAssign& fa : cd.fields) {
            LoadContext ctx;
            ctx.file = fa.file;
            ctx.pointer = fa.pointer;
            std::string err;
            try {
                err = fa.field->read(*c, fa.value, ctx);
            } catch (const std::exception& e) {
                err = e.what();
            }
            if (!err.empty()) Log::error("SCENE: [" + fa.file + "] " + fa.pointer + ": " + err);
            GameObject* scopeRoot = nullptr;
            // The search runs from the back, so when a template occurs twice on the way down the
            // nearest one is the root. Without a scope the root stays null and resolveRefs
            // searches the scene.
            if (!fa.scope.empty())
                for (auto it = st.scopes.rbegin(); it != st.scopes.rend(); ++it)
                    if (it->first == fa.scope) {
                        scopeRoot = it->second;
                        break;
                    }
            // References wait until the tree is complete, since a path may name an object that is
            // built later. Each holds a pointer to the ObjectRef it will fill, so the component
            // must stay alive until resolveRefs has run.
            for (auto& r : ctx.refs) st.refs.push_back({std::move(r), scopeRoot, fa.file});
        }
    }
    for (const ObjectDef& child : def.children) build(child, o, st);
    st.scopes.resize(scopesBefore);
    return o;
}

GameObject* SceneLoader::resolveScenePath(const BuildState& st, const std::string& path) const {
    std::string_view p = path;
    if (!p.empty() && p.front() == '/') p.remove_prefix(1);
    std::size_t slash = p.find('/');
    std::string_view first = p.substr(0, slash);
    // Roots of the scene being built come first, so a name found both there and in a loaded scene
    // gives the new object.
    std::vector<GameObject*> candidates = st.sceneRoots;
    for (GameObject* r : engine_.roots())  // objects already in the loaded scenes (persistent, or a live scene)
        if (std::find(candidates.begin(), candidates.end(), r) == candidates.end()) candidates.push_back(r);
    if (slash == std::string_view::npos) {
        // A plain name: the first object of that name anywhere, in scene order.
        GameObject* found = nullptr;
        for (GameObject* r : candidates) {
            Engine::forEachIn(*r, [&](GameObject& o) {
                if (!found && o.name() == first) found = &o;
            });
            if (found) return found;
        }
        return nullptr;
    }
    // Several roots may share the first name. For "Road/Car" each root called Road is tried until
    // one has a Car below it.
    for (GameObject* r : candidates)
        if (r->name() == first)
            if (Transform* t = r->transform().find(p.substr(slash + 1))) return &t->gameObject();
    return nullptr;
}

// Sets each collected reference, from its template's root when it has one and from the scene roots
// otherwise. A target that is missing or of the wrong kind leaves the reference as it was. With
// problems given the errors are gathered there; with null they are logged.
void SceneLoader::resolveRefs(BuildState& st, std::vector<LoadProblem>* problems) {
    for (PendingRef& pr : st.refs) {
        GameObject* target = nullptr;
        if (pr.scopeRoot) {
            if (pr.ref.path == "." || pr.ref.path.empty())
                target = pr.scopeRoot;
            else if (Transform* t = pr.scopeRoot->transform().find(pr.ref.path))
                target = &t->gameObject();
        } else {
            target = resolveScenePath(st, pr.ref.path);
        }
        std::string err;
        if (!target)
            err = "no object at path '" + pr.ref.path + "'";
        else if (pr.ref.accepts && !pr.ref.accepts(*target))
            err = "object '" + pr.ref.path + "' is not " + pr.ref.wants;
        if (!err.empty()) {
            if (problems)
                problem(*problems, pr.file, pr.ref.pointer, err);
            else
                Log::error("SCENE: [" + pr.file + "] " + pr.ref.pointer + ": " + err);
            continue;
        }
        pr.ref.target->set(target);
    }
    st.refs.clear();
}

void SceneLoader::buildScene(const PreparedScene& scene) {
    BuildState st;
    for (const ObjectDef& def : scene.roots) build(def, nullptr, st);
    // References are set across the whole scene before the first root is placed, because placing
    // can start callbacks that use them.
    resolveRefs(st, nullptr);
    for (GameObject* r : st.sceneRoots)
        if (engine_.resolve(r->id())) engine_.place(*r);
}

GameObject* SceneLoader::buildTemplate(std::string_view path, GameObject* parent) {
    std::vector<LoadProblem> problems;
    const ObjectDef* def = loadTemplate(path, problems, 0);
    if (!def) {
        logProblems(problems);
        Log::error("SCENE: [" + std::string(path) + "] cannot instantiate template");
        return nullptr;
    }
    TemplateRecipe& recipe = recipeFor(*def);
    // A kept copy is started again from the recipe's stored values, without reading the fields'
    // JSON. When none is left, the full build below makes a new tree.
    if (recipe.reusable && !recipe.spares.empty()) return reuseSpare(recipe, parent);
    BuildState st;
    st.markNodes = true;
    GameObject* root = build(*def, parent, st);
    root->setName(recipe.cloneName);
    root->recipe_ = &recipe;
    resolveRefs(st, nullptr);
    return root;
}

// Spare copies

bool SceneLoader::prebuild(std::string_view path, std::size_t copies) {
    std::vector<LoadProblem> problems;
    const ObjectDef* def = loadTemplate(path, problems, 0);
    if (!def) {
        logProblems(problems);
        Log::error("SCENE: [" + std::string(path) + "] cannot prepare template");
        return false;
    }
    TemplateRecipe& r = recipeFor(*def);
    // A template that can't be kept is still usable, so this counts as success: buildTemplate
    // builds it anew each time.
    if (!r.reusable) return true;
    // All the copies are made before any is kept: a kept copy gives back what its
    // components took (particle buffers), and the next copy would take that again,
    // leaving one set of buffers for all of them.
    std::vector<GameObject*> made;
    // spares is a flat list of nodes, one tree after another: 12 entries of a 4-node template are
    // 3 copies. Asking for 5 then makes 2 more, or fewer when the reserved room runs out.
    std::size_t have = r.spares.size() / r.nodes.size();
    std::size_t room = r.spares.capacity() - r.spares.size();
    while (have + made.size() < copies && (made.size() + 1) * r.nodes.size() <= room) {
        BuildState st;
        st.markNodes = true;
        GameObject* root = build(*def, nullptr, st);  // unplaced: no callbacks; references are set when it is used
        root->setName(r.cloneName);                   // its name's storage as a copy in play needs it
        root->recipe_ = &r;
        engine_.unlistRoot(*root);
        Engine::prepareAllIn(*root);
        made.push_back(root);
    }
    std::vector<GameObject*> order;
    for (GameObject* root : made) {
        order.clear();
        Engine::forEachIn(*root, [&](GameObject& o) { order.push_back(&o); });
        keepSpare(*root, order);  // a fresh copy of a reusable template always fits the room counted above
    }
    return true;
}

// Made once per definition and found by its address. The recipe sits behind a pointer because
// copies in play hold its address while the map grows.
TemplateRecipe& SceneLoader::recipeFor(const ObjectDef& def) {
    auto& slot = recipes_[&def];
    if (!slot) {
        slot = std::make_unique<TemplateRecipe>();
        slot->def = &def;
        slot->cloneName = def.name + "(Clone)";
        prepareRecipe(*slot);
    }
    return *slot;
}

void SceneLoader::prepareRecipe(TemplateRecipe& r) {
    // The tree depth first, each node's components read once into pristine
    // copies; the scope of each field's references is the innermost template
    // realised by a node on the way down, as when the tree is built.
    bool ok = true;
    std::vector<std::pair<std::string, std::size_t>> scopes;
    auto walk = [&](auto& self, const ObjectDef& d) -> void {
        // Nodes are numbered depth first and parts form one flat list, with firstPart giving each
        // node's start. A root with two components and a child with one give firstPart 0, 2, so
        // the child's component is part 2.
        const std::size_t node = r.nodes.size();
        r.nodes.push_back(&d);
        r.firstPart.push_back(r.parts.size());
        const std::size_t scopesBefore = scopes.size();
        for (const std::string& tp : d.templates) scopes.emplace_back(tp, node);
        for (const ComponentDef& cd : d.components) {
            TemplateRecipe::Part part;
            part.def = &cd;
            part.node = node;
            part.pristine = cd.type->create();
            Component& pristine = *part.pristine;
            // dynamic_cast to void* gives the start of the whole object, which can differ from the
            // address of its Component base. In-place construction needs that start, so the
            // distance between the two is kept.
            const char* full = static_cast<const char*>(dynamic_cast<void*>(&pristine));
            part.baseOffset = reinterpret_cast<const char*>(&pristine) - full;
            ok = ok && cd.type->madeThis(pristine);
            for (const FieldAssign& fa : cd.fields) {
                // A field without a copy function can't be restored from the pristine component,
                // so its template is built anew each time.
                if (!fa.field->copy) ok = false;
                LoadContext ctx;
                ctx.file = fa.file;
                ctx.pointer = fa.pointer;
                try {
                    // Starting a spare again reads no JSON and so reports no read errors. A
                    // template with a failing value stays with full builds, which log it.
                    if (!fa.field->read(pristine, fa.value, ctx).empty()) ok = false;
                } catch (const std::exception&) {
                    ok = false;
                }
                std::size_t scopeNode = 0;
                bool scoped = false;
                for (auto it = scopes.rbegin(); it != scopes.rend(); ++it)
                    if (it->first == fa.scope) {
                        scopeNode = it->second;
                        scoped = true;
                        break;
                    }
                for (auto& ref : ctx.refs) {
                    // The reference's place is kept as a distance from the object's start, which
                    // holds for each copy. One that starts 40 bytes into a 200-byte component is
                    // accepted; one in a separate heap buffer lies outside those bounds.
                    const std::ptrdiff_t offset = reinterpret_cast<const char*>(ref.target) - full;
                    const auto size = static_cast<std::ptrdiff_t>(cd.type->objectSize());
                    // A reference held outside the component (in a list) has no fixed place to restore.
                    if (!scoped || offset < 0 || offset + static_cast<std::ptrdiff_t>(sizeof(ObjectRef)) > size) {
                        ok = false;
                        continue;
                    }
                    r.refs.push_back({r.parts.size(), offset, scopeNode, std::move(ref.path), std::move(ref.accepts),
                                      std::move(ref.wants), fa.file, std::move(ref.pointer)});
                }
            }
            r.parts.push_back(std::move(part));
        }
        for (const ObjectDef& child : d.children) self(self, child);
        scopes.resize(scopesBefore);
    };
    walk(walk, *r.def);
    r.reusable = ok;
    // This capacity is the limit for kept copies: keepSpare refuses a tree that would pass it, so
    // keeping one doesn't grow the list.
    if (ok) r.spares.reserve(TemplateRecipe::kMaxSpares * r.nodes.size());
}

// Takes over a tree that is no longer needed, with order holding its nodes depth first. The checks
// come before the first change, so on false the tree is untouched and stays with its owner.
bool SceneLoader::keepSpare(GameObject& root, const std::vector<GameObject*>& order) {
    TemplateRecipe* r = root.recipe_;
    if (!r || !r->reusable || order.size() != r->nodes.size() || r->spares.size() + order.size() > r->spares.capacity())
        return false;
    // The tree as it is now must still be the template's: same nodes in the same
    // places, each with the template's components and nothing else.
    std::size_t k = 0;
    bool same = true;
    Engine::forEachIn(root, [&](GameObject& o) {
        if (!same) return;
        if (k >= order.size() || order[k] != &o || o.templateNode_ != r->nodes[k] ||
            o.transform().childCount() != r->nodes[k]->children.size() ||
            o.components_.size() != r->nodes[k]->components.size()) {
            same = false;
            return;
        }
        for (std::size_t j = 0; j < o.components_.size(); ++j) {
            const Component& c = *o.components_[j];
            if (!r->parts[r->firstPart[k] + j].def->type->madeThis(c)) same = false;
        }
        ++k;
    });
    if (!same || k != order.size()) return false;
    // Children first, as freeing goes, so the handle slots are handed out again in the same order.
    const std::size_t base = r->spares.size();
    r->spares.resize(base + order.size());  // within the reserved capacity
    for (std::size_t i = order.size(); i-- > 0;) {
        GameObject* o = order[i];
        // Out of the engine's lists first: that reads the components, which must still be alive.
        r->spares[base + i] = engine_.retire(*o);
        // The component's memory stays with its owner while no object lives in it. Until
        // constructInPlace runs there again, the component must not be used or deleted.
        for (auto& c : o->components_) c->type().destroyInPlace(*c);  // ends its life now, as freeing would
    }
    return true;
}

GameObject* SceneLoader::reuseSpare(TemplateRecipe& r, GameObject* parent) {
    const std::size_t n = r.nodes.size();
    // The last tree is taken, so no other entry has to move: with 3 copies of 4 nodes base is 8,
    // and entries 8 to 11 are the tree, its root at 8.
    const std::size_t base = r.spares.size() - n;
    GameObject* root = r.spares[base].get();
    nodeScratch_.clear();
    // Ownership moves to the engine in the next loop; these plain pointers, by node number, serve
    // the references afterwards.
    for (std::size_t i = 0; i < n; ++i) nodeScratch_.push_back(r.spares[base + i].get());
    for (std::size_t i = 0; i < n; ++i) {
        std::unique_ptr<GameObject> up = std::move(r.spares[base + i]);
        GameObject& o = *up;
        const ObjectDef& d = *r.nodes[i];
        // The last use may have changed these, so they are set again, with a fixed default where
        // the definition is silent: tag Untagged, layer 0, active, zero position, no rotation,
        // scale 1. assign reuses a string's storage when it is large enough.
        o.name_.assign(i == 0 ? std::string_view(r.cloneName) : std::string_view(d.name));
        o.tag_.assign(d.tag ? std::string_view(*d.tag) : std::string_view("Untagged"));
        o.layer_ = d.layer.value_or(0);
        o.activeSelf_ = d.active.value_or(true);
        o.activeInHierarchy_ = false;
        o.destroying_ = false;
        o.persistent_ = d.persistent;
        o.live_ = false;
        Transform& t = o.transform();
        t.setLocalPosition(d.position.value_or(glm::vec3(0.0f)));
        if (d.rotation)
            t.setLocalEulerAngles(*d.rotation);
        else
            t.setLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        t.setLocalScale(d.scale.value_or(glm::vec3(1.0f)));
        // Only the root is given the caller's parent. Depth-first order hands each parent over
        // before its children.
        engine_.adopt(std::move(up), i == 0 ? parent : nullptr, i == 0);
        for (std::size_t j = 0; j < o.components_.size(); ++j) {
            TemplateRecipe::Part& p = r.parts[r.firstPart[i] + j];
            // Steps back from the Component address to the start of the whole object. The new one
            // must begin exactly there, so that the pointer its owner already holds stays right.
            void* storage = reinterpret_cast<char*>(o.components_[j].get()) - p.baseOffset;
            Component* c = p.def->type->constructInPlace(storage);
            assert(c == o.components_[j].get());
            c->owner_ = &o;
            if (p.def->enabled) c->enabled_ = *p.def->enabled;
            // The constructor has set the defaults; the fields named in the definition are then
            // copied from the pristine component, which was read from JSON once.
            for (const FieldAssign& fa : p.def->fields) fa.field->copy(*c, *p.pristine);
            engine_.registerComponent(*c);
        }
    }
    r.spares.resize(base);
    // References, as a fresh build resolves them: relative to their template's root.
    for (const TemplateRecipe::Ref& ref : r.refs) {
        GameObject* scope = nodeScratch_[ref.scopeNode];
        GameObject* target = nullptr;
        if (ref.path.empty() || ref.path == ".")
            target = scope;
        else if (Transform* tr = scope->transform().find(ref.path))
            target = &tr->gameObject();
        if (!target || (ref.accepts && !ref.accepts(*target))) {
            Log::error("SCENE: [" + ref.file + "] " + ref.pointer + ": " +
                       (target ? "object '" + ref.path + "' is not " + ref.wants : "no object at path '" + ref.path + "'"));
            continue;
        }
        const TemplateRecipe::Part& p = r.parts[ref.part];
        GameObject& holder = *nodeScratch_[p.node];
        // ref.part less the node's first part is the component's index: part 2 with firstPart 2 is
        // component 0. Adding the stored offset to the object's start gives the same member that
        // was found in the pristine copy.
        char* full = reinterpret_cast<char*>(holder.components_[ref.part - r.firstPart[p.node]].get()) - p.baseOffset;
        reinterpret_cast<ObjectRef*>(full + ref.offset)->set(target);
    }
    return root;
}
void SceneLoader::freeSpares(TemplateRecipe& r) {
    // Kept components have ended: start them again so their owners free them the ordinary way.
    const std::size_t n = r.nodes.size();
    for (std::size_t i = 0; i < r.spares.size(); ++i) {
        GameObject& o = *r.spares[i];
        const std::size_t node = i % n;  // spares hold whole trees, depth first
        for (std::size_t j = 0; j < o.components_.size(); ++j) {
            const TemplateRecipe::Part& p = r.parts[r.firstPart[node] + j];
            p.def->type->constructInPlace(reinterpret_cast<char*>(o.components_[j].get()) - p.baseOffset);
        }
    }
    r.spares.clear();
}

void SceneLoader::clearSpares() {
    for (auto& [def, r] : recipes_) freeSpares(*r);
}

// Counts whole copies. Asking loads the template if needed but makes no recipe, so a template not
// yet used gives 0, as does one that fails to load.
std::size_t SceneLoader::spareCount(std::string_view templatePath) {
    std::vector<LoadProblem> problems;
    const ObjectDef* def = loadTemplate(templatePath, problems, 0);
    if (!def) return 0;
    auto it = recipes_.find(def);
    return it == recipes_.end() ? 0 : it->second->spares.size() / std::max<std::size_t>(it->second->nodes.size(), 1);
}

std::vector<LoadProblem> SceneLoader::validateAll() {
    std::vector<LoadProblem> problems;
    Resources* res = engine_.resources();
    if (!res) return problems;
    // Emptying the cache first makes the templates come from the files as they are now.
    clearCache();
    // References can be checked only against real objects, so each definition is built, resolved
    // with its problems collected, and destroyed without being placed.
    auto buildAndDrop = [&](const std::vector<ObjectDef>& roots) {
        BuildState st;
        for (const ObjectDef& def : roots) build(def, nullptr, st);
        resolveRefs(st, &problems);
        for (GameObject* r : st.sceneRoots) engine_.destroy(r);
    };
    for (const std::string& path : res->list("prefabs", ".json")) {
        const ObjectDef* def = loadTemplate(path, problems, 0);
        if (def) buildAndDrop({*def});
    }
    for (const std::string& path : res->list("scenes", ".json")) {
        auto file = res->find(path, {".json"});
        if (!file) continue;
        std::ifstream in(*file, std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        PreparedScene scene;
        if (parseSceneText(ss.str(), file->string(), scene, problems)) buildAndDrop(scene.roots);
    }
    return problems;
}

}  // namespace gr
