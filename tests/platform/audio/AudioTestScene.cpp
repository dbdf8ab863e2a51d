/*
 * Builds and tears down the headless world the audio tests run in: a temporary folder of clips,
 * resources over it, an engine and an audio system on top. Each layer uses the one before, so the
 * order of construction matters.
 */
#include "AudioTestScene.h"

#include <unistd.h>

#include "app/Registration.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace gr::testing {

AudioWorld::AudioWorld(const std::vector<std::pair<std::string, double>>& clips, bool device, AudioDeviceOpener* opening) {
    static int counter = 0;
    // Process id and counter keep parallel runs and several worlds in one test apart.
    root = std::filesystem::temp_directory_path() / ("gunroad_audio_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    for (const auto& [path, seconds] : clips) writeClip(root, path, seconds);
    resources = std::make_unique<Resources>(std::vector<std::filesystem::path>{root});
    registerAllComponents(TypeRegistry::global());
    EngineDef def;
    def.resources = resources.get();
    engine = std::make_unique<Engine>(def);
    AudioDef ad;
    ad.openDevice = device;
    ad.opening = opening;
    audio = std::make_unique<AudioSystem>(*engine, ad);
}

AudioWorld::~AudioWorld() {
    // The audio system was built on the engine, so it goes first.
    audio.reset();
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

AudioSource& AudioWorld::source(const std::string& clip, const std::string& name) {
    GameObject* o = engine->createObject(name);
    auto& s = o->addComponent<AudioSource>();
    s.setClip(clip);
    return s;
}

}  // namespace gr::testing
