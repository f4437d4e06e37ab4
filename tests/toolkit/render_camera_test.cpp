/*
 * Checks two toolkit helpers against a live engine world: per-renderer material overrides, and the
 * main camera lookup with its conversion to canvas coordinates. The renderer cases share a fixture
 * with two renderers on one material, so a change that leaks out of `a` shows up on `b`. The
 * camera cases build their own world and tag their cameras "MainCamera" for the lookup, which
 * takes no arguments.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Shader.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/toolkit/helpers/Helpers.hpp"
#include "game/toolkit/render/RendererExtension.hpp"

using Brightforge::RendererExtension;
using Brightforge::Helpers::Helpers;

namespace {

class RendererExtensionTest : public ::testing::Test {
 protected:
  RendererExtensionTest() {
    material = engine::Material::Create(engine::Shader::Find("Standard"), "Shared");
    a = world.CreateGameObject("A")->AddComponent<engine::MeshRenderer>();
    b = world.CreateGameObject("B")->AddComponent<engine::MeshRenderer>();
    a->SetSharedMaterial(material);
    b->SetSharedMaterial(material);
  }
  engine::World world;
  engine::MaterialPtr material;
  engine::MeshRenderer* a;
  engine::MeshRenderer* b;
};

TEST_F(RendererExtensionTest, OverridesOneRendererWithoutCopies) {
  RendererExtension::SetMaterialProperty(a, "_Glow", 3);  // an integer becomes a float
  RendererExtension::SetMaterialProperty(a, "_Tint", engine::Color{1, 0, 0, 1});
  // A property can be addressed by name or by the id from PropertyToID; the read of `_Offset` by
  // name below must reach the same entry.
  RendererExtension::SetMaterialProperty(a, engine::Shader::PropertyToID("_Offset"), engine::Vector4(1, 2, 3, 4));
  RendererExtension::SetMaterialProperty(a, "_Detail", Brightforge::TextureValue{"stripes"});
  EXPECT_FLOAT_EQ(a->propertyBlock().GetFloat("_Glow"), 3.0f);
  EXPECT_TRUE(a->propertyBlock().HasFloat("_Glow"));
  EXPECT_EQ(a->propertyBlock().GetColor("_Tint"), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(a->propertyBlock().GetVector("_Offset"), engine::Vector4(1, 2, 3, 4));
  EXPECT_EQ(a->propertyBlock().GetTexture("_Detail"), "stripes");
  // The overrides live in the property block of `a`, so `b` gets no block, and both go on pointing
  // at one material with no copy made.
  EXPECT_FALSE(b->HasPropertyBlock());
  EXPECT_EQ(a->materialCopies(), 0);
  EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
}

TEST_F(RendererExtensionTest, UnsupportedValuesWarnAndChangeNothing) {
  RendererExtension::SetMaterialProperty(a, "_Glow", 1.5f);
  engine::LogCapture log;
  RendererExtension::SetMaterialProperty(a, "_Name", std::string("text"));
  RendererExtension::SetMaterialProperty(a, "_Glow", 2.0);  // a double is not a float
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
  // The prefix alone is compared, because the full spelling of the string type differs between
  // standard libraries.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Value type std::"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Value type double not supported."));
  EXPECT_FALSE(a->propertyBlock().HasProperty("_Name"));
  // A refused value leaves the earlier override in place: 1.5 stays.
  EXPECT_FLOAT_EQ(a->propertyBlock().GetFloat("_Glow"), 1.5f);
}

TEST(HelpersCamera, MainCameraIsCachedUntilItGoes) {
  engine::World world;
  // The miss must not stick: the same call has to find the camera added below.
  EXPECT_EQ(Helpers::mainCamera(), nullptr);
  engine::GameObject* first = world.CreateGameObject("Cam");
  first->SetTag("MainCamera");
  engine::Camera* cam = first->AddComponent<engine::Camera>();
  EXPECT_EQ(Helpers::mainCamera(), cam);
  engine::GameObject* second = world.CreateGameObject("Cam2");
  second->SetTag("MainCamera");
  engine::Camera* next = second->AddComponent<engine::Camera>();
  // A second tagged camera does not displace the one already found while that one lives.
  EXPECT_EQ(Helpers::mainCamera(), cam);
  world.DestroyImmediate(first);
  EXPECT_EQ(Helpers::mainCamera(), next);
}

TEST(HelpersCamera, WorldToCanvasPositionIsAnOffsetFromTheCentre) {
  engine::World world;
  engine::GameObject* camObject = world.CreateGameObject("Cam");
  camObject->SetTag("MainCamera");
  camObject->AddComponent<engine::Camera>();
  auto* rect = world.CreateGameObject("Canvas")->AddComponent<engine::RectTransform>();
  rect->sizeDelta = {1080, 1920};
  // A point straight ahead shows at the centre.
  const engine::Vector2 centre = Helpers::WorldToCanvasPosition({0, 0, 10}, rect);
  EXPECT_NEAR(centre.x, 0, 1e-3);
  EXPECT_NEAR(centre.y, 0, 1e-3);
  const engine::Vector3 vp = engine::Camera::main()->WorldToViewportPoint({1, 2, 10});
  const engine::Vector2 off = Helpers::WorldToCanvasPosition({1, 2, 10}, rect);
  // Viewport coordinates run from 0 to 1 across the view, so scaling by the canvas size and taking
  // off half of it (540 and 960) puts 0.5 at offset 0.
  EXPECT_NEAR(off.x, vp.x * 1080 - 540, 1e-3);
  EXPECT_NEAR(off.y, vp.y * 1920 - 960, 1e-3);
}

}  // namespace
