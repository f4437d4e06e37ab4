#pragma once

#include "engine/core/Component.hpp"
#include "engine/data/FieldReader.hpp"
#include "engine/data/TemplateRef.hpp"

namespace game {

class SnakePath;

// Lays a row of identical pieces along its substage's path, 1 / 2.6 path units apart from
// startDistance on. The pieces are obstacles: a substage transition bursts them away and raises
// the next substage's.
class TunnelBuilder : public engine::Behaviour {
 public:
  static constexpr float kPiecesPerUnit = 2.6f;

  engine::TemplateRef tunnelPropPfb{"TunnelPiece"};
  int tunnelSize = 0;
  float startDistance = 0;
  COILFIRE_FIELDS(TunnelBuilder, tunnelPropPfb, tunnelSize, startDistance)

  bool WantsUpdate() const override { return false; }

  // The cached path, else that of the nearest Substage on this object or above it.
  SnakePath* GetSnakePath();
  void BuildTunnel();
  // Every direct child is an obstacle (children already tagged are left alone).
  void TagChildren();

 private:
  engine::Ref<SnakePath> _snakePath;
};

}  // namespace game
