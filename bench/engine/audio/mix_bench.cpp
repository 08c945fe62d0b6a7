// Cost of one device block (512 frames) of the mix with many voices playing through the bus tree.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/audio_system.h"

namespace orvo {
namespace {

std::filesystem::path ContentAudio() {
    const char* content = std::getenv("ORVO_CONTENT");
    return std::filesystem::path(content ? content : "content") / "audio";
}

void BM_MixBlock(benchmark::State& state) {
    AudioSystem system;
    system.LoadBankManifest(ContentAudio());
    std::vector<AudioEventInstance> voices;
    const auto events = system.GetBank("Sfx").GetEventList();
    for (int i = 0; i < state.range(0); ++i) {
        voices.push_back(events[static_cast<std::size_t>(i) % events.size()].CreateInstance());
    }
    system.GetEvent("event:/Music/InGame").CreateInstance().Start();
    std::vector<float> block(512 * AudioSystem::kChannels);
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 8 == 0) {
            for (AudioEventInstance& voice : voices) {
                voice.Start();  // keep every voice sounding
            }
        }
        system.MixInto(block);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * 512);
}
BENCHMARK(BM_MixBlock)->Arg(1)->Arg(16)->Arg(64);

}  // namespace
}  // namespace orvo
