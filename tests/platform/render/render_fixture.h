#pragma once
// Off-screen rendering fixture: a small real GL surface, a camera, and golden
// image comparison with a tolerance.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "support/test_world.h"

namespace plinthar::test {

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;
    void SetUp() override;
    void TearDown() override { world_.reset(); }

    /// A camera at the origin showing 8 x 6 world units.
    Camera& MakeCamera(Color background = Color::Bytes(40, 44, 52));
    GameObject* MakeSprite(const std::string& spritePath, Vector2 pos, Color tint = Color::white(), int order = 0);
    /// Renders the current state.
    std::shared_ptr<Texture> Capture();
    /// Compares with tests/data/golden/NAME.png. With PLINTHAR_UPDATE_GOLDEN=1 the
    /// golden file is (re)written instead. A failing frame is kept beside the build.
    void ExpectGolden(const std::string& name);
    Color PixelAtWorld(const Texture& frame, Vector2 world) const;

    std::unique_ptr<TestWorld> world_;
    bool rendering_ = false;
};

}  // namespace plinthar::test
