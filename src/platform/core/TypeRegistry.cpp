/*
 * Holds the table that maps class names to factories, fields and callable methods, and the
 * conversions that table needs. TypeRegistry::add() goes through addType(), and the builder then
 * fills the ComponentType with addField() and addMethod(). Later lookups go by name or, for
 * methods, by name id. The convertArg() overloads serve the by-name calls the builder wraps, while
 * the JSON readers return an empty string for success and an error text otherwise.
 */
#include "platform/core/TypeRegistry.h"

#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace gr {

const char* argKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "none";
        case ArgKind::Bool: return "bool";
        case ArgKind::Int: return "int";
        case ArgKind::Float: return "float";
        case ArgKind::String: return "string";
        case ArgKind::Vec3: return "vec3";
        case ArgKind::Object: return "object";
    }
    return "?";
}

std::unique_ptr<Component> ComponentType::create() const {
    std::unique_ptr<Component> c = factory_();
    // The stamp ties the component to its table entry, and madeThis() compares against it.
    c->type_ = this;
    return c;
}

void ComponentType::setInPlace(std::size_t size, std::type_index dynamicType, DestroyInPlace d, ConstructInPlace c) {
    size_ = size;
    dynamicType_ = dynamicType;
    destroyInPlace_ = d;
    constructInPlace_ = c;
}

// The stamp alone is not enough: the exact class must match too, because the in-place functions
// cast to it and build that class again in the same storage. A type without these functions
// answers false.
bool ComponentType::madeThis(const Component& c) const {
    return destroyInPlace_ && c.type_ == this && std::type_index(typeid(c)) == dynamicType_;
}

// Call only when rebuildsInPlace() is true, with storage of at least objectSize() bytes whose
// former object has been destroyed. The stamp went with that object and is set again here.
Component* ComponentType::constructInPlace(void* storage) const {
    Component* c = constructInPlace_(storage);
    c->type_ = this;
    return c;
}

