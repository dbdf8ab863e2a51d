#pragma once
// Per-class registration of components: the factory, the scene-set fields, and
// the names of the messages, delayed calls and routines a class answers. Scene
// and template loading checks every name against this table, so a misspelt
// name fails loudly at load, not silently in play.
//
//   registry.add<carscript>("carscript")
//       .field("cameraShot", &carscript::cameraShot)
//       .method("DecreasePlayerLife", &carscript::DecreasePlayerLife)
//       .routine("StartingScenario", &carscript::StartingScenario);

#include <functional>
#include <memory>
#include <typeinfo>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Name.h"
#include "platform/core/Routine.h"
#include "platform/core/Value.h"

namespace gr {

class Component;
class GameObject;

enum class ArgKind { None, Bool, Int, Float, String, Vec3, Object };
const char* argKindName(ArgKind k);

struct FieldInfo {
    std::string name;
    const char* type = "";
    std::function<std::string(Component&, const Json&, LoadContext&)> read;
    std::function<Json(const Component&)> write;
    // Copies the value from one component of the class to another (copies of
    // live objects); empty for values that cannot be copied.
    std::function<void(Component&, const Component&)> copy;
    // The member itself, for text fields only: a kept copy of a template hands
    // its strings' buffers to the next use, so long paths need no heap then.
    std::function<std::string*(Component&)> text;
};

struct MethodInfo {
    Name name;
    ArgKind arg = ArgKind::None;
    bool isRoutine = false;
    std::function<void(Component&, const Value&)> call;         // plain methods
    std::function<Routine(Component&, const Value&)> start;     // routines
};

class ComponentType {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    ComponentType(std::string name, Factory factory) : name_(std::move(name)), factory_(std::move(factory)) {}

    const std::string& name() const { return name_; }
    std::unique_ptr<Component> create() const;

    // Ends a component's life in its own storage and starts a fresh one there
    // (constructor defaults, nothing read yet), so a reused object behaves like
    // a new one without a trip to the heap. Only for components this type made.
    using DestroyInPlace = void* (*)(Component&);
    using ConstructInPlace = Component* (*)(void*);
    void setInPlace(std::size_t size, std::type_index dynamicType, DestroyInPlace d, ConstructInPlace c);
    bool rebuildsInPlace() const { return destroyInPlace_ != nullptr; }
    bool madeThis(const Component& c) const;       // c's dynamic type is the class this type makes
    std::size_t objectSize() const { return size_; }
    void* destroyInPlace(Component& c) const { return destroyInPlace_(c); }
    Component* constructInPlace(void* storage) const;

    const FieldInfo* field(std::string_view name) const;
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const MethodInfo* method(Name name) const;
    const MethodInfo* method(std::string_view name) const { return method(Name::find(name)); }
    const std::vector<MethodInfo>& methods() const { return methods_; }

    void addField(FieldInfo f);
    void addMethod(MethodInfo m);
    // Takes over everything a base class registered.
    void inherit(const ComponentType& base);

private:
    std::string name_;
    Factory factory_;
    std::size_t size_ = 0;
    std::type_index dynamicType_ = std::type_index(typeid(void));
    DestroyInPlace destroyInPlace_ = nullptr;
    ConstructInPlace constructInPlace_ = nullptr;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    std::unordered_map<std::uint32_t, std::size_t> methodIndex_;
};

// Converts a message argument to a parameter type; false when it cannot.
bool convertArg(const Value& v, bool& out);
bool convertArg(const Value& v, int& out);
bool convertArg(const Value& v, float& out);
bool convertArg(const Value& v, std::string& out);
bool convertArg(const Value& v, glm::vec3& out);
bool convertArg(const Value& v, GameObject*& out);

template <class A>
constexpr ArgKind argKindOf() {
    using T = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<T, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<T, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<T, float>) return ArgKind::Float;
    else if constexpr (std::is_same_v<T, std::string>) return ArgKind::String;
    else if constexpr (std::is_same_v<T, glm::vec3>) return ArgKind::Vec3;
    else if constexpr (std::is_same_v<T, GameObject*>) return ArgKind::Object;
    else static_assert(sizeof(T) == 0, "unsupported message argument type");
}

// Thrown inside a by-name call whose argument does not fit; caught at the callback boundary.
struct BadArgument : std::exception {
    const char* what() const noexcept override { return "message argument does not fit the method"; }
};

