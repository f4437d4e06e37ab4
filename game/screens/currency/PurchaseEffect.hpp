#pragma once

#include <vector>

#include "engine/async/Task.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/tween/Ease.hpp"
#include "game/data/economy/CurrencyManager.hpp"

namespace engine {
class Canvas;
class GameObject;
class RectTransform;
class World;
}  // namespace engine

namespace game {

class UICurrency;

// After a gain, ten icons pop up around an origin and fly one after another into their counter,
// which pulses at each arrival; after a spend, the counter runs down to the new balance. The wallet
// plays it while one is enabled.
class PurchaseEffect : public engine::Behaviour, public IPurchaseEffect {
 public:
  static constexpr int kIcons = 10;

  engine::Ref<UICurrency> uiCurrency;
  engine::Ref<engine::Canvas> canvas;
  std::string coinPrefab = "FlyingCoin";
  std::string gemsPrefab = "FlyingGem";
  engine::Ref<engine::RectTransform> gemsDest;
  engine::Ref<engine::RectTransform> coinsDest;
  engine::Ref<engine::RectTransform> origin;
  float timeToStartTravel = 1;
  float travelDuration = 2;
  float doScaleIcon = 0.2f;
  float timeToScaleIcon = 0.5f;
  float timeIntervalCoins = 0.2f;
  float timeIntervalScale = 0.2f;
  float randomMultiplier = 60;
  engine::Ease easeMovementCoins = engine::Ease::InBack;
  engine::Ease easePunch = engine::Ease::InBack;
  float timeSpent = 0.8f;
  COILFIRE_FIELDS(PurchaseEffect, coinPrefab, gemsPrefab, timeToStartTravel, travelDuration, doScaleIcon,
                  timeToScaleIcon, timeIntervalCoins, timeIntervalScale, randomMultiplier, timeSpent)

  // Added to the counter's anchored position: where the icon lands by the counter's picture.
  static inline const engine::Vector2 kCoinsOffset{0, 0};
  static inline const engine::Vector2 kGemsOffset{0, 0};

  void AnimateCoins() override;
  void AnimateGems() override;
  void AnimateSpentCoins(float amount) override;
  void AnimateSpentGems(float amount) override;

  engine::Task<void> Animate(std::string icon, engine::Ref<engine::RectTransform> destination, engine::Vector2 offset);
  engine::Task<void> Move(engine::Ref<engine::GameObject> icon, engine::Ref<engine::RectTransform> destination,
                          engine::Vector2 offset);

  int LiveIcons() const { return liveIcons_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  int liveIcons_ = 0;
};

}  // namespace game
