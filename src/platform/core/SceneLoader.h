#pragma once
// Scenes ("scenes/<Name>.json") and object templates ("prefabs/....json") as
// data. A file is parsed once into definitions, with every component type,
// field name and field value checked against the type registry; problems are
// reported with the file and the JSON pointer of the offending value, and a
// file with a problem is not used at all (nothing half-loaded).
//
// An object node:
//   { "name": "scriptObject", "tag": "Untagged", "layer": 0, "active": true,
//     "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],
//     "persistent": false,                      // survives scene loads
//     "template": "prefabs/obstacles/barrel",    // start from a template, then override
//     "components": [ { "type": "createtrack", "enabled": true, "fields": { ... } } ],
//     "children": [ ... ] }
// A template file holds one object node; "extends": "prefabs/..." starts it from
// another template. Overrides merge components by type (in order) and children
// by name; { "remove": true } drops an inherited component or child.
// Object references in fields are paths: relative to the template's root in a
// template ("." is the root itself), from the scene roots (or a plain name) in a scene.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Fields.h"
#include "platform/core/InstanceCache.h"

namespace gr {

class ComponentType;
class Component;
class Engine;
class GameObject;
struct FieldInfo;

struct LoadProblem {
    std::string file;
    std::string pointer;
    std::string message;
    std::string text() const;  // "file: pointer: message"
};

struct FieldAssign {
    const FieldInfo* field = nullptr;
    Json value;
    std::string file;
    std::string pointer;
    std::string scope;  // template path whose root the references are relative to; "" = scene
};

struct ComponentDef {
    const ComponentType* type = nullptr;
    std::optional<bool> enabled;
    std::vector<FieldAssign> fields;
    bool remove = false;  // an override that drops the inherited component
};

struct ObjectDef {
    std::string name;
    bool nameSet = false;
    bool remove = false;  // an override that drops the inherited child
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    std::optional<glm::vec3> position, rotation, scale;
    bool persistent = false;
    std::vector<ComponentDef> components;
    std::vector<ObjectDef> children;
    std::vector<std::string> templates;  // templates this node realises (for reference scopes)
};

class SceneLoader {
public:
    static constexpr int kMaxTemplateDepth = 16;  // extends/template chains deeper than this are a cycle

    struct PreparedScene {
        std::string name;  // canonical, from the file name
        std::string file;
        std::vector<ObjectDef> roots;
    };

    explicit SceneLoader(Engine& engine);
    ~SceneLoader();

    // Parses and checks a scene; false (and error lines) when it cannot be used.
    bool prepareScene(std::string_view name, PreparedScene& out);
    // Builds and places the prepared scene's objects.
    void buildScene(const PreparedScene& scene);
    // A template's objects under parent (not yet placed): a kept spare copy
    // made fresh again when there is one, else built; nullptr with an error line.
    GameObject* buildTemplate(std::string_view path, GameObject* parent);
    // Keeps a destroyed copy of a template (its callbacks have all run, it is
    // detached) for reuse when it still has the template's shape; order is its
    // tree, depth first. False: the caller frees it.
    bool keepSpare(GameObject& root, const std::vector<GameObject*>& order);
    // Reads a template and keeps up to `copies` ready-built spare copies (no
    // callbacks run until one is instantiated). False with an error line when it cannot load.
    bool prebuild(std::string_view path, std::size_t copies);
    // Frees every kept spare copy.
    void clearSpares();
    std::size_t spareCount(std::string_view templatePath);  // kept copies of a template (tests)
    // The checked definition of a template, cached; nullptr with problems.
    const ObjectDef* templateDef(std::string_view path, std::vector<LoadProblem>& problems);

    // Parses scene text (tests, fuzzing); problems name `file`.
    bool parseSceneText(const std::string& text, const std::string& file, PreparedScene& out, std::vector<LoadProblem>& problems);

    // Every scene and template the resources hold, each parsed, built unplaced
    // (no callbacks run) and its references resolved. Returns all problems.
    std::vector<LoadProblem> validateAll();

    // Forget cached templates (tests that write new files).
    void clearCache();

private:
    struct PendingRef {
        LoadContext::PendingRef ref;
        GameObject* scopeRoot;  // nullptr: scene scope
        std::string file;
    };
    struct BuildState {
        bool markNodes = false;  // remember each object's definition node (copies of templates)
        std::vector<PendingRef> refs;
        std::vector<GameObject*> sceneRoots;
        std::vector<std::pair<std::string, GameObject*>> scopes;  // template path -> its root, innermost last
    };

    bool parseNode(const Json& j, const std::string& file, const std::string& pointer, const std::string& scope,
                   ObjectDef& out, std::vector<LoadProblem>& problems, int depth);
    bool parseComponent(const Json& j, const std::string& file, const std::string& pointer, const std::string& scope,
                        ComponentDef& out, std::vector<LoadProblem>& problems);
    const ObjectDef* loadTemplate(std::string_view path, std::vector<LoadProblem>& problems, int depth);
    static void merge(ObjectDef& base, const ObjectDef& over);
    GameObject* build(const ObjectDef& def, GameObject* parent, BuildState& st);
    void resolveRefs(BuildState& st, std::vector<LoadProblem>* problems);
    GameObject* resolveScenePath(const BuildState& st, const std::string& path) const;
    Component& prototype(const ComponentType& type);
    TemplateRecipe& recipeFor(const ObjectDef& def);
    void prepareRecipe(TemplateRecipe& r);
    GameObject* reuseSpare(TemplateRecipe& r, GameObject* parent);
    static void freeSpares(TemplateRecipe& r);

    Engine& engine_;
    std::map<std::string, std::unique_ptr<ObjectDef>> templates_;  // lower-case path -> checked definition
    std::map<const ComponentType*, std::unique_ptr<Component>> prototypes_;
    std::map<const ObjectDef*, std::unique_ptr<TemplateRecipe>> recipes_;
    std::vector<GameObject*> nodeScratch_;  // the tree of the copy being reused, depth first
    std::string lookupKey_;  // lower-case template path of the latest look-up, reused so a look-up allocates nothing
};

}  // namespace gr
