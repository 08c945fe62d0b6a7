// An off-screen GL ES 3 context for tests that draw (SDL_VIDEODRIVER=offscreen: Mesa's software rasteriser).
#pragma once
#include <memory>

#include <gtest/gtest.h>

#include "engine/render/graphics_device.h"

namespace orvo::testing {

class OffscreenContext {
public:
    OffscreenContext(int width, int height);
    ~OffscreenContext();
    bool IsValid() const { return _context != nullptr; }
    const char* Error() const { return _error.c_str(); }

private:
    void* _window = nullptr;
    void* _context = nullptr;
    std::string _error;
};

/// A device on a fresh off-screen context; the screen is 64x64 unless a test says otherwise.
class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<OffscreenContext> context;
    std::unique_ptr<GraphicsDevice> device;
};

}  // namespace orvo::testing
