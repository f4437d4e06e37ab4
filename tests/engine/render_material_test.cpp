/*
 * Checks how a drawn value is chosen: the renderer's property block first, then its material, then
 * the default its shader declares. The renderer tests also follow when a shared material gets
 * copied, through the global Material::CopyCount and the renderer's own materialCopies. Shaders
 * are registered by name and outlive a single test, so tests that change or add definitions use
 * names of their own. The colour tests at the end need neither a world nor a material.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/ColorUtility.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MaterialPropertyBlock.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Shader.hpp"

using namespace engine;

namespace {

// Registering a name again returns the same shader with its properties updated, so tests may call
// this repeatedly and compare the pointers.
Shader* SegmentShader() {
  return Shader::Register(
      "Test/Segments", {ShaderProperty::Vector("_Segment_Info"), ShaderProperty::Float("_Damage_Opacity", 0),
                        ShaderProperty::Float("_Saturation_Slider", 1), ShaderProperty::Colour("_Color", {1, 0, 0, 1}),
                        ShaderProperty::Texture("_Main_Albedo_Map", "scales")});
}

class RendererMaterialTest : public ::testing::Test {
 protected:
  // Each call makes a separate object, so two renderers have only the material in common. A null
  // material is allowed and leaves the renderer with nothing to copy.
  MeshRenderer* MakeRenderer(const MaterialPtr& m) {
    GameObject* go = world.CreateGameObject("sub");
    go->AddComponent<MeshFilter>(Mesh::Box());
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(m);
    return r;
  }

  World world;
  // Created anew for each test, so a value set on it cannot leak into the next one; the shader
  // behind it stays registered.
  MaterialPtr shared = Material::Create(SegmentShader(), "Segment");
};

TEST(ShaderTest, FoundByNameAndUnknownNameWarns) {
  Shader* registered = Shader::Register("Brightforge/Shader_SnakeSegments", {ShaderProperty::Float("_Damage_Opacity")});
  LogCapture log;
  EXPECT_EQ(Shader::Find("Brightforge/Shader_SnakeSegments"), registered);
  EXPECT_NE(Shader::Find("Standard"), nullptr);
  // Counted before the missing name is looked up, because that lookup does warn.
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);

  EXPECT_EQ(Shader::Find("Brightforge/Shader_SnakeSegments_Lightweight_Missing"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Brightforge/Shader_SnakeSegments_Lightweight_Missing"));
  EXPECT_EQ(Shader::Find(""), nullptr);
}

TEST(ShaderTest, RegisteringAgainUpdatesTheSameShader) {
  Shader* first = Shader::Register("Test/Reregistered", {ShaderProperty::Float("_A", 1)});
  auto m = Material::Create(first);
  EXPECT_FLOAT_EQ(m->GetFloat("_A"), 1);
  // m has no value of its own for _A and refers to the shader that is updated in place, so it
  // reads the new default 2 although it was created under the old one.
  Shader* second = Shader::Register("Test/Reregistered", {ShaderProperty::Float("_A", 2), ShaderProperty::Float("_B")});
  EXPECT_EQ(first, second);
  EXPECT_FLOAT_EQ(m->GetFloat("_A"), 2);
  EXPECT_TRUE(m->HasProperty("_B"));
}

TEST(ShaderTest, PropertyIdsAreStablePerName) {
  const int a = Shader::PropertyToID("_Gradient_Alpha");
  EXPECT_EQ(Shader::PropertyToID("_Gradient_Alpha"), a);
  EXPECT_NE(Shader::PropertyToID("_Alpha"), a);
  EXPECT_EQ(Shader::PropertyName(a), "_Gradient_Alpha");
  // An id that stands for no property gives an empty name.
  EXPECT_EQ(Shader::PropertyName(-5), "");
}

TEST(ShaderTest, DefinitionsFromJsonSkipBadEntriesWithAReason) {
  // Only Test/Path is valid. The others have an unsupported property type, no name, and a default
  // of the wrong kind, which makes the three errors counted below. One bad property is enough to
  // keep its whole shader from being registered.
  const auto doc = nlohmann::json::parse(R"({"shaders": [
    {"name": "Test/Path", "properties": [
      {"name": "_Alpha", "type": "Float", "default": 1},
      {"name": "_Gradient_Alpha", "type": "Float"},
      {"name": "_Tint", "type": "Color", "default": [0.5, 0.25, 0]},
      {"name": "_Ground", "type": "Texture", "default": "grass"}]},
    {"name": "Test/BadType", "properties": [{"name": "_X", "type": "Matrix"}]},
    {"properties": []},
    {"name": "Test/BadDefault", "properties": [{"name": "_Y", "type": "Vector", "default": "up"}]}
  ]})");
  LogCapture log;
  EXPECT_EQ(Shader::RegisterFromJson(doc, "shaders.json"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "shaders.json"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "_X"));
  EXPECT_FALSE(Shader::Exists("Test/BadType"));
  EXPECT_FALSE(Shader::Exists("Test/BadDefault"));

  Material m(Shader::Find("Test/Path"));
  EXPECT_FLOAT_EQ(m.GetFloat("_Alpha"), 1);
  EXPECT_TRUE(m.HasProperty("_Gradient_Alpha"));
  // The definition gives three components; the missing alpha becomes 1.
  EXPECT_EQ(m.GetColor("_Tint"), (Color{0.5f, 0.25f, 0, 1}));
  EXPECT_EQ(m.GetTexture("_Ground"), "grass");
  EXPECT_FALSE(m.HasProperty("_Inflate_Amount"));

  EXPECT_EQ(Shader::RegisterFromJson(nlohmann::json::object(), "empty.json"), 0);
}

TEST(MaterialTest, ValuesFallBackToShaderDefaults) {
  Material m(SegmentShader());
  EXPECT_FLOAT_EQ(m.GetFloat("_Saturation_Slider"), 1);
  EXPECT_EQ(m.color(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(m.GetTexture("_Main_Albedo_Map"), "scales");
  // A property that is neither set nor declared reads as zero.
  EXPECT_FLOAT_EQ(m.GetFloat("_Undeclared"), 0);

  // Integers go into the same value that GetFloat reads, so 3 comes back as 3.0.
  m.SetInt("_Saturation_Slider", 3);
  EXPECT_FLOAT_EQ(m.GetFloat("_Saturation_Slider"), 3.0f);
  m.SetVector(Shader::PropertyToID("_Segment_Info"), {5, 2, 0, 0});
  EXPECT_EQ(m.GetVector("_Segment_Info"), Vector4(5, 2, 0, 0));

  // Set values survive a shader swap and come back with the shader.
  m.SetShader(Shader::Find("Unlit/Color"));
  EXPECT_FLOAT_EQ(m.GetFloat("_Saturation_Slider"), 3.0f);
  m.SetShader(SegmentShader());
  EXPECT_EQ(m.GetVector("_Segment_Info"), Vector4(5, 2, 0, 0));
}

TEST(MaterialTest, ColourShorthandUsesBaseColourWhenOnlyThatIsDeclared) {
  Shader* lit = Shader::Register("Test/BaseColour", {ShaderProperty::Colour("_BaseColor", Color::Black())});
  Material m(lit);
  // SetColor without a property name chooses its target from the shader: _BaseColor here, where no
  // _Color is declared, and _Color for Standard below.
  m.SetColor(Color{0, 1, 0, 1});
  EXPECT_EQ(m.GetColor("_BaseColor"), (Color{0, 1, 0, 1}));
  EXPECT_FALSE(m.HasProperty("_Color"));

  Material plain(Shader::Find("Standard"));
  plain.SetColor(Color{0, 0, 1, 1});
  EXPECT_EQ(plain.GetColor("_Color"), (Color{0, 0, 1, 1}));
}

TEST(MaterialTest, CloneHasItsOwnValues) {
  Material source(SegmentShader());
  source.SetName("Scales");
  source.SetFloat("_Damage_Opacity", 0.2f);
  source.EnableKeyword("FURIOUS");
  auto copy = Material::Clone(source);
  // Changed after cloning, so a store shared between the two would show up in the source.
  copy->SetFloat("_Damage_Opacity", 0.9f);
  EXPECT_FLOAT_EQ(source.GetFloat("_Damage_Opacity"), 0.2f);
  EXPECT_FLOAT_EQ(copy->GetFloat("_Damage_Opacity"), 0.9f);
  EXPECT_EQ(copy->shader(), source.shader());
  EXPECT_EQ(copy->name(), "Scales");
  EXPECT_TRUE(copy->IsKeywordEnabled("FURIOUS"));
  EXPECT_NE(copy->Id(), source.Id());
}

TEST_F(RendererMaterialTest, PropertyBlockOverridesOneRendererWithoutCopying) {
  MeshRenderer* a = MakeRenderer(shared);
  MeshRenderer* b = MakeRenderer(shared);
  // The counter is global and carries over from earlier tests, so only the difference within this
  // test means anything.
  const long copiesBefore = Material::CopyCount();

  MaterialPropertyBlock block;
  a->GetPropertyBlock(block);
  block.SetFloat("_Damage_Opacity", 0.4f);
  a->SetPropertyBlock(block);
  // A second property set later keeps the first (fill, set, write back).
  a->GetPropertyBlock(block);
  block.SetColor("_Color", Color::White());
  a->SetPropertyBlock(block);

  EXPECT_EQ(Material::CopyCount(), copiesBefore);
  EXPECT_EQ(a->materialCopies(), 0);
  EXPECT_EQ(a->sharedMaterial(), shared);
  EXPECT_EQ(b->sharedMaterial(), shared);
  EXPECT_FLOAT_EQ(a->GetEffectiveFloat("_Damage_Opacity"), 0.4f);
  EXPECT_EQ(a->GetEffectiveColor("_Color"), Color::White());
  EXPECT_FLOAT_EQ(b->GetEffectiveFloat("_Damage_Opacity"), 0.0f);
  EXPECT_FLOAT_EQ(shared->GetFloat("_Damage_Opacity"), 0.0f);

  // An empty block removes the override altogether. The lookup then falls through to the material,
  // which has no value set, and ends at the shader's default 0.
  a->SetPropertyBlock(MaterialPropertyBlock());
  EXPECT_FALSE(a->HasPropertyBlock());
  EXPECT_FLOAT_EQ(a->GetEffectiveFloat("_Damage_Opacity"), 0.0f);
}

TEST_F(RendererMaterialTest, MaterialAccessCopiesOnceAndLeavesTheSharedOneAlone) {
  MeshRenderer* a = MakeRenderer(shared);
  MeshRenderer* b = MakeRenderer(shared);
  const long copiesBefore = Material::CopyCount();

  // The first access clones the shared material and puts the clone into the renderer's slot. That
  // is why sharedMaterial() returns the clone as well, and why a second access finds it there and
  // copies nothing.
  MaterialPtr own = a->material();
  own->SetFloat("_Damage_Opacity", 0.4f);
  EXPECT_EQ(a->material(), own);
  EXPECT_EQ(a->sharedMaterial(), own);
  EXPECT_EQ(a->materialCopies(), 1);
  EXPECT_EQ(Material::CopyCount(), copiesBefore + 1);
  EXPECT_EQ(own->name(), "Segment (Instance)");

  EXPECT_FLOAT_EQ(shared->GetFloat("_Damage_Opacity"), 0.0f);
  EXPECT_EQ(b->sharedMaterial(), shared);
  EXPECT_FLOAT_EQ(b->GetEffectiveFloat("_Damage_Opacity"), 0.0f);
  EXPECT_FLOAT_EQ(a->GetEffectiveFloat("_Damage_Opacity"), 0.4f);

  // A new shared material is not this renderer's own: the next access copies it.
  a->SetSharedMaterial(shared);
  EXPECT_NE(a->material(), shared);
  EXPECT_EQ(a->materialCopies(), 2);

  // A material handed over as the renderer's own is used as it is.
  auto given = Material::Clone(*shared);
  b->SetMaterial(given);
  EXPECT_EQ(b->material(), given);
  EXPECT_EQ(b->materialCopies(), 0);
}

TEST_F(RendererMaterialTest, MaterialsCopiesEverySlotAndSkipsEmptyOnes) {
  MeshRenderer* r = MakeRenderer(nullptr);
  EXPECT_EQ(r->material(), nullptr);
  auto second = Material::Create(Shader::Find("Standard"), "Trim");
  // Three slots with a gap. material() copies slot 0; materials() then copies only slot 2, because
  // slot 0 is already the renderer's own and slot 1 is empty. That makes two copies, and asking
  // again adds none.
  r->SetSharedMaterials({shared, nullptr, second});
  r->material();
  EXPECT_EQ(r->materialCopies(), 1) << "material() copies the first slot only";
  EXPECT_EQ(r->sharedMaterials()[2], second);
  const auto all = r->materials();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_NE(all[0], shared);
  EXPECT_EQ(all[1], nullptr);
  EXPECT_NE(all[2], second);
  EXPECT_EQ(r->materialCopies(), 2);
  r->materials();
  EXPECT_EQ(r->materialCopies(), 2);
}

TEST_F(RendererMaterialTest, EffectiveValueIsBlockThenMaterialThenShader) {
  MeshRenderer* r = MakeRenderer(shared);
  struct Case {
    bool inMaterial;
    bool inBlock;
    float expected;
  };
  // The shader's default is 1, the material sets 0.5 and the block 0.25, so the value read names
  // the layer it came from. In the last row both are set and the block wins.
  const Case cases[] = {{false, false, 1.0f}, {true, false, 0.5f}, {false, true, 0.25f}, {true, true, 0.25f}};
  for (const Case& c : cases) {
    // A fresh clone for each row keeps a 0.5 set in one row out of the next.
    auto m = Material::Clone(*shared);
    if (c.inMaterial) m->SetFloat("_Saturation_Slider", 0.5f);
    r->SetSharedMaterial(m);
    MaterialPropertyBlock block;
    if (c.inBlock) block.SetFloat("_Saturation_Slider", 0.25f);
    // Set in every row: an empty block counts as none, so the first two rows read through to the
    // material.
    r->SetPropertyBlock(block);
    EXPECT_FLOAT_EQ(r->GetEffectiveFloat("_Saturation_Slider"), c.expected)
        << "material " << c.inMaterial << " block " << c.inBlock;
  }
  EXPECT_EQ(r->GetEffectiveTexture("_Main_Albedo_Map"), "scales");
  // The last row left its block with 0.25 on the renderer. The block is asked before the material,
  // so it answers even for an index without one; once it is removed, nothing is left to ask and
  // the result is 0.
  EXPECT_FLOAT_EQ(r->GetEffectiveFloat("_Saturation_Slider", 7), 0.25f);  // the block still answers
  r->SetPropertyBlock({});
  EXPECT_FLOAT_EQ(r->GetEffectiveFloat("_Saturation_Slider", 7), 0.0f);  // no such material
}

TEST_F(RendererMaterialTest, WorldBoundsFollowTheMeshAndTransform) {
  MeshRenderer* r = MakeRenderer(shared);
  r->transform().SetPosition({10, 0, 0});
  r->transform().SetLocalScale({2, 2, 2});
  // The box is 1 unit wide, so a scale of 2 gives a world size of 2 around the object's position,
  // while the local bounds ignore the transform and stay at 1.
  const Bounds b = r->bounds();
  EXPECT_NEAR(b.center.x, 10, 1e-5);
  EXPECT_NEAR(b.size().x, 2, 1e-5);
  EXPECT_NEAR(r->localBounds().size().y, 1, 1e-5);
}

TEST(ColorUtilityTest, ParsesHtmlColours) {
  struct Case {
    const char* text;
    bool ok;
    Color expected;
  };
  // Short forms double each digit: #0F08 means 00 FF 00 88, and hex 88 is 136. The rejected rows
  // have a bad digit, five digits, no leading # and no text at all.
  const Case cases[] = {
      {"#FF0000", true, {1, 0, 0, 1}}, {"#00ff0080", true, {0, 1, 0, 128.0f / 255}},
      {"#F00", true, {1, 0, 0, 1}},    {"#0F08", true, {0, 1, 0, 136.0f / 255}},
      {"red", true, {1, 0, 0, 1}},     {"Orange", true, {1, 165.0f / 255, 0, 1}},
      {"#GG0000", false, {}},          {"#12345", false, {}},
      {"FF0000", false, {}},           {"", false, {}},
  };
  for (const Case& c : cases) {
    // Starts from a colour that no row expects, so a failed parse can be seen to leave the output
    // untouched.
    Color out{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, out), c.ok) << c.text;
    const Color want = c.ok ? c.expected : Color{0.1f, 0.2f, 0.3f, 0.4f};
    EXPECT_NEAR(out.r, want.r, 1e-6) << c.text;
    EXPECT_NEAR(out.g, want.g, 1e-6) << c.text;
    EXPECT_NEAR(out.b, want.b, 1e-6) << c.text;
    EXPECT_NEAR(out.a, want.a, 1e-6) << c.text;
  }
  // Half of 255 is 127.5, which rounds up to 128, hex 80. In the next check the out-of-range 2 and
  // -1 are clamped to FF and 00.
  EXPECT_EQ(ColorUtility::ToHtmlStringRGBA({1, 0.5f, 0, 1}), "FF8000FF");
  EXPECT_EQ(ColorUtility::ToHtmlStringRGB({2, -1, 0, 1}), "FF0000");
}

TEST(ColorUtilityTest, HsvRoundTrip) {
  // The grey has three equal channels and therefore no defined hue; it must still come back
  // unchanged.
  const Color colours[] = {{1, 0, 0, 1}, {0.2f, 0.6f, 0.4f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.1f, 0.2f, 0.9f, 1}};
  for (const Color& c : colours) {
    float h, s, v;
    ColorUtility::RGBToHSV(c, h, s, v);
    const Color back = ColorUtility::HSVToRGB(h, s, v);
    EXPECT_NEAR(back.r, c.r, 1e-5);
    EXPECT_NEAR(back.g, c.g, 1e-5);
    EXPECT_NEAR(back.b, c.b, 1e-5);
  }
  // Hue covers the whole colour wheel from 0 to 1, so 0.5 is 180 degrees, which is cyan.
  const Color cyan = ColorUtility::HSVToRGB(0.5f, 1, 1);
  EXPECT_NEAR(cyan.r, 0, 1e-6);
  EXPECT_NEAR(cyan.g, 1, 1e-6);
  EXPECT_NEAR(cyan.b, 1, 1e-6);
}

}  // namespace
