#pragma once
// Spare copies of templates. Effects and pickups are instantiated and
// destroyed all run long; building each copy from its definition costs a few
// dozen heap allocations. Instead a destroyed copy whose shape is still the
// template's (same objects, same components, nothing added or removed) is kept
// here with its components ended in place, and the next instantiation of the
// template starts fresh components in the same storage, copies the
// template's field values into them from pristine components read once (text
// fields into the buffers the old ones had), and
// resolves the template's object references again. The objects get new
// handles, so stale references see the old copy as gone, and every lifecycle
// callback runs as it does for a new copy.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gr {

class Component;
class ComponentType;
class GameObject;
struct ComponentDef;
struct ObjectDef;

struct TemplateRecipe {
    static constexpr std::size_t kMaxSpares = 48;  // more copies of one template alive at once are freed, not kept

    struct Part {
        const ComponentDef* def = nullptr;
        std::size_t node = 0;                 // depth-first index of the object that carries it
        std::unique_ptr<Component> pristine;  // constructor defaults plus the template's field values
        std::ptrdiff_t baseOffset = 0;        // where the Component base sits inside the full object
        std::size_t firstText = 0;            // its first text field among the copy's (see keptText)
    };
    struct Ref {
        std::size_t part = 0;        // component (depth-first over the tree) that holds the reference
        std::ptrdiff_t offset = 0;   // of the reference inside that component's full object
        std::size_t scopeNode = 0;   // node the path is relative to
        std::string path;
        std::function<bool(GameObject&)> accepts;
        std::string wants;
        std::string file;
        std::string pointer;
    };

    const ObjectDef* def = nullptr;
    std::string cloneName;                    // the template's name with "(Clone)"
    std::vector<const ObjectDef*> nodes;      // the tree, depth first, parents before children
    std::vector<std::size_t> firstPart;       // per node: index of its first component in parts
    std::vector<Part> parts;
    std::vector<Ref> refs;
    bool reusable = false;                    // false: every field copies and every reference has a place
    std::vector<std::unique_ptr<GameObject>> spares;  // whole trees, nodes.size() entries each, depth first
    // The string buffers of the kept copies' text fields (those the template
    // sets), textFields a copy, in part order: ending a component frees its
    // strings, so they are moved out first and handed to the next use.
    std::size_t textFields = 0;
    std::vector<std::string> keptText;
};

}  // namespace gr
