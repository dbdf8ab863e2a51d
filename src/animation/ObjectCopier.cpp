/*
 * Clones an object tree in two phases. A depth-first build creates the objects and components and
 * records both the original-to-copy pairs and the references met; once the whole tree exists,
 * references to originals inside it are moved to their copies, and the root is placed.
 */
#include "animation/ObjectCopier.h"

#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

namespace gr {

namespace {

struct CopyState {
    std::vector<std::pair<const GameObject*, GameObject*>> map;  // original -> copy
    std::vector<LoadContext::PendingRef> refs;                   // references to move into the copy
};

bool isReference(const FieldInfo& f) {
    const std::string_view t = f.type;
    return t == "object" || t == "component";
}

// Only the root's name gains the suffix. The pair is recorded before the children are built, so
// the map lists parents ahead of their descendants.
GameObject* build(Engine& engine, const GameObject& from, GameObject* parent, bool root, CopyState& st) {
    GameObject* o = engine.newObject(root ? from.name() + "(Clone)" : from.name(), parent);
    o->setTag(from.tag());
    o->setLayer(from.layer());
    o->setActive(from.activeSelf());
    const Transform& ft = from.transform();
    o->transform().setLocalPosition(ft.localPosition());
    o->transform().setLocalRotation(ft.localRotation());
    o->transform().setLocalScale(ft.localScale());
    st.map.emplace_back(&from, o);
    for (const auto& c : from.components()) {
        Component* n = o->addComponent(c->type());
        n->setEnabled(c->enabled());
        for (const FieldInfo& f : c->type().fields()) {
            if (f.copy) f.copy(*n, *c);
            if (!isReference(f)) continue;
            // Written as the target's path and read back, so a target inside the
            // copied tree can be found again among the copies.
            LoadContext ctx;
            ctx.file = "copy of " + from.path();
            ctx.pointer = "/" + f.name;
            std::string err = f.read(*n, f.write(*c), ctx);
            if (!err.empty()) Log::error("ENGINE: [" + from.path() + "] " + c->typeName() + "." + f.name + " not copied: " + err);
            // Set aside until the tree is complete, since the target's copy may not have been
            // built yet.
            for (LoadContext::PendingRef& r : ctx.refs) st.refs.push_back(std::move(r));
        }
    }
    for (const Transform* child : from.transform().children()) build(engine, child->gameObject(), o, false, st);
    return o;
}

}  // namespace

GameObject* ObjectCopier::copy(const GameObject& original, GameObject* parent) {
    Engine& engine = original.engine();
    CopyState st;
    GameObject* root = build(engine, original, parent, true, st);
    // The first original with the same path wins. A path that matches none lies outside the tree,
    // and that reference stays as build left it.
    for (const LoadContext::PendingRef& r : st.refs)
        for (const auto& [from, to] : st.map)
            if (from->path() == r.path) {
                // An empty accepts admits any copy; otherwise a copy it refuses leaves the
                // reference unchanged.
                if (!r.accepts || r.accepts(*to)) r.target->set(to);
                break;
            }
    engine.place(*root);
    // Looked up again by id after placing, so the caller gets what the engine then holds under
    // that id.
    return engine.resolve(root->id());
}

}  // namespace gr
