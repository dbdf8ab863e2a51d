#pragma once
// A localized text mesh of the main menu (text in the 3D scene).

#include "localization/MainMenuLocalization.h"
#include "localization/LocalizedText.h"
#include "platform/render/TextMesh.h"

namespace gr {

class LocalizedTextmesh : public LocalizedText<LocalizedTextmesh, MainMenuLocalization, TextMesh> {
public:
    static constexpr const char* kSubscribeLog = "";  // text meshes subscribe silently

    void MainMenuChangeTextName() { refresh(); }
};

}  // namespace gr
