/*
 * Draws the debug options window with Dear ImGui: a column of page names on the left and the
 * chosen page on the right. Draw builds it anew each frame from the world's OptionsRegistry, and
 * an edit goes straight back to the registry. The chosen page is kept between frames and checked
 * against the pages that exist now. Page entries and options leave their rectangles behind as they
 * are drawn, and ItemRect answers from those until the next Draw clears them.
 */
#include "engine/backend/DebugPanel.hpp"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "engine/core/Screen.hpp"
#include "engine/core/World.hpp"
#include "engine/debug/OptionsRegistry.hpp"
#include "engine/platform/SystemInfo.hpp"

namespace engine {

namespace {

constexpr float kMargin = 6;
// The panel takes the upper part of the screen; the run stays in sight below it.
constexpr float kPanelShare = 0.56f;
constexpr float kCategoryColumn = 150;
constexpr const char* kSystemPage = "System Information";
constexpr const char* kBenchmarksPage = "Benchmarks";

// ImGui hides what follows "##" but still makes the widget's identity from it, so two options with
// the same display name stay apart by their member.
std::string WidgetId(const DebugOption& option) { return option.DisplayName() + "##" + option.member; }

}  // namespace

// The map compares transparently, so the view is looked up without building a string. An item that
// was not drawn in the last Draw, such as an option of another page, gives nullopt.
std::optional<PanelItemRect> DebugPanel::ItemRect(std::string_view id) const {
  const auto it = rects_.find(id);
  if (it == rects_.end()) return std::nullopt;
  return it->second;
}

// Must come right after the item it records, because ImGui reports the rectangle of the last item
// submitted. The scales turn window units into pixels: an item from x 10 to 110 at scale 2 is kept
// as x 20, width 200.
void DebugPanel::Remember(const std::string& id, float scaleX, float scaleY) {
  const ImVec2 min = ImGui::GetItemRectMin();
  const ImVec2 max = ImGui::GetItemRectMax();
  rects_[id] = {static_cast<int>(min.x * scaleX), static_cast<int>(min.y * scaleY),
                static_cast<int>((max.x - min.x) * scaleX), static_cast<int>((max.y - min.y) * scaleY)};
}

void DebugPanel::Draw(World& world, double frameMilliseconds, float scaleX, float scaleY) {
  rects_.clear();
  frameHistory_[historyAt_] = static_cast<float>(frameMilliseconds);
  // Now the slot to write next, which is also the oldest sample; after slot 119 it wraps to 0.
  historyAt_ = (historyAt_ + 1) % frameHistory_.size();
  OptionsRegistry& registry = world.Service<OptionsRegistry>();
  const ImVec2 display = ImGui::GetIO().DisplaySize;

  // The pages: the options' categories, the information rows' categories, and the panel's own
  // frame timing.
  std::vector<std::string> optionPages = registry.Categories();
  std::vector<std::string> infoPages = registry.InfoCategories();
  // The platform's facts are drawn on this page, so it has to exist even when no registered row
  // names it, yet be listed once when one does.
  if (std::find(infoPages.begin(), infoPages.end(), kSystemPage) == infoPages.end()) infoPages.push_back(kSystemPage);
  infoPages.push_back(kBenchmarksPage);
  auto known = [&](const std::string& c) {
    return std::find(optionPages.begin(), optionPages.end(), c) != optionPages.end() ||
           std::find(infoPages.begin(), infoPages.end(), c) != infoPages.end();
  };
  // Catches the first Draw and a category that is no longer registered. infoPages has at least the
  // two pages added above, so front() is valid.
  if (!known(category_)) category_ = optionPages.empty() ? infoPages.front() : optionPages.front();

  ImGui::SetNextWindowPos(ImVec2(kMargin, kMargin), ImGuiCond_Always);
  // A display 1000 high gives a panel of 560; below about 286 the floor of 160 takes over.
  ImGui::SetNextWindowSize(ImVec2(display.x - 2 * kMargin, std::max(160.0f, display.y * kPanelShare)),
                           ImGuiCond_Always);
  ImGui::SetNextWindowBgAlpha(0.85f);
  if (ImGui::Begin("Debug Options", nullptr,
                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse)) {
    // The negative height leaves one line free at the bottom for the frame text.
    ImGui::BeginChild("pages", ImVec2(kCategoryColumn, -ImGui::GetFrameHeightWithSpacing()), true);
    auto page = [&](const std::string& c) {
      // The page on the right is drawn later in this same frame, so a click shows at once.
      if (ImGui::Selectable(c.c_str(), c == category_)) category_ = c;
      Remember(c, scaleX, scaleY);
    };
    for (const std::string& c : optionPages) page(c);
    ImGui::Separator();
    for (const std::string& c : infoPages) page(c);
    ImGui::EndChild();
    ImGui::SameLine();
    ImGui::BeginChild("page", ImVec2(0, -ImGui::GetFrameHeightWithSpacing()), true);
    ImGui::TextDisabled("%s", category_.c_str());
    ImGui::Separator();
    // A name that is both an option category and an information category shows its options.
    if (std::find(optionPages.begin(), optionPages.end(), category_) != optionPages.end())
      DrawOptions(registry, scaleX, scaleY);
    else
      DrawInformation(registry, frameMilliseconds);
    ImGui::EndChild();
    ImGui::Text("Frame %.2f ms (%.0f per second)   F1 closes", frameMilliseconds,
                frameMilliseconds > 0 ? 1000.0 / frameMilliseconds : 0.0);
  }
  // ImGui wants End after every Begin, even one that returned false, so this stays outside the if.
  ImGui::End();
}

void DebugPanel::DrawOptions(OptionsRegistry& registry, float scaleX, float scaleY) {
  // A negative width is measured from the right edge: 56% is left for the label and the widget
  // gets the other 44%.
  ImGui::PushItemWidth(-ImGui::GetContentRegionAvail().x * 0.56f);
  for (const DebugOption* option : registry.Options()) {
    if (option->category != category_) continue;
    const std::string id = WidgetId(*option);
    const std::string key = option->category + "/" + option->member;
    // May be null; the cases below then show false or 0, as they do when the value has another
    // type.
    const OptionValue* shown = registry.Shown(option->member);
    switch (option->kind) {
      case DebugOption::Kind::Action:
        if (ImGui::Button(id.c_str(), ImVec2(-1, 0))) registry.Invoke(option->member);
        break;
      case DebugOption::Kind::Bool: {
        // The widget works on a local copy, and the registry is told only in a frame where the
        // user changed it.
        bool v = shown && std::holds_alternative<bool>(*shown) && std::get<bool>(*shown);
        if (ImGui::Checkbox(id.c_str(), &v)) registry.Set(option->member, v);
        break;
      }
      case DebugOption::Kind::Int: {
        int v = shown && std::holds_alternative<int>(*shown) ? std::get<int>(*shown) : 0;
        if (ImGui::InputInt(id.c_str(), &v)) registry.Set(option->member, v);
        break;
      }
      case DebugOption::Kind::Float: {
        float v = shown && std::holds_alternative<float>(*shown) ? std::get<float>(*shown) : 0.0f;
        if (ImGui::InputFloat(id.c_str(), &v, 0, 0, "%.3f")) registry.Set(option->member, v);
        break;
      }
      case DebugOption::Kind::Text: {
        // Kept between frames. It follows the registry's value only while no widget is active, so
        // typing is not overwritten; Enter is what commits the text.
        std::string& edit = textEdits_[key];
        if (!ImGui::IsAnyItemActive() && shown && std::holds_alternative<std::string>(*shown))
          edit = std::get<std::string>(*shown);
        std::array<char, 256> buffer{};
        // Copying one byte less than the zeroed buffer holds keeps the text terminated; 255 bytes
        // fit.
        std::strncpy(buffer.data(), edit.c_str(), buffer.size() - 1);
        if (ImGui::InputText(id.c_str(), buffer.data(), buffer.size(), ImGuiInputTextFlags_EnterReturnsTrue)) {
          edit = buffer.data();
          registry.Set(option->member, edit);
        }
        break;
      }
    }
    Remember(key, scaleX, scaleY);
  }
  ImGui::PopItemWidth();
}

void DebugPanel::DrawInformation(const OptionsRegistry& registry, double frameMilliseconds) {
  auto row = [](const std::string& name, const std::string& value) {
    ImGui::TextUnformatted(name.c_str());
    ImGui::SameLine(ImGui::GetContentRegionAvail().x * 0.45f);
    // The value goes through "%s" so that a percent sign in it is not read as a format.
    ImGui::TextWrapped("%s", value.c_str());
  };
  if (category_ == kBenchmarksPage) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f ms", frameMilliseconds);
    row("Frame time", text);
    // Slots not filled yet hold 0 and so cannot be the slowest.
    const float worst = *std::max_element(frameHistory_.begin(), frameHistory_.end());
    std::snprintf(text, sizeof text, "%.2f ms", worst);
    row("Slowest recent", text);
    std::snprintf(text, sizeof text, "%.1f per second", ImGui::GetIO().Framerate);
    row("Average rate", text);
    row("Screen", std::to_string(Screen::width()) + " x " + std::to_string(Screen::height()));
    // Starting at historyAt_ puts the oldest sample on the left and the newest on the right. The
    // scale reaches at least 20 ms and otherwise 1.2 times the slowest: 50 ms gives a top of 60.
    ImGui::PlotLines("##frames", frameHistory_.data(), static_cast<int>(frameHistory_.size()),
                     static_cast<int>(historyAt_), "frame time (ms)", 0, std::max(20.0f, worst * 1.2f),
                     ImVec2(ImGui::GetContentRegionAvail().x, 90));
    return;
  }
  // value is called anew each frame, so rows stay live; a row without one shows only its name.
  for (const InfoRow& info : registry.InfoRows())
    if (info.category == category_ && !info.isPrivate) row(info.name, info.value ? info.value() : std::string());
  // The platform's own facts follow the rows the layers above added.
  if (category_ == kSystemPage) {
    row("Operating System", SystemInfo::operatingSystem());
    row("Processor", SystemInfo::processorType());
    row("Graphics API", SystemInfo::graphicsDeviceVersion());
  }
}

}  // namespace engine
