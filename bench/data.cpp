/*
 * Times the ways data becomes objects: reading a table's fields from parsed JSON, loading a folder
 * of asset files, instantiating a registered template and creating an asset from its class name.
 * TableFields writes the JSON for the first two, with keys that must match the field list of
 * Table. The registrations at file scope run before main, so the class names are known by the time
 * a benchmark asks for them.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/Resources.hpp"
#include "engine/data/TemplateRegistry.hpp"

namespace benchdata {

struct Tier {
  int level = 1;
  float cost = 10;
  // The member names listed here are also the JSON keys, so renaming a member means changing
  // TableFields too.
  COILFIRE_FIELDS(Tier, level, cost)
};

// A tuning table about the size of the game's larger ones.
struct Table : engine::Asset {
  int a01 = 0, a02 = 0, a03 = 0, a04 = 0, a05 = 0, a06 = 0, a07 = 0, a08 = 0, a09 = 0, a10 = 0;
  float b01 = 0, b02 = 0, b03 = 0, b04 = 0, b05 = 0, b06 = 0, b07 = 0, b08 = 0, b09 = 0, b10 = 0;
  std::string title;
  engine::Color tint;
  std::vector<float> column;
  std::vector<Tier> tiers;
  engine::AssetRef<Table> next;
  COILFIRE_FIELDS(Table, a01, a02, a03, a04, a05, a06, a07, a08, a09, a10, b01, b02, b03, b04, b05, b06, b07, b08, b09,
                  b10, title, tint, column, tiers, next)
};

struct Part : engine::Behaviour {
  float speed = 1;
  engine::Ref<Part> link;
  // The link is left out of the list because it is not data: the template's builder sets it in
  // code.
  COILFIRE_FIELDS(Part, speed)
};

}  // namespace benchdata

// Registered under its C++ name but looked up with a dot, as "benchdata.Table", both in the asset
// files' type and in BM_CreateByName.
COILFIRE_REGISTER_CLASS(benchdata::Table, engine::Asset);
COILFIRE_REGISTER_CLASS(benchdata::Part, engine::Behaviour);

namespace {
using nlohmann::json;

// The argument shifts the integers and the title, so that tables differ: with i = 5, a03 is 8,
// while b03 is 1.5 for any i.
json TableFields(int i) {
  json f = json::object();
  for (int k = 1; k <= 10; ++k) {
    // Pads to two digits to match the member names: 3 gives "a03" and 10 gives "a10".
    std::string digits = k < 10 ? "0" : "";
    digits += std::to_string(k);
    f["a" + digits] = k + i;
    f["b" + digits] = 0.5 * k;
  }
  f["title"] = std::to_string(i);
  f["tint"] = {{"r", 0.5}, {"g", 0.5}, {"b", 1}};
  f["column"] = json::array();
  for (int k = 0; k < 100; ++k) f["column"].push_back(k * 1.5);
  f["tiers"] = json::array();
  for (int k = 0; k < 20; ++k) f["tiers"].push_back({{"level", k}, {"cost", k * 10}});
  return f;
}

// Reading one table's fields from parsed JSON (25 fields, a 100-number column, 20 nested rows).
void BM_ReadTableFields(benchmark::State& state) {
  const json fields = TableFields(1);
  for (auto _ : state) {
    // A new table each pass, so every read starts from the defaults and pays for growing its
    // vectors.
    benchdata::Table table;
    engine::FieldReader reader("bench/Table.json");
    reader.ReadObject(fields, table);
    benchmark::DoNotOptimize(table.a10);
  }
}
BENCHMARK(BM_ReadTableFields);

// Indexing a folder of 200 asset files and loading them all, chained by references.
void BM_LoadAllAssets200(benchmark::State& state) {
  namespace fs = std::filesystem;
  // The process id keeps two runs at the same time from sharing, and at the end removing, one
  // folder.
  const fs::path root = fs::temp_directory_path() / ("coilfire-bench-data-" + std::to_string(::getpid()));
  fs::create_directories(root / "tables");
  for (int i = 0; i < 200; ++i) {
    json fields = TableFields(i);
    std::string next = "T";
    // The references form a ring: T0 names T1 and T199 names T0, so each one has a file to find.
    next += std::to_string((i + 1) % 200);
    fields["next"] = next;
    std::string file = "T";
    file += std::to_string(i);
    file += ".json";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // timed loads.
    std::ofstream(root / "tables" / file) << json{{"type", "benchdata.Table"}, {"fields", fields}};
  }
  for (auto _ : state) {
    // A new world each pass gives a new Resources service, so indexing and loading start over.
    // Building and destroying the world are therefore part of the time.
    engine::World world;
    auto& res = world.Service<engine::Resources>();
    res.SetRoot(root);
    benchmark::DoNotOptimize(res.LoadAllAssets<benchdata::Table>().size());
  }
  fs::remove_all(root);
}
BENCHMARK(BM_LoadAllAssets200)->Unit(benchmark::kMillisecond);

// Instantiating a 10-object template with internal references and no override file.
void BM_InstantiateTemplate(benchmark::State& state) {
  engine::World world;
  auto& templates = world.Service<engine::TemplateRegistry>();
  templates.Register("Chain", [](engine::TemplateBuilder& b) {
    engine::GameObject* root = b.CreateRoot("Chain");
    benchdata::Part* prev = root->AddComponent<benchdata::Part>();
    engine::GameObject* parent = root;
    for (int i = 0; i < 9; ++i) {
      // Each link is created under the one before, so the ten objects form a single chain nine
      // levels deep rather than nine siblings.
      parent = b.CreateChild(*parent, "Link");
      auto* part = parent->AddComponent<benchdata::Part>();
      part->link = prev;
      prev = part;
    }
    return root;
  });
  const engine::TemplateRef ref("Chain");
  for (auto _ : state) {
    engine::GameObject* g = templates.Instantiate(ref, {0, 0, 0}, {1, 0, 0, 0});
    // The copy is destroyed off the clock, which keeps the world from growing without adding
    // destruction to the result.
    state.PauseTiming();
    world.DestroyImmediate(g);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

// The checked create by name, as weapons and conditions are made from data.
void BM_CreateByName(benchmark::State& state) {
  for (auto _ : state) {
    auto asset = engine::ClassRegistry::Instance().Create<engine::Asset>("benchdata.Table");
    benchmark::DoNotOptimize(asset.get());
  }
}
BENCHMARK(BM_CreateByName);

}  // namespace
