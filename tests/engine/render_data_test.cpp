/*
 * Checks that splines, materials, shaders and components come out of JSON with the right values,
 * and that bad input is reported while loading carries on. The spline tests read text straight
 * into a small struct, the material test loads files from a temporary directory, and the last test
 * creates components by class name and fills them through the registry. The material test depends
 * on its order: the material is loaded before the library that registers its shader.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/data/Resources.hpp"
#include "engine/render/MaterialAsset.hpp"
#include "engine/render/Spline.hpp"
#include "engine/render/SplineContainer.hpp"
#include "engine/render/WorldText.hpp"
#include "platform_temp_dir.hpp"

using namespace engine;
using nlohmann::json;

namespace {

// A minimal owner of one Spline field; COILFIRE_FIELDS gives it the WriteFields that the round
// trip calls.
struct PathData {
  Spline spline;
  COILFIRE_FIELDS(PathData, spline)
};

// json::parse throws on malformed text, so a case may have the wrong shape but must be valid JSON.
// The path given to the reader is the one the log checks look for.
PathData ReadPath(const char* text) {
  PathData out;
  FieldReader reader("assets/Path.json");
  reader.ReadObject(json::parse(text), out);
  return out;
}

TEST(SplineDataTest, ReadsPointsAndKnotObjects) {
  const PathData points = ReadPath(R"({"spline": [[0, 0, 0], [0, 0, 10]]})");
  EXPECT_EQ(points.spline.knotCount(), 2);
  EXPECT_NEAR(points.spline.GetLength(), 10, 1e-4f);
  EXPECT_FALSE(points.spline.closed());

  // Four straight sides of 10, the closing one included, give the length 40. A mode may be a name
  // or a number: 1 must read as Linear.
  const PathData square = ReadPath(R"({"spline": {"closed": true, "knots": [
      {"position": [0, 0, 0], "mode": "Linear"}, {"position": [0, 0, 10], "mode": "Linear"},
      {"position": [10, 0, 10], "mode": 1}, {"position": [10, 0, 0], "mode": "Linear", "up": [0, 0, 1]}]}})");
  ASSERT_EQ(square.spline.knotCount(), 4);
  EXPECT_TRUE(square.spline.closed());
  EXPECT_EQ(square.spline.knot(2).mode, TangentMode::Linear);
  EXPECT_EQ(square.spline.knot(3).up, Vector3(0, 0, 1));
  EXPECT_NEAR(square.spline.GetLength(), 40, 1e-3f);
}

TEST(SplineDataTest, BadKnotsAreReportedWithTheirPlace) {
  struct Case {
    const char* text;
    const char* report;
    int knots;  // a bad knot field keeps its default, like any field; a bad form drops the spline
  };
  // Places count from zero, so spline[1] is the second entry. A bad mode still leaves two knots,
  // while a string in place of a knot loses the good first point too.
  const Case cases[] = {
      {R"({"spline": [[0, 0, 0], {"position": [0, 0, 5], "mode": "Curvy"}]})", "spline[1].mode", 2},
      {R"({"spline": [[0, 0, 0], "far away"]})", "spline[1]", 0},
      {R"({"spline": {"closed": "yes", "knots": []}})", "spline", 0},
      {R"({"spline": {"closed": true}})", "knots", 0},
      {R"({"spline": 3})", "spline", 0},
  };
  for (const Case& c : cases) {
    LogCapture log;
    const PathData p = ReadPath(c.text);
    EXPECT_EQ(p.spline.knotCount(), c.knots) << c.text;
    EXPECT_TRUE(log.Contains("assets/Path.json")) << c.text;
    EXPECT_TRUE(log.Contains(c.report)) << c.text;
    // Holds even for the row that says closed is true: without knots that form is refused as a
    // whole.
    EXPECT_FALSE(p.spline.closed()) << c.text;
  }
  const PathData kept = ReadPath(R"({"spline": [[0, 0, 0], {"position": [0, 0, 5], "mode": "Curvy"}]})");
  EXPECT_EQ(kept.spline.knot(1).mode, TangentMode::Auto);
  EXPECT_EQ(kept.spline.knot(1).position, Vector3(0, 0, 5));
}

TEST(SplineDataTest, WrittenSplineReadsBackTheSame) {
  // Each knot has a different mode, a keeping the default Auto, so a mode lost in writing or
  // reading shows up on at least one of them.
  SplineKnot a, b, c;
  a.position = {1, 2, 3};
  b.position = {4, 5, 6};
  b.mode = TangentMode::Bezier;
  b.tangentIn = {-1, 0, 0};
  b.tangentOut = {1, 0, 0};
  c.position = {7, 8, 9};
  c.mode = TangentMode::Linear;
  c.up = {1, 0, 0};
  PathData out;
  out.spline = Spline({a, b, c}, true);
  json written;
  out.WriteFields(written);
  PathData in;
  FieldReader reader("roundtrip");
  reader.ReadObject(written, in);
  EXPECT_EQ(reader.errorCount(), 0);
  ASSERT_EQ(in.spline.knotCount(), 3);
  EXPECT_TRUE(in.spline.closed());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(in.spline.knot(i).position, out.spline.knot(i).position);
    EXPECT_EQ(in.spline.knot(i).mode, out.spline.knot(i).mode);
    EXPECT_EQ(in.spline.knot(i).up, out.spline.knot(i).up);
  }
  EXPECT_EQ(in.spline.knot(1).tangentOut, Vector3(1, 0, 0));
  EXPECT_NEAR(in.spline.GetLength(), out.spline.GetLength(), 1e-5f);
}

// Lays out a material and its shader library as files and points the world's Resources at them.
// dir is declared before world, so the world is destroyed first and its files outlast it.
class MaterialAssetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(dir / "PathForest.json", R"({"type": "MaterialAsset", "fields": {
        "shader": "TestData/Path", "floats": {"_Alpha": 0.5}, "colors": {"_Color": [0, 1, 0, 1]},
        "vectors": {"_Scroll": [1, 2, 3, 4]}, "textures": {"_MainTex": "path_forest"}, "keywords": ["FOG"]}})");
    // _Alpha is 1 here and 0.5 in the material, which lets the last check tell the two sources
    // apart. _Gradient_Alpha is declared only here, so the material can know it only through the
    // shader.
    WriteFile(dir / "Shaders.json", R"({"type": "ShaderLibrary", "fields": {"shaders": [
        {"name": "TestData/Path", "properties": [{"name": "_Alpha", "default": 1},
                                               {"name": "_Gradient_Alpha", "type": "Float"}]}]}})");
    world.Service<Resources>().SetRoot(dir.path());
  }

  TempDir dir;
  World world;
};

TEST_F(MaterialAssetTest, LoadsValuesAndFindsItsShaderOnceRegistered) {
  LogCapture log;
  auto* asset = Resources::Load<MaterialAsset>("PathForest");
  ASSERT_NE(asset, nullptr);
  const MaterialPtr m = asset->material();
  ASSERT_NE(m, nullptr);
  // The file itself holds no name; this is the name the asset was loaded by.
  EXPECT_EQ(m->name(), "PathForest");
  EXPECT_FLOAT_EQ(m->GetFloat("_Alpha"), 0.5f);
  EXPECT_EQ(m->color(), (Color{0, 1, 0, 1}));
  EXPECT_EQ(m->GetVector("_Scroll"), Vector4(1, 2, 3, 4));
  EXPECT_EQ(m->mainTexture(), "path_forest");
  EXPECT_TRUE(m->IsKeywordEnabled("FOG"));
  EXPECT_EQ(m->shader(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "TestData/Path"));
  asset->material();
  EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "warned once";

  // From here on m, handed out earlier, must gain the shader without being replaced by a new
  // material.
  auto* library = Resources::Load<ShaderLibrary>("Shaders");
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(library->registeredCount(), 1);
  EXPECT_EQ(asset->material(), m) << "the same shared material";
  EXPECT_EQ(m->shader(), Shader::Find("TestData/Path"));
  EXPECT_TRUE(m->HasProperty("_Gradient_Alpha"));
  EXPECT_FLOAT_EQ(m->GetFloat("_Alpha"), 0.5f) << "the asset's value wins over the default";
}

}  // namespace

namespace {

TEST(RenderClassesTest, ComponentsAreAddedAndFilledByName) {
  World world;
  GameObject* go = world.CreateGameObject("Path");
  auto& registry = ClassRegistry::Instance();
  Component* added = registry.AddComponent(*go, "SplineContainer");
  auto* container = dynamic_cast<SplineContainer*>(added);
  ASSERT_NE(container, nullptr);
  const ClassInfo* info = registry.Find("SplineContainer");
  ASSERT_NE(info, nullptr);
  FieldReader reader("templates/Stage.json");
  // The reader gets an erased pointer, so the object must really be of the class that info
  // describes; the cast above has established that.
  reader.ReadObjectErased(json::parse(R"({"spline": [[0, 0, 0], [0, 0, 40]]})"), info->readFields, container);
  EXPECT_NEAR(container->GetLength(), 40, 1e-3f);

  auto* text = dynamic_cast<WorldText*>(registry.AddComponent(*go, "WorldText"));
  ASSERT_NE(text, nullptr);
  reader.ReadObjectErased(json::parse(R"({"text": "120", "anchor": "LowerCenter", "sortingOrder": 3})"),
                          registry.Find("WorldText")->readFields, text);
  EXPECT_EQ(text->text, "120");
  EXPECT_EQ(text->anchor, TextAnchor::LowerCenter);
  EXPECT_EQ(text->sortingOrder, 3) << "the renderer's own fields come along";
  EXPECT_EQ(reader.errorCount(), 0);

  // An abstract class takes part in ancestry queries, yet asking for one as a component gives
  // null.
  EXPECT_TRUE(registry.DerivesFrom("TrailRenderer", "Renderer"));
  EXPECT_EQ(registry.AddComponent(*go, "Renderer"), nullptr) << "abstract";
}

}  // namespace
