#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

// The outline a sprite stands for when it is drawn without a picture, used as a mask or tested
// for hits: pictures carry no shape the engine can read without decoding them.
enum class SpriteShape { Rect = 0, RoundRect = 1, Ellipse = 2 };

// A picture the UI can show, by name.
struct SpriteInfo {
  std::string name;
  std::filesystem::path file;  // a PNG or SVG; empty: drawn as `shape` in `color`
  Vector2 size{100, 100};      // native size in pixels
  Vector4 border{0, 0, 0, 0};  // left, bottom, right, top in pixels: the frame a sliced image keeps
  SpriteShape shape = SpriteShape::Rect;
  Color color = Color::White();  // the colour of a sprite without a picture

  bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

// Every sprite of the game: the pictures under the assets' "ui" folder by file name (coin.svg is
// "coin"), with what ui/sprites.json says of them (borders, shapes, shape-only sprites, and the
// sheet that inline text sprites index). Read from the assets folder on first use; tests add
// their own with Register.
class SpriteLibrary {
 public:
  // Null (and a warning, once per name) for an unknown name; an empty name is no sprite.
  static const SpriteInfo* Find(std::string_view name);
  static void Register(SpriteInfo info);
  // Reads a folder's pictures and sprites.json (the assets' "ui" folder by default).
  static void LoadFolder(const std::filesystem::path& uiFolder);
  // Names for <sprite index=N>; N past the end answers an empty name.
  static std::string TextSprite(int index);
  static void SetTextSprites(std::vector<std::string> names);
  // Forgets everything, so the next Find reads the assets again.
  static void Reset();
  // Changes whenever sprites or the text sprites' sheet change, for caches of what they measure.
  static std::uint64_t Generation();

  // The native size written in a PNG's header or an SVG's width, height or viewBox.
  static bool ReadPictureSize(const std::filesystem::path& file, Vector2& size);
};

}  // namespace engine
