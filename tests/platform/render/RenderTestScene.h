#pragma once
// A throwaway asset folder and an engine on it, for tests that load scenes,
// materials and meshes from files the way the game does.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/Registration.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Backend.h"
#include "platform/window/Screen.h"

namespace gr::test {

class AssetFolder {
public:
    AssetFolder() {
        static int n = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("gunroad-render-test-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        std::filesystem::create_directories(dir_);
    }
    ~AssetFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::filesystem::path& dir() const { return dir_; }
    void write(const std::string& rel, const std::string& text) const {
        std::filesystem::path p = dir_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

private:
    std::filesystem::path dir_;
};

// An engine whose resources are the folder; the screen is 1280 x 720 unless a test changes it.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerAllComponents(TypeRegistry::global());
        Log::setQuiet(true);
        Log::clearRecent();
        Screen::setSize(1280, 720);
        Input::get().reset();
        UiSystem::resetInput();
        RenderAssets::clear();
        RenderSettings::reset();
    }
    void TearDown() override {
        if (engine_) backend_->detach(*engine_);
        engine_.reset();
        resources_.reset();
        RenderAssets::clear();
        Log::setQuiet(false);
    }
    Engine& engine() {
        if (!engine_) {
            resources_ = std::make_unique<Resources>(std::vector<std::filesystem::path>{assets_.dir()});
            EngineDef def;
            def.resources = resources_.get();
            engine_ = std::make_unique<Engine>(def);
            // The headless backend, as a --headless run has it: input each frame and the overlay passes.
            backend_ = makeHeadlessBackend();
            std::string error;
            BackendDef bdef;
            bdef.width = Screen::width();
            bdef.height = Screen::height();
            backend_->open(bdef, error);
            backend_->attach(*engine_);
        }
        return *engine_;
    }
    // Builds a scene from text ({"objects": [...]}); fails the test on a problem.
    void load(const std::string& sceneText) {
        assets_.write("scenes/Test.json", sceneText);
        Engine& e = engine();
        resources_->rescan();
        ASSERT_TRUE(e.loadSceneNow("Test")) << "the test scene did not load";
    }
    void frame(float dt = 1.0f / 60.0f) { engine().runFrame(dt); }

    AssetFolder assets_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Backend> backend_;
};

}  // namespace gr::test
