// Leaving the main menu: the loading overlay comes up and the level buttons go,
// so nothing on the menu takes a press while the next scene loads.
#include <gtest/gtest.h>

#include "frontend/MainMenuUI.h"
#include "platform/core/Log.h"
#include "support/FrontendScene.h"

using namespace gr;

namespace {

// Sits on the level buttons' group and notes, when the group goes out of sight,
// whether it was hidden by itself (not taken down with the whole scene) while the
// overlay showed.
class HiddenProbe : public Component {
public:
    static inline bool hiddenUnderOverlay = false;
    static inline bool disabledAtAll = false;
    ObjectRef overlay;
    void onDisable() override {
        disabledAtAll = true;
        GameObject* o = overlay.get();
        if (!gameObject().activeSelf() && o && o->activeSelf()) hiddenUnderOverlay = true;
    }
    static void registerOnce() {
        static bool done = false;
        if (done) return;
        done = true;
        TypeRegistry::global().add<HiddenProbe>("TestHiddenProbe");
    }
};

struct Menu : test::FrontendScene {
    Menu() : FrontendScene("MainMenu", 1) {
        HiddenProbe::registerOnce();
        HiddenProbe::hiddenUnderOverlay = HiddenProbe::disabledAtAll = false;
        frames(2);
    }
    MainMenuUI* ui() { return component<MainMenuUI>("scriptObject"); }
    GameObject* levels() { return find("MainMenu/LevelSelection"); }
};

}  // namespace

TEST(MainMenuUILoading, TheLevelButtonsResolveInTheMenuScene) {
    Menu m;
    ASSERT_TRUE(m.loaded());
    GameObject* levels = m.levels();
    ASSERT_NE(levels, nullptr) << "the menu scene has no MainMenu/LevelSelection";
    for (const char* b : {"btnBeginner", "btnAma", "btnPro", "btnMaster"})
        EXPECT_NE(levels->transform().find(b), nullptr) << b << " is one of the level buttons";
    EXPECT_FALSE(Log::contains("SCENE: [MainMenu] not found"));
}

TEST(MainMenuUILoading, ALevelButtonHidesTheLevelsUnderTheOverlayBeforeTheTruckSelectionLoads) {
    Menu m;
    MainMenuUI* ui = m.ui();
    ASSERT_NE(ui, nullptr);
    GameObject* levels = m.levels();
    ASSERT_NE(levels, nullptr);
    auto& probe = levels->addComponent<HiddenProbe>();
    probe.overlay = ui->goLoading.get();
    ASSERT_FALSE(ui->goLoading.get()->activeSelf()) << "the overlay starts hidden";

    ui->btnClick("btnPro");
    for (int i = 0; i < 30 && m.engine().sceneName() == "MainMenu"; ++i) m.frames(1);
    EXPECT_EQ(m.engine().sceneName(), "TruckSelection");
    EXPECT_TRUE(HiddenProbe::disabledAtAll);
    EXPECT_TRUE(HiddenProbe::hiddenUnderOverlay) << "the level buttons stayed up until the scene went";
    EXPECT_FALSE(Log::contains("SCENE: [MainMenu/LevelSelection] not found"));
}

TEST(MainMenuUILoading, TheStoryShowsTheOverlayWithoutTheLevelsForHalfASecond) {
    Menu m;
    MainMenuUI* ui = m.ui();
    ASSERT_NE(ui, nullptr);
    ui->startRoutine("GoStoryScene");
    m.frames(20);  // past the 0.1 s click, inside the 0.5 s wait
    ASSERT_EQ(m.engine().sceneName(), "MainMenu");
    EXPECT_TRUE(ui->goLoading.get()->activeSelf());
    EXPECT_EQ(m.engine().findIfPresent("MainMenu/LevelSelection"), nullptr) << "the level buttons are hidden";
    EXPECT_EQ(m.engine().findIfPresent("bgmusic"), nullptr) << "the menu music is gone";
    m.frames(40);
    EXPECT_EQ(m.engine().sceneName(), "Story");
}
