#pragma once

#include <functional>

#include "engine/core/Component.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/data/TemplateRef.hpp"

namespace game {

class SnakePath;

// Puts a barricade on its substage's path when enabled, from the configured stage on and while a
// rewarded video is ready. Everything under the builder is cleared first.
class BarricadeBuilder : public engine::Behaviour {
 public:
  engine::TemplateRef BarricadePfp{"Barricade"};
  float startDistance = 30;
  COILFIRE_FIELDS(BarricadeBuilder, BarricadePfp, startDistance)

  // Whether a rewarded video is ready to show (the advert rules answer it); none is by default.
  static inline std::function<bool()> hasRV;

  float barricadeDistance = 0;
  float getBarrierPosition() const { return barricadeDistance; }
  SnakePath* GetSnakePath();

  void OnEnable() override;
  bool WantsUpdate() const override { return false; }

 private:
  void DestroyChildren();

  engine::Ref<SnakePath> _snakePath;
};

// The barricade itself: it takes its object away the moment it starts, before it is drawn.
class Barricade : public engine::Behaviour {
 public:
  void Start() override;
  bool WantsUpdate() const override { return false; }
};

// The barricade's model; finds its barricade when it starts.
class BarricadeVisual : public engine::Behaviour {
 public:
  Barricade* GetBarricade() const { return barricade_.Get(); }
  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Ref<Barricade> barricade_;
};

}  // namespace game
