// Frame times of the desktop window: 300 UI elements over a 3D scene of about 2,000 triangles, and
// a heavy stage. Needs a display: run it under xvfb-run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/DesktopWindow.hpp"
#include "engine/camera/Camera.hpp"
#include "engine/core/World.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/PreferenceStore.hpp"
#include "engine/platform/Random.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshFilter.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Shader.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/player/PlayerWeapons.hpp"
#include "game/player/weapons/ShotRows.hpp"
#include "game/player/weapons/projectiles/ProjectileBase.hpp"
#include "game/scenes/GameplayStage.hpp"
#include "game/snake/Segment.hpp"
#include "game/snake/SnakeBuilder.hpp"
#include "game/snake/SnakeController.hpp"
#include "game/snake/SnakeSO.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/SnakePath.hpp"
#include "game/stage/StageManager.hpp"
#include "game/toolkit/pool/QueuePool.hpp"

using namespace engine;

namespace {

// Twelve balls of about 170 triangles give the 3D part, roughly 2,040 in all. The 300 UI elements
// hang under one canvas.
void BuildScene(World& world) {
  GameObject* camObj = world.CreateGameObject("Main Camera");
  camObj->SetTag("MainCamera");
  camObj->AddComponent<Camera>();
  camObj->transform().SetLocalPosition({0, 8, -10});
  camObj->transform().SetEulerAngles({35, 0, 0});
  auto material = Material::Create(Shader::Find("Standard"));
  material->SetColor(Color{0.3f, 0.7f, 0.4f, 1});
  auto mesh = Mesh::Sphere(0.5f, 12, 8);  // 12 * 8 * 2 - 24 = about 170 triangles
  for (int i = 0; i < 12; ++i) {
    GameObject* g = world.CreateGameObject("ball");
    // Four balls to a row, two units apart: i = 7 gives x = 3 * 2 - 3 = 3 and z = 1 * 2 = 2.
    g->transform().SetLocalPosition({static_cast<float>(i % 4) * 2 - 3, 0, static_cast<float>(i / 4) * 2});
    g->AddComponent<MeshFilter>(mesh);
    g->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
  }
  GameObject* canvasObj = world.CreateGameObject("Canvas");
  canvasObj->AddComponent<Canvas>();
  for (int i = 0; i < 300; ++i) {
    GameObject* g = world.CreateGameObject("ui", &canvasObj->transform());
    auto* r = g->AddComponent<RectTransform>();
    // Both anchors sit on the parent's (0, 0) corner, so the position below is an offset from that
    // corner and sizeDelta is the plain size.
    r->anchorMin = r->anchorMax = {0, 0};
    // A grid of 15 columns and 20 rows. Element 16 is in column 1, row 1, at (54, 64); steps of 34
    // and 44 leave gaps of 4 around the 30 by 40 elements.
    r->anchoredPosition = {20.0f + static_cast<float>(i % 15) * 34, 20.0f + static_cast<float>(i / 15) * 44};
    r->sizeDelta = {30, 40};
    // Every third element is a text with its own number, which makes 100 texts and 200 images.
    if (i % 3 == 0) {
      auto* t = g->AddComponent<Text>();
      t->text = std::to_string(i);
      t->fontSize = 16;
    } else {
      g->AddComponent<Image>()->color = {0.2f, 0.3f, 0.9f, 0.8f};
    }
  }
}

void BM_WindowFrame(benchmark::State& state) {
  std::string why;
  if (!DesktopWindow::DisplayAvailable(&why)) {
    // SkipWithError only marks the run as failed and does not leave the function, so the return is
    // needed.
    state.SkipWithError(why.c_str());
    return;
  }
  World world;
  BuildScene(world);
  WindowOptions o;
  // With vsync on, a frame would wait for the display and the result would show its refresh rate.
  o.vsync = false;
  o.fixedStep = 1.0f / 60;
  DesktopWindow window(world, o);
  if (!window.ok()) {
    state.SkipWithError(window.error().c_str());
    return;
  }
  // Five untimed frames keep the work of the first frames out of the result.
  for (int i = 0; i < 5; ++i) window.Frame();
  for (auto _ : state) window.Frame();
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A heavy stage as the player sees it in the window: the first stage with a second, 100-body snake
// held on its path, 200 bullets in flight from the gunner and the hit effects they raise.
void BM_HeavyStageWindowFrame(benchmark::State& state) {
  std::string why;
  if (!DesktopWindow::DisplayAvailable(&why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  // Leftovers of an earlier run are deleted, so the saved progress starts out empty.
  const auto dir = std::filesystem::temp_directory_path() / "coilfire-bench-window";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    // Declared before the world and the window, so it outlives both. The enclosing block ends all
    // three before the folder is removed at the bottom.
    ScopedPreferenceStore prefs(std::make_unique<PreferenceStore>(dir / PreferenceStore::kFileName));
    // Seeded before the stage is built, so draws from the shared generator repeat from run to run.
    Random::InitState(3);
    World world;
    WindowOptions o;
    o.vsync = false;
    o.fixedStep = 1.0f / 60;
    o.assetsRoot = COILFIRE_SOURCE_DIR "/assets";
    DesktopWindow window(world, o);
    if (!window.ok()) {
      state.SkipWithError(window.error().c_str());
      return;
    }
    game::ProgressService::LoadAllProgress();
    game::GameplayStage::Build(world);
    game::GameManager::Instance()->levelsInGame = {1000000};  // no perk choice pauses the fight
    game::StageManager* stages = game::StageManager::Instance();
    // Steps without drawing until the stage's own snake has come in. The limit of 1,800 steps, 30
    // seconds at 60 a second, keeps the loop from running forever.
    for (int i = 0; i < 60 * 30 && !stages->SnakeEntranceDone(); ++i) world.Step();
    auto so = std::make_unique<game::SnakeSO>();
    // One entry for each of the 100 segments.
    so->typePerSegment.values.assign(100, "Basic");
    so->speed = 0;
    game::SnakeController* big =
        game::SnakeBuilder::CreateSnake(so.get(), world.FindObjectOfType<game::SnakePath>(), 200);
    world.Step();
    big->SetStop(true);
    // With a billion hit points the segments outlast the run, so the snake keeps its length and
    // the load stays even. The base is set first because TotalHp is read after it to fill the
    // current value.
    for (game::Segment* s : big->Segments()) {
      s->SetBaseHp(1000000000);
      s->SetCurrentHP(s->TotalHp());
    }
    game::QueuePool<game::ProjectileBase> pool(TemplateRef("Projectile_Bullet"), 220, nullptr);
    pool.Init();
    std::vector<Ref<game::ProjectileBase>> live;
    RandomGenerator random(7);
    // Used as it stands only when the stage has no gunner; otherwise shots start 0.2 above the
    // gunner's position.
    Vector3 muzzle{0, 0.2f, 0.5f};
    if (auto* gunner = world.FindObjectOfType<game::PlayerWeapons>())
      muzzle = gunner->transform().position() + Vector3{0, 0.2f, 0};
    auto topUp = [&] {
      // References to destroyed bullets go as well as landed ones, so the loop below fills real
      // gaps up to 200.
      std::erase_if(live, [](const Ref<game::ProjectileBase>& r) { return !r || !r->InFlight(); });
      while (live.size() < 200) {
        game::ProjectileBase* p = pool.Get();
        p->transform().SetPosition(muzzle);
        p->ShotSetup(1, game::ShotRows::Rot(random.Range(-60.0f, 60.0f), {0, 0, 1}), false, true, false, 0, 0,
                     game::TypeDamage::Default);
        live.emplace_back(p);
      }
    };
    // These frames are drawn, not just stepped, so the bullets spread out and first-time drawing
    // work is done before the timer runs.
    for (int i = 0; i < 30; ++i) {
      topUp();
      window.Frame();
    }
    // Saves a picture only when the variable is set, and before the timed loop, so it adds nothing
    // to the frame times.
    if (const char* shot = std::getenv("COILFIRE_BENCH_SHOT")) window.SaveScreenshot(shot);
    for (auto _ : state) {
      // Firing replacements is setup, so it stays outside the measured time.
      state.PauseTiming();
      topUp();
      state.ResumeTiming();
      window.Frame();
    }
    state.counters["projectiles"] = 200;
    state.counters["bodies"] = 100;
  }
  // The error_code form does not throw, so a folder that can't be deleted does not spoil a
  // finished run.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_HeavyStageWindowFrame)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