template <class C>
class TypeBuilder {
public:
    explicit TypeBuilder(ComponentType& type) : type_(type) {}

    template <class B, class T>
        requires std::is_base_of_v<B, C>
    TypeBuilder& field(const char* name, T B::*member) {
        FieldInfo f;
        f.name = name;
        f.type = FieldCodec<T>::kType;
        f.read = [member](Component& c, const Json& j, LoadContext& ctx) {
            return FieldCodec<T>::read(j, static_cast<C&>(c).*member, ctx);
        };
        f.write = [member](const Component& c) { return FieldCodec<T>::write(static_cast<const C&>(c).*member); };
        if constexpr (std::is_copy_assignable_v<T>)
            f.copy = [member](Component& to, const Component& from) { static_cast<C&>(to).*member = static_cast<const C&>(from).*member; };
        if constexpr (std::is_same_v<T, std::string>)
            f.text = [member](Component& c) { return &(static_cast<C&>(c).*member); };
        type_.addField(std::move(f));
        return *this;
    }

    template <class B>
        requires std::is_base_of_v<B, C>
    TypeBuilder& method(const char* name, void (B::*fn)()) {
        MethodInfo m;
        m.name = Name(name);
        m.call = [fn](Component& c, const Value&) { (static_cast<C&>(c).*fn)(); };
        type_.addMethod(std::move(m));
        return *this;
    }

    template <class B, class A>
        requires std::is_base_of_v<B, C>
    TypeBuilder& method(const char* name, void (B::*fn)(A)) {
        MethodInfo m;
        m.name = Name(name);
        m.arg = argKindOf<A>();
        m.call = [fn](Component& c, const Value& v) {
            std::remove_cvref_t<A> a{};
            if (!convertArg(v, a)) throw BadArgument();
            (static_cast<C&>(c).*fn)(a);
        };
        type_.addMethod(std::move(m));
        return *this;
    }

    template <class B>
        requires std::is_base_of_v<B, C>
    TypeBuilder& routine(const char* name, Routine (B::*fn)()) {
        MethodInfo m;
        m.name = Name(name);
        m.isRoutine = true;
        m.start = [fn](Component& c, const Value&) { return (static_cast<C&>(c).*fn)(); };
        type_.addMethod(std::move(m));
        return *this;
    }

    template <class B, class A>
        requires std::is_base_of_v<B, C>
    TypeBuilder& routine(const char* name, Routine (B::*fn)(A)) {
        MethodInfo m;
        m.name = Name(name);
        m.arg = argKindOf<A>();
        m.isRoutine = true;
        m.start = [fn](Component& c, const Value& v) {
            std::remove_cvref_t<A> a{};
            if (!convertArg(v, a)) throw BadArgument();
            return (static_cast<C&>(c).*fn)(a);
        };
        type_.addMethod(std::move(m));
        return *this;
    }

    TypeBuilder& inherit(const ComponentType& base) {
        type_.inherit(base);
        return *this;
    }

    ComponentType& type() { return type_; }

private:
    ComponentType& type_;
};

class TypeRegistry {
public:
    // The process-wide registry; the platform and each game folder add their classes once.
    static TypeRegistry& global();

    template <class C>
    TypeBuilder<C> add(const std::string& name) {
        ComponentType& t = addType(name, [] { return std::unique_ptr<Component>(new C()); }, std::type_index(typeid(C)));
        if (!t.rebuildsInPlace())  // a second registration keeps the first factory, and so its class
            t.setInPlace(
                sizeof(C), std::type_index(typeid(C)),
                [](Component& c) -> void* {
                    C* p = static_cast<C*>(&c);
                    std::destroy_at(p);
                    return p;
                },
                [](void* p) -> Component* { return std::construct_at(static_cast<C*>(p)); });
        return TypeBuilder<C>(t);
    }

    const ComponentType* find(std::string_view name) const;
    template <class C>
    const ComponentType* findType() const {
        auto it = byType_.find(std::type_index(typeid(C)));
        return it == byType_.end() ? nullptr : it->second;
    }
    const std::vector<std::unique_ptr<ComponentType>>& types() const { return types_; }

private:
    ComponentType& addType(const std::string& name, ComponentType::Factory f, std::type_index type);

    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, ComponentType*> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

}  // namespace gr
