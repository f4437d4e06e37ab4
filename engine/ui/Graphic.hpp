#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Math.hpp"
#include "engine/data/TextAnchor.hpp"
#include "engine/render/Material.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

// Something a canvas draws. A raycast target receives the pointer.
class Graphic : public Behaviour {
 public:
  Color color = Color::White();
  // A control's state colour, multiplied at draw time so the game's own colour stays untouched.
  Color tint = Color::White();
  bool raycastTarget = true;
  // Optional: the painter honours the UI shaders' floats (fills, bars, shine; see UiDrawList.hpp).
  MaterialPtr material;
  bool WantsUpdate() const override { return false; }
  void Awake() override;

  RectTransform& rectTransform() const;
  // The colour as drawn: colour with the canvas groups' alpha.
  Color DrawColor() const;
  virtual bool Raycast(const Vector2& screen) const;
};

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
// Fill origins by method: horizontal Left 0, Right 1; vertical Bottom 0, Top 1; radial 90
// BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; radial 180 Bottom 0, Left 1, Top 2,
// Right 3; radial 360 Bottom 0, Right 1, Top 2, Left 3.

// A sprite by name (SpriteLibrary). Sprites that no picture provides are drawn as coloured shapes.
class Image : public Graphic {
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool fillCenter = true;  // sliced and tiled images: draw the middle
  bool preserveAspect = false;
  // Sliced borders and tiles are the sprite's pixels divided by this, in canvas units.
  float pixelsPerUnitMultiplier = 1;
  // Above 0, a raycast hits only where the image shows: inside the fill and the sprite's shape.
  float alphaHitTestMinimumThreshold = 0;

  // Sizes the rectangle to the sprite's native size.
  void SetNativeSize();
  bool Raycast(const Vector2& screen) const override;
};

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// Text with the tags the screens use when richText is on: <color=#rrggbb[aa]> or a colour name,
// <size=N> or <size=N%>, <b>, <i>, <br>, and inline sprites <sprite index=N>, <sprite=N> and
// <sprite name="gem"> sized to the line. Sizes are canvas units.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  std::string text;
  float fontSize = 36;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  FontStyle fontStyle = FontStyle::Normal;
  bool wrap = true;
  bool richText = true;
  // The largest size between minFontSize and maxFontSize at which the text fits its rectangle.
  bool autoSize = false;
  float minFontSize = 10;
  float maxFontSize = 72;
  float lineSpacing = 1;  // multiplies the font's line height
  // The sheet <sprite index=N> reads; empty takes the library's.
  std::vector<std::string> spriteSheet;

  // The size the text is drawn at: fontSize, or what auto-size picks for the rectangle.
  float ResolvedFontSize() const;
  float preferredWidth() const;
  float preferredHeight() const;
  // The preferred height were the rectangle `width` wide (unwrapped text takes no width).
  float PreferredHeightAt(float width) const;

 private:
  friend struct RichText;
  struct LayoutMemo;
  // The last few layouts with what they were made from (see RichText::CachedLayoutOf); a copy of
  // the component starts with none.
  struct MemoSlot {
    std::shared_ptr<LayoutMemo> memo;
    MemoSlot() = default;
    MemoSlot(const MemoSlot&) {}
    MemoSlot& operator=(const MemoSlot&) {
      memo.reset();
      return *this;
    }
  };
  mutable MemoSlot layoutMemo_;
};

// Draws its graphic again behind it, moved by effectDistance (canvas units), in effectColor.
class Shadow : public Behaviour {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vector2 effectDistance{2, -2};
  bool useGraphicAlpha = true;
  bool WantsUpdate() const override { return false; }
};

// A shadow in eight directions around the graphic: an outline.
class Outline : public Shadow {
 public:
  Outline() { effectColor = {0, 0, 0, 1}; }
};

// Draws the particles of the ParticleSystem on its object in the UI pass, each a sprite, in the
// rectangle's local frame (canvas units). Flying coins and card bursts.
class UIParticle : public Graphic {
 public:
  UIParticle() { raycastTarget = false; }
  std::string sprite;
  // The particles as drawn: centre, size and turn (degrees) in the local frame, and colour.
  struct Quad {
    Vector2 center;
    float size;
    float rotation;
    Color color;
  };
  std::vector<Quad> Quads() const;
};

}  // namespace engine
