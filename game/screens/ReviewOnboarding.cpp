#include "game/screens/ReviewOnboarding.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/data/save/DataTable.hpp"
#include "game/data/save/ProgressService.hpp"
#include "game/data/save/StoreData.hpp"
#include "game/data/settings/Settings.hpp"
#include "game/player/PlayerHealth.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/toolkit/logging/IDebugLoggable.hpp"
#include "game/toolkit/ui/ButtonBehaviour.hpp"
#include "services/Services.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(ReviewOnboarding, engine::Behaviour);

namespace {

bool LastLevelComplete() {
  const auto parsed =
      SaveValue::ParseBoolText(engine::PlayerPrefs::GetString(ReviewOnboarding::LASTLEVELCOMPLETE, "false"));
  return parsed.value_or(false);
}

}  // namespace

void ReviewOnboarding::OnEnable() {
  ListenWhileEnabled(StageManager::OnStageCompleted(), [this] { OnLevelCompleted(); });
  ListenWhileEnabled(PlayerHealth::OnDied(), [this] { OnLevelFailed(); });
}

void ReviewOnboarding::OnLevelCompleted() { engine::PlayerPrefs::SetString(LASTLEVELCOMPLETE, "true"); }
void ReviewOnboarding::OnLevelFailed() { engine::PlayerPrefs::SetString(LASTLEVELCOMPLETE, "false"); }

void ReviewOnboarding::Start() {
  if (Brightforge::ButtonBehaviour* b = btnNotNow.Get())
    b->AddListener([this] { NotNowButton(); }, Brightforge::InteractionType::ClickUp, false);
  if (Brightforge::ButtonBehaviour* b = btnRateUs.Get())
    b->AddListener([this] { RateUsButton(); }, Brightforge::InteractionType::ClickUp, false);
  CheckReview();
}

bool ReviewOnboarding::IsShown() const {
  const engine::Canvas* c = canvas.Get();
  return c && c->enabled();
}

void ReviewOnboarding::CheckReview() {
  engine::Canvas* c = canvas.Get();
  if (!c) return;
  const Settings* settings = Settings::Instance();
  const int levelToCallReview = settings ? settings->LevelToCallReview() : 0;
  const StoreData* store = ProgressService::GetProgress<StoreData>();
  if (StagesProgression::CurrentStageLevel() >= levelToCallReview - 1 && store && !store->storeReviewCompleted &&
      LastLevelComplete())
    c->SetEnabled(true);
}

// Hiding the prompt is part of completing the review.
void ReviewOnboarding::NotNowButton() { ReviewCompleted(); }

void ReviewOnboarding::ReviewCompleted() {
  if (engine::Canvas* c = canvas.Get()) c->SetEnabled(false);
  if (StoreData* store = ProgressService::GetProgress<StoreData>()) store->storeReviewCompleted = true;
  ProgressService::SaveAllProgress();
}

void ReviewOnboarding::RequestReview() {
  // One request at a time: a second press while the platform answers would launch the form twice.
  if (requesting_) return;
  requesting_ = true;
  StartRoutine(AwaitReviewFlow());
}

engine::Routine ReviewOnboarding::AwaitReviewFlow() {
  std::shared_ptr<services::ReviewRequest> request = services::Services::Review().RequestReviewFlow();
  // The request stays alive in this frame; the condition only looks at it. A shared copy in the
  // condition lost a count to the compiler's handling of temporaries inside co_await (GCC 12).
  const services::ReviewRequest* pending = request.get();
  co_await engine::WaitUntil([pending] { return pending->done(); });
  requesting_ = false;
  if (request->error() != services::ReviewError::None) {
    const std::string message = std::string("LaunchReviewFlow Error ") + services::ReviewErrorName(request->error());
    GameLogger::Log(message, "white");
    engine::Log::Warning(message);
    co_return;  // the prompt stays: the player may try again or answer not now
  }
  services::Services::Review().LaunchReviewFlow(request->result());
  ReviewCompleted();
}

}  // namespace game
