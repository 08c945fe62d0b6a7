// Bank text from anywhere: it loads or is refused with AudioBankError, and the system stays usable.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/audio/audio_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static orvo::AudioSystem system;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        orvo::AudioBank bank = system.LoadBankText(text, "Fuzz", "/nonexistent-sound-folder");
        for (const orvo::AudioBus& bus : bank.GetBusList()) {
            orvo::AudioBus(bus).SetVolume(0.5f);
        }
        system.Mix(64);
    } catch (const orvo::AudioBankError&) {
    }
    system.UnloadAll();
    return 0;
}
