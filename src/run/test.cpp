/*
 * Stores three colours on the first frame and, when the overlay button reports a press, writes
 * them to the material properties _Color, _SpecColor and _Emission; before that first frame the
 * colours are all zeros.
 */
#include "run/test.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "run/RunPlatform.h"

using namespace gr;

void test::registerType(TypeRegistry& registry) { registry.add<test>("test"); }

void test::onFirstFrame() {
    color1 = {0.098f, 0.098f, 0.098f, 1.0f};
    color2 = {0.196f, 0.196f, 0.196f, 1.0f};
    color3 = {0.0f, 0.0f, 0.0f, 1.0f};
}

void test::onOverlay(Overlay& overlay) {
    if (overlay.button({0.0f, 0.0f, 100.0f, 100.0f}, "Change")) Change();
}

void test::Change() {
    setMaterialColor(gameObject(), "_Color", color1);
    setMaterialColor(gameObject(), "_SpecColor", color2);
    setMaterialColor(gameObject(), "_Emission", color3);
}
