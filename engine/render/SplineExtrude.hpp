#pragma once

#include "engine/core/Component.hpp"
#include "engine/data/FieldReader.hpp"

namespace engine {

// Builds the ribbon mesh of the SplineContainer on its object into the MeshFilter there (added
// when missing): at awake, and again on Rebuild after the spline changed.
class SplineExtrude : public Component {
 public:
  float width = 1;
  float segmentsPerUnit = 4;
  COILFIRE_FIELDS(SplineExtrude, width, segmentsPerUnit)

  bool WantsUpdate() const override { return false; }
  void Awake() override { Rebuild(); }
  // False when there is no container or it has fewer than two knots (the mesh is then emptied).
  bool Rebuild();
};

}  // namespace engine
