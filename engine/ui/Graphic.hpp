#pragma once

#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/data/TextAnchor.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

// Something a canvas draws. A raycast target receives the pointer.
class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  // A control's state colour, multiplied at draw time so the game's own colour stays untouched.
  Color tint = Color::White();
  bool raycastTarget = true;
  bool WantsUpdate() const override { return false; }
  void Awake() override;

  RectTransform& rectTransform() const;
  // The colour as drawn: colour with the canvas groups' alpha.
  Color DrawColor() const;
  virtual bool Raycast(const Vector2& screen) const;
};

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

// A sprite by name. Sprites that no image file provides are drawn as coloured shapes.
class Image : public Graphic {
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;
  // Ignored by raycasts where the fill leaves the image empty.
  float alphaHitTestMinimumThreshold = 0;
};

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  float fontSize = 36;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  FontStyle fontStyle = FontStyle::Normal;
  bool wrap = true;
  bool autoSize = false;
  float minFontSize = 10;
  // A size estimate good enough for layout (an average glyph is about 0.55 of the font size).
  float preferredWidth() const;
  float preferredHeight() const;
};

}  // namespace engine
