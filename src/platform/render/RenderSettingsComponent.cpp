/*
 * Carries a scene's look into the global RenderSettings. Registration ties each scene field to a
 * member, creation pushes the members out together, and destruction restores the defaults. The
 * static applied_ names the component created last, and only that one may reset.
 */
#include "platform/render/RenderSettingsComponent.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderFields.h"

namespace gr {

void RenderSettingsComponent::registerType(TypeRegistry& r) {
    using C = RenderSettingsComponent;
    auto builder = r.add<C>("RenderSettings");
    builder.field("ambientLight", &C::ambient_).field("skybox", &C::skybox_).field("haloStrength", &C::haloStrength_);
    // The fog values live in a struct; each gets its own scene field.
    ComponentType& t = builder.type();
    auto fogField = [&t](const char* name, auto member) {
        using T = std::remove_reference_t<decltype(std::declval<FogSettings&>().*member)>;
        FieldInfo f;
        f.name = name;
        f.type = FieldCodec<T>::kType;
        // The stored lambdas outlive this call, so they copy the member pointer; t is used by
        // reference only while registering.
        f.read = [member](Component& c, const Json& j, LoadContext& ctx) {
            return FieldCodec<T>::read(j, static_cast<C&>(c).fog_.*member, ctx);
        };
        f.write = [member](const Component& c) { return FieldCodec<T>::write(static_cast<const C&>(c).fog_.*member); };
        t.addField(std::move(f));
    };
    fogField("fog", &FogSettings::enabled);
    fogField("fogColor", &FogSettings::color);
    fogField("fogMode", &FogSettings::mode);
    fogField("fogStart", &FogSettings::start);
    fogField("fogEnd", &FogSettings::end);
    fogField("fogDensity", &FogSettings::density);
}

void RenderSettingsComponent::onCreate() {
    RenderSettings::setFog(fog_);
    RenderSettings::setAmbientLight(ambient_);
    RenderSettings::setSkybox(skybox_);
    RenderSettings::setHaloStrength(haloStrength_);
    applied_ = this;
}

void RenderSettingsComponent::onDestroy() {
    // If another component was created before this one goes, its values are in force and a reset
    // here would wipe them.
    if (applied_ != this) return;
    RenderSettings::reset();
    applied_ = nullptr;
}

}  // namespace gr