// The result points into fields_, so a later addField() may invalidate it.
const FieldInfo* ComponentType::field(std::string_view name) const {
    for (const FieldInfo& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::method(Name name) const {
    if (!name.valid()) return nullptr;
    auto it = methodIndex_.find(name.id());
    return it == methodIndex_.end() ? nullptr : &methods_[it->second];
}

// A field of the same name is replaced where it stands, which keeps the order of the list and lets
// a class override what it inherited.
void ComponentType::addField(FieldInfo f) {
    for (FieldInfo& existing : fields_)
        if (existing.name == f.name) {
            existing = std::move(f);
            return;
        }
    fields_.push_back(std::move(f));
}

void ComponentType::addMethod(MethodInfo m) {
    auto it = methodIndex_.find(m.name.id());
    if (it != methodIndex_.end()) {
        methods_[it->second] = std::move(m);
        return;
    }
    // The index is taken before the push, so the third method gets 2. Positions are stored rather
    // than pointers because methods_ may move as it grows.
    methodIndex_[m.name.id()] = methods_.size();
    methods_.push_back(std::move(m));
}

// Copies the entries as they are now; later additions to the base do not show up here. The last
// registration of a name wins, so inherit first and then add the class's own members.
void ComponentType::inherit(const ComponentType& base) {
    for (const FieldInfo& f : base.fields_) addField(f);
    for (const MethodInfo& m : base.methods_) addMethod(m);
}

// In these overloads false leaves out untouched, and the builder's wrappers then throw
// BadArgument. An int counts as true unless it is 0; a float is not accepted.
bool convertArg(const Value& v, bool& out) {
    if (auto* b = std::get_if<bool>(&v)) return out = *b, true;
    if (auto* i = std::get_if<int>(&v)) return out = *i != 0, true;
    return false;
}

bool convertArg(const Value& v, int& out) {
    if (auto* i = std::get_if<int>(&v)) return out = *i, true;
    // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    if (auto* f = std::get_if<float>(&v)) return out = static_cast<int>(*f), true;
    if (auto* b = std::get_if<bool>(&v)) return out = *b ? 1 : 0, true;
    return false;
}

bool convertArg(const Value& v, float& out) {
    if (auto* f = std::get_if<float>(&v)) return out = *f, true;
    if (auto* i = std::get_if<int>(&v)) return out = static_cast<float>(*i), true;
    return false;
}

bool convertArg(const Value& v, std::string& out) {
    if (auto* s = std::get_if<std::string>(&v)) return out = *s, true;
    return false;
}

bool convertArg(const Value& v, glm::vec3& out) {
    if (auto* p = std::get_if<glm::vec3>(&v)) return out = *p, true;
    return false;
}

// The id is resolved at the moment of the call. An id without a running engine still converts, to
// nullptr, as does an empty value, so methods taking an object must be ready for null.
bool convertArg(const Value& v, GameObject*& out) {
    if (auto* id = std::get_if<ObjectId>(&v)) {
        Engine* e = Engine::currentOrNull();
        out = e ? e->resolve(*id) : nullptr;
        return true;
    }
    if (std::holds_alternative<std::monostate>(v)) return out = nullptr, true;
    return false;
}

// Built on first use, so it is ready even for registrations that run during static initialization.
TypeRegistry& TypeRegistry::global() {
    static TypeRegistry r;
    return r;
}

ComponentType& TypeRegistry::addType(const std::string& name, ComponentType::Factory f, std::type_index type) {
    auto it = byName_.find(name);
    if (it != byName_.end()) return *it->second;  // registering twice is harmless: members are replaced
    // Each type has its own heap allocation, so the reference returned here and the pointers in
    // both maps stay valid while types_ grows.
    types_.push_back(std::make_unique<ComponentType>(name, std::move(f)));
    byName_[name] = types_.back().get();
    byType_[type] = types_.back().get();
    return *types_.back();
}

const ComponentType* TypeRegistry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

// Field codecs that need no template

std::string readFloats(const Json& j, float* out, int n) {
    // The length must match exactly. Elements are written as they are read, so after an error out
    // may be partly filled.
    if (!j.is_array() || static_cast<int>(j.size()) != n) return "expected a list of " + std::to_string(n) + " numbers";
    for (int i = 0; i < n; ++i) {
        if (!j[static_cast<std::size_t>(i)].is_number()) return "expected a list of " + std::to_string(n) + " numbers";
        out[i] = j[static_cast<std::size_t>(i)].get<float>();
    }
    return {};
}

std::string readColor(const Json& j, glm::vec4& out) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 255, so the short form comes out opaque: "#ff8000" gives 255, 128,
            // 0, 255.
            unsigned v[4] = {0, 0, 0, 255};
            for (std::size_t i = 0; i + 1 < s.size() / 2 + 1 && i < 4; ++i) {
                std::size_t at = 1 + i * 2;
                if (at + 2 > s.size()) break;
                char* end = nullptr;
                std::string byte = s.substr(at, 2);
                v[i] = static_cast<unsigned>(std::strtoul(byte.c_str(), &end, 16));
                // strtoul stops at the first character that is no hex digit, so "1g" leaves end on
                // the g. out is assigned only after the loop, so a bad string leaves it unchanged.
                if (*end != '\0') return "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
            }
            out = glm::vec4(v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f);
            return {};
        }
        return "expected a colour \"#rrggbb\" or \"#rrggbbaa\"";
    }
    // List values are taken as they stand, without the division by 255 that hex pairs get.
    if (j.is_array() && j.size() == 3) {
        std::string err = readFloats(j, &out.x, 3);
        out.w = 1.0f;
        return err;
    }
    if (j.is_array() && j.size() == 4) return readFloats(j, &out.x, 4);
    return "expected a colour [r, g, b(, a)] or \"#rrggbb\"";
}

}  // namespace gr
