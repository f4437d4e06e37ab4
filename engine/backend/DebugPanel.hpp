#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class World;
class OptionsRegistry;

// Where an item of the panel was drawn: drawable pixels from the top-left.
struct PanelItemRect {
  int x = 0, y = 0, width = 0, height = 0;
  int centerX() const { return x + width / 2; }
  int centerY() const { return y + height / 2; }
};

// The debug options panel drawn with the debug UI over the game, one page at a time: a page per
// category of the world's registered options, a page per category of information rows (with the
// platform's own facts on "System Information") and "Benchmarks" with the frame timing. Only the
// backend draws it; the layers above register with the world's OptionsRegistry.
class DebugPanel {
 public:
  // Inside a debug-UI frame.
  void Draw(World& world, double frameMilliseconds, float pixelScaleX, float pixelScaleY);

  void SelectCategory(std::string category) { category_ = std::move(category); }
  const std::string& category() const { return category_; }
  // The item drawn last frame: "Category" for a page's entry, "Category/Member" for a member.
  std::optional<PanelItemRect> ItemRect(std::string_view id) const;

 private:
  void Remember(const std::string& id, float scaleX, float scaleY);
  void DrawOptions(OptionsRegistry& registry, float scaleX, float scaleY);
  void DrawInformation(const OptionsRegistry& registry, double frameMilliseconds);

  std::string category_;
  // The frame times of the last two seconds or so, for the benchmarks page.
  std::array<float, 120> frameHistory_{};
  std::size_t historyAt_ = 0;
  std::map<std::string, PanelItemRect, std::less<>> rects_;
  std::map<std::string, std::string, std::less<>> textEdits_;
};

}  // namespace engine
