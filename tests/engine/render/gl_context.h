// Tests that draw: an off-screen window (Mesa's software rasteriser) and a graphics device on its context.
#pragma once
#include <memory>

#include <gtest/gtest.h>

#include "engine/platform/window.h"
#include "engine/render/graphics_device.h"

namespace orvo::testing {

std::unique_ptr<Window> MakeOffscreenWindow(int width, int height);

/// A device on a fresh off-screen window of 64x64 pixels.
class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::unique_ptr<Window> window;
    std::unique_ptr<GraphicsDevice> device;
};

}  // namespace orvo::testing
