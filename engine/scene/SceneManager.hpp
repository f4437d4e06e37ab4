#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.hpp"

namespace engine {

class World;

struct Scene {
  int handle = 0;
  std::string name;
  int buildIndex = -1;
  bool IsValid() const { return handle > 0; }
  bool operator==(const Scene& o) const { return handle == o.handle; }
};

// A load in progress. Progress climbs to 0.9 while loading and stays there until
// allowSceneActivation is true; activation brings it to 1 and isDone.
class AsyncOperation {
 public:
  float progress = 0;
  bool isDone = false;
  bool allowSceneActivation = true;
  Event<> completed;

 private:
  friend class SceneManager;
  int buildIndex = -1;
};

// The build list (index and name, with a builder that creates the scene's objects) and loading.
class SceneManager {
 public:
  using Builder = std::function<void(World&)>;
  // Frames a simulated asynchronous load takes to reach 0.9.
  static constexpr int kAsyncLoadFrames = 3;

  explicit SceneManager(World& world);

  int AddToBuildList(std::string name, Builder builder);
  int sceneCountInBuildSettings() const { return static_cast<int>(build_.size()); }
  int BuildIndexOf(std::string_view name) const;  // -1 when not in the build list
  std::string NameOf(int buildIndex) const;

  Scene GetActiveScene() const { return active_; }

  // Loads at the end of this frame (the destruction point), replacing the active scene.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Loads right now (start-up and tests).
  bool LoadSceneNow(int buildIndex);
  bool isLoading() const { return pendingIndex_ >= 0 || async_ != nullptr; }

  // A builder that cannot build its scene says so here (a builder that throws counts too): the
  // reason is logged, the load goes on with what was built, and the run counts as failed.
  void ReportBuildFailure(std::string_view reason);
  // The names of the scenes whose builds failed in this world, in order.
  const std::vector<std::string>& failedBuilds() const { return failedBuilds_; }

  Event<Scene> sceneLoaded;
  Event<Scene> sceneUnloaded;
  Event<Scene, Scene> activeSceneChanged;

  void Tick();

 private:
  struct Entry {
    std::string name;
    Builder builder;
  };
  bool Validate(int buildIndex, const char* what) const;

  World& world_;
  std::vector<Entry> build_;
  Scene active_;
  int nextHandle_ = 1;
  int pendingIndex_ = -1;
  std::shared_ptr<AsyncOperation> async_;
  int asyncFrames_ = 0;
  std::vector<std::string> failedBuilds_;
};

}  // namespace engine
