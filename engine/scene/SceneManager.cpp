/*
 * Holds the list of buildable scenes and swaps the active one. LoadScene and LoadSceneAsync only
 * record a request, which Tick later carries out through LoadSceneNow. LoadSceneNow clears the old
 * scene, makes the new one active, runs its builder and raises the events.
 */
#include "engine/scene/SceneManager.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {

SceneManager::SceneManager(World& world) : world_(world) {}

int SceneManager::AddToBuildList(std::string name, Builder builder) {
  build_.push_back({std::move(name), std::move(builder)});
  return static_cast<int>(build_.size()) - 1;
}

// With duplicate names the first entry added wins.
int SceneManager::BuildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < build_.size(); ++i)
    if (build_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string SceneManager::NameOf(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return {};
  return build_[static_cast<std::size_t>(buildIndex)].name;
}

bool SceneManager::Validate(int buildIndex, const char* what) const {
  if (buildIndex >= 0 && buildIndex < sceneCountInBuildSettings()) return true;
  Log::Error(what, ": scene index ", buildIndex, " is not in the build list (", sceneCountInBuildSettings(),
             " scenes); add it with AddToBuildList");
  return false;
}

void SceneManager::LoadScene(std::string_view name) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("LoadScene: no scene named '", name, "' in the build list");
    return;
  }
  LoadScene(index);
}

void SceneManager::LoadScene(int buildIndex) {
  if (!Validate(buildIndex, "LoadScene")) return;
  // Only one request is held, so a second LoadScene before the next Tick replaces the first.
  pendingIndex_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("LoadSceneAsync: no scene named '", name, "' in the build list");
    return nullptr;
  }
  return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (!Validate(buildIndex, "LoadSceneAsync")) return nullptr;
  if (async_) {
    Log::Warning("LoadSceneAsync: a load of '", NameOf(async_->buildIndex), "' is already running; ignored");
    return nullptr;
  }
  async_ = std::make_shared<AsyncOperation>();
  async_->buildIndex = buildIndex;
  asyncFrames_ = 0;
  return async_;
}

// The order matters: the old scene is destroyed and reported first, then active_ and the creation
// scene change, and only then does the builder run. Its objects thus belong to the new handle, and
// ReportBuildFailure can name the scene from active_.
bool SceneManager::LoadSceneNow(int buildIndex) {
  if (!Validate(buildIndex, "LoadScene")) return false;
  const Scene old = active_;
  world_.DestroySceneObjects(old.handle, true);
  if (old.IsValid()) sceneUnloaded.Raise(old);
  // Each load takes a fresh handle, so a scene loaded again compares unequal to its earlier self.
  Scene next{nextHandle_++, build_[static_cast<std::size_t>(buildIndex)].name, buildIndex};
  active_ = next;
  world_.SetCreationScene(next.handle);
  activeSceneChanged.Raise(old, next);
  try {
    if (build_[static_cast<std::size_t>(buildIndex)].builder)
      build_[static_cast<std::size_t>(buildIndex)].builder(world_);
  } catch (const std::exception& e) {
    ReportBuildFailure(std::string("its builder threw: ") + e.what());
  }
  // Raised after a failed build as well, so listeners may meet a half-built scene.
  sceneLoaded.Raise(next);
  return true;
}

void SceneManager::ReportBuildFailure(std::string_view reason) {
  Log::Error("scene '", active_.name, "' could not be built: ", reason);
  failedBuilds_.push_back(active_.name);
}

void SceneManager::Tick() {
  if (pendingIndex_ >= 0) {
    const int index = pendingIndex_;
    // Cleared before loading, so a LoadScene called from the builder or an event handler survives
    // until the next Tick.
    pendingIndex_ = -1;
    LoadSceneNow(index);
  }
  if (async_) {
    auto op = async_;
    if (asyncFrames_ < kAsyncLoadFrames) {
      ++asyncFrames_;
      // Three Ticks give 0.3, 0.6 and 0.9. The fourth activates the scene, or waits for as long as
      // allowSceneActivation is false.
      op->progress = 0.9f * static_cast<float>(asyncFrames_) / kAsyncLoadFrames;
    } else if (op->allowSceneActivation) {
      // Released first so that the new scene's builder can start another async load; the local op
      // keeps this one alive until completed is raised.
      async_.reset();
      LoadSceneNow(op->buildIndex);
      op->progress = 1;
      op->isDone = true;
      op->completed.Raise();
    }
  }
}

}  // namespace engine
