// `orvo-lab clips --out DIR`: draws the game's video clips frame by frame and encodes them (Theora in Ogg)
// into DIR, the content's video/ folder. Each clip loops: its last frame leads back into its first.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>

#include "apps/orvo-lab/lab_command.h"
#include "engine/video/video_clip.h"

namespace orvo::lab {
namespace {

/// Light rays turning slowly about the middle in a blue glow, on black (it is added to what is below):
/// the backdrop of a box waiting to be opened. One turn of the ray pattern per clip, so it loops without a seam.
std::vector<std::vector<std::uint8_t>> GachaRays(int width, int height, int frames) {
    constexpr int kRays = 12;
    std::vector<std::vector<std::uint8_t>> clip;
    for (int f = 0; f < frames; ++f) {
        const float turn = 2 * std::numbers::pi_v<float> * static_cast<float>(f) / frames / kRays;
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const float dx = (x + 0.5f - width / 2.0f) / (height / 2.0f);
                const float dy = (y + 0.5f - height / 2.0f) / (height / 2.0f);
                const float r = std::sqrt(dx * dx + dy * dy);
                const float angle = std::atan2(dy, dx) + turn;
                const float ray = std::pow(0.5f + 0.5f * std::cos(angle * kRays), 6.0f);
                const float glow = std::exp(-r * 1.6f);
                // Black towards the rectangle's edges: the clip is laid over the screen as added light.
                const float edge = std::min({x, width - 1 - x, y, height - 1 - y}) / (height * 0.3f);
                const float fade = std::min(1.0f, edge) * std::min(1.0f, edge);
                const float light = std::min(1.0f, (glow * 0.6f + ray * glow * 0.9f) * fade);
                std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                p[0] = static_cast<std::uint8_t>(150 * light);
                p[1] = static_cast<std::uint8_t>(140 * light);
                p[2] = static_cast<std::uint8_t>(230 * light);
                p[3] = 255;
            }
        clip.push_back(std::move(rgba));
    }
    return clip;
}

int Clips(const std::vector<std::string>& arguments) {
    std::filesystem::path out;
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i)
        if (arguments[i] == "--out")
            out = arguments[i + 1];
    if (out.empty()) {
        std::fprintf(stderr, "orvo-lab clips: --out DIR names the folder the clips go to\n");
        return 2;
    }
    try {
        std::filesystem::create_directories(out);
        constexpr int kWidth = 320, kHeight = 180, kFrames = 48, kRate = 24;
        const std::vector<std::uint8_t> bytes = EncodeVideo(GachaRays(kWidth, kHeight, kFrames), kWidth, kHeight, kRate);
        const std::filesystem::path file = out / "GachaRays.ogv";
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                   static_cast<std::streamsize>(bytes.size()));
        VideoClip check(file.string(), bytes);  // what the game will read
        std::printf("%s: %d frames of %dx%d at %d a second, %zu bytes\n", file.string().c_str(), kFrames,
                    check.Width(), check.Height(), kRate, bytes.size());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvo-lab clips: %s\n", error.what());
        return 1;
    }
    return 0;
}

}  // namespace

ORVO_LAB_COMMAND("clips", "draw and encode the game's video clips into a folder", Clips);

}  // namespace orvo::lab
