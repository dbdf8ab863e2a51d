#pragma once
// How scene-set fields are read from scene and template files, and written to
// reports. One codec per field type; the registry picks it from the member's type.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/ObjectRef.h"

namespace gr {

class GameObject;
class Resources;

using Json = nlohmann::json;

// What a loader knows while it reads one file; collects object references to
// resolve once the whole tree exists.
struct LoadContext {
    struct PendingRef {
        std::string path;
        ObjectRef* target = nullptr;
        std::string pointer;                          // where in the file the path was written
        std::function<bool(GameObject&)> accepts;     // e.g. "carries a Camera"
        std::string wants;                            // for the error line
    };

    std::string file;
    std::string pointer;
    std::vector<PendingRef> refs;
};

// An enumeration member as scenes and reports spell it.
struct EnumMember {
    const char* name;
    int value;
};

// Enumerations used in fields or reports declare their members next to them:
//   constexpr auto enumMembers(carscript::StromStatus*) { return std::array{EnumMember{"deactive", 0}, ...}; }
template <class E>
concept DeclaredEnum = std::is_enum_v<E> && requires { enumMembers(static_cast<E*>(nullptr)); };

template <DeclaredEnum E>
const char* enumName(E v) {
    for (const EnumMember& m : enumMembers(static_cast<E*>(nullptr)))
        if (m.value == static_cast<int>(v)) return m.name;
    return "";
}

template <DeclaredEnum E>
bool enumFromName(std::string_view name, E& out) {
    for (const EnumMember& m : enumMembers(static_cast<E*>(nullptr)))
        if (name == m.name) {
            out = static_cast<E>(m.value);
            return true;
        }
    return false;
}

// A Color is a vec4 in [0, 1]; scenes write [r, g, b, a] or "#rrggbb" / "#rrggbbaa".
using Color = glm::vec4;

template <class T, class = void>
struct FieldCodec;

// Every codec returns "" on success or a short reason ("expected a number").
template <>
struct FieldCodec<bool> {
    static constexpr const char* kType = "bool";
    static std::string read(const Json& j, bool& out, LoadContext&) {
        if (!j.is_boolean()) return "expected true or false";
        out = j.get<bool>();
        return {};
    }
    static Json write(const bool& v) { return v; }
};

template <>
struct FieldCodec<int> {
    static constexpr const char* kType = "int";
    static std::string read(const Json& j, int& out, LoadContext&) {
        if (!j.is_number_integer()) return "expected an integer";
        out = j.get<int>();
        return {};
    }
    static Json write(const int& v) { return v; }
};

template <>
struct FieldCodec<float> {
    static constexpr const char* kType = "float";
    static std::string read(const Json& j, float& out, LoadContext&) {
        if (!j.is_number()) return "expected a number";
        out = j.get<float>();
        return {};
    }
    static Json write(const float& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static constexpr const char* kType = "string";
    static std::string read(const Json& j, std::string& out, LoadContext&) {
        if (!j.is_string()) return "expected a string";
        out = j.get<std::string>();
        return {};
    }
    static Json write(const std::string& v) { return v; }
};

std::string readFloats(const Json& j, float* out, int n);

template <>
struct FieldCodec<glm::vec2> {
    static constexpr const char* kType = "vec2";
    static std::string read(const Json& j, glm::vec2& out, LoadContext&) { return readFloats(j, &out.x, 2); }
    static Json write(const glm::vec2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<glm::vec3> {
    static constexpr const char* kType = "vec3";
    static std::string read(const Json& j, glm::vec3& out, LoadContext&) { return readFloats(j, &out.x, 3); }
    static Json write(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }
};

std::string readColor(const Json& j, glm::vec4& out);

template <>
struct FieldCodec<glm::vec4> {
    static constexpr const char* kType = "color";
    static std::string read(const Json& j, glm::vec4& out, LoadContext&) { return readColor(j, out); }
    static Json write(const glm::vec4& v) { return Json::array({v.x, v.y, v.z, v.w}); }
};

template <DeclaredEnum E>
struct FieldCodec<E> {
    static constexpr const char* kType = "enum";
    static std::string read(const Json& j, E& out, LoadContext&) {
        if (j.is_number_integer()) {
            out = static_cast<E>(j.get<int>());
            return {};
        }
        if (j.is_string() && enumFromName(j.get<std::string>(), out)) return {};
        std::string names;
        for (const EnumMember& m : enumMembers(static_cast<E*>(nullptr))) names += std::string(names.empty() ? "" : ", ") + m.name;
        return "expected one of " + names;
    }
    static Json write(const E& v) { return enumName(v); }
};

template <>
struct FieldCodec<ObjectRef> {
    static constexpr const char* kType = "object";
    static std::string read(const Json& j, ObjectRef& out, LoadContext& ctx) {
        if (j.is_null()) {
            out.reset();
            return {};
        }
        if (!j.is_string()) return "expected an object path";
        ctx.refs.push_back({j.get<std::string>(), &out, ctx.pointer, nullptr, "an object"});
        return {};
    }
    static Json write(const ObjectRef& v);
};

// Component references accept an object path; the object must carry a T.
template <class T>
struct FieldCodec<ComponentRef<T>> {
    static constexpr const char* kType = "component";
    static std::string read(const Json& j, ComponentRef<T>& out, LoadContext& ctx) {
        std::string err = FieldCodec<ObjectRef>::read(j, out.object(), ctx);
        if (err.empty() && !j.is_null()) {
            ctx.refs.back().accepts = [](GameObject& o) { return ComponentRef<T>::accepts(o); };
            ctx.refs.back().wants = "an object with the component this field needs";
        }
        return err;
    }
    static Json write(const ComponentRef<T>& v) { return FieldCodec<ObjectRef>::write(v.object()); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static constexpr const char* kType = "list";
    static std::string read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
        if (!j.is_array()) return "expected a list";
        out.clear();
        out.resize(j.size());  // sized first: pending references point into the elements
        std::string base = ctx.pointer;
        for (std::size_t i = 0; i < j.size(); ++i) {
            ctx.pointer = base + "/" + std::to_string(i);
            std::string err = FieldCodec<T>::read(j[i], out[i], ctx);
            if (!err.empty()) {
                return err + " at item " + std::to_string(i);
            }
        }
        ctx.pointer = base;
        return {};
    }
    static Json write(const std::vector<T>& v) {
        Json a = Json::array();
        for (const T& e : v) a.push_back(FieldCodec<T>::write(e));
        return a;
    }
};

}  // namespace gr
