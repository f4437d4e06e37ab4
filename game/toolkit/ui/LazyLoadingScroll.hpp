/*
 * Shows a long list through a small set of views that are reused. ScrollInitialize creates the
 * views, gives the content the height of the whole list and subscribes to the scroll view; from
 * then on a position change goes to OnValueChanged, which works out the first entry and lets
 * UpdateItems move and refill the views. Subclasses fill views through InitializeItem and
 * UpdateItem and must call ScrollInitialize to start. ScrollToItem locks the player's scrolling
 * and OnScrollComplete unlocks it.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Time.hpp"
#include "engine/data/TemplateRef.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace Brightforge {

// Base of long vertical lists: only the views that fit the viewport (plus a buffer) exist, and
// scrolling moves and refills them for the entries that come into view. T is the component of
// one item view, on the root of the item template.
template <class T>
class LazyLoadingScroll : public engine::Behaviour {
 public:
  enum class ChildAlignment { Upper = 0, Lower = 1 };

  engine::Ref<engine::ScrollRect> scrollRect;
  engine::TemplateRef itemTemplate;
  // Views made beyond those that fit; half of them, rounded up, go before the first entry in view.
  int bufferSize = 2;
  float scrollDuration = 0.3f;
  float spacing = 2;
  ChildAlignment childAlignment = ChildAlignment::Upper;

  // The entry shown by activeItems[0]; buffer entries count, so it may lie before the viewport.
  int firstVisibleIndex = 0;
  float itemHeight = 0;
  int totalItems = 0;
  std::vector<engine::Ref<T>> activeItems;

  // Allows or forbids the player's vertical scrolling (tutorials lock the list).
  void ScrollEnable(bool enable) {
    if (engine::ScrollRect* s = scrollRect.Get()) s->vertical = enable;
  }
  bool IsScrolling() const { return smoothRunning_; }
  int WindowSize() const { return static_cast<int>(activeItems.size()); }

  void OnDisable() override {
    // A smooth scroll cut off by deactivation would otherwise keep the list locked for good.
    if (smoothRunning_) {
      StopRoutine(smooth_);
      smooth_ = {};
      smoothRunning_ = false;
      ScrollEnable(true);
    }
  }
  void OnDestroy() override { valueChanged_.Reset(); }

 protected:
  engine::ScrollRect* ScrollRect() const { return scrollRect.Get(); }
  engine::Event<int> OnScrollCompleted;

  // ScrollToItem locks scrolling, so an override has to call this base version or unlock it
  // itself.
  virtual void OnScrollComplete(int index) {
    ScrollEnable(true);
    OnScrollCompleted(index);
  }
  virtual void InitializeItem(T& item, int index) = 0;
  virtual void UpdateItem(T& item, int index) = 0;

  void ScrollInitialize(int itemCount) {
    // Comes first because it finds the content and viewport that the checks and WindowFor rely on.
    UpdateLayout();
    totalItems = std::max(0, itemCount);
    engine::RectTransform* content = content_.Get();
    engine::ScrollRect* s = scrollRect.Get();
    if (!s || !content || !viewport_.Get()) {
      engine::Log::Warning("LazyLoadingScroll on '", gameObject().name(), "': set the scroll view with its content");
      return;
    }
    for (int i = 0; i < totalItems; ++i) {
      engine::GameObject* copy = engine::Instantiate(itemTemplate, &content->transform());
      T* view = copy ? copy->GetComponent<T>() : nullptr;
      if (!view) {
        engine::Log::Error("LazyLoadingScroll on '", gameObject().name(), "': item template '", itemTemplate.name(),
                           "' lacks the item component on its root");
        if (copy) copy->world().DestroyImmediate(copy);
        break;
      }
      // WindowFor and Place both need the height, so the first view is measured before either
      // runs, and the loop limit is tested only after a view exists.
      if (i == 0) {
        auto* r = copy->GetComponent<engine::RectTransform>();
        itemHeight = r ? r->rect().height : 0;
      }
      activeItems.emplace_back(view);
      InitializeItem(*view, i);
      Place(*view, i);
      if (i + 1 >= WindowFor(totalItems)) break;
    }
    content->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, Cell() * static_cast<float>(totalItems));
    // The lambda captures this, so the subscription is kept in a member and OnDestroy resets it.
    valueChanged_ = s->onValueChanged.Subscribe([this](engine::Vector2) { OnValueChanged(); });
    s->SetVerticalNormalizedPosition(StartPosition());
  }

  void UpdateItems() {
    for (std::size_t k = 0; k < activeItems.size(); ++k) {
      // View k holds entry firstVisibleIndex + k, so a shift by one entry refills the whole
      // window.
      const int e = firstVisibleIndex + static_cast<int>(k);
      T* view = activeItems[k].Get();
      if (!view || e < 0 || e >= totalItems) continue;
      Place(*view, e);
      UpdateItem(*view, e);
    }
  }

  // Brings entry `index` to the start of the viewport.
  void ScrollToItem(int index, bool smooth) {
    if (index < 0 || index >= totalItems) return;
    engine::ScrollRect* s = scrollRect.Get();
    if (!s) return;
    ScrollEnable(false);
    const float target = TargetFor(index);
    if (!smooth) {
      s->SetVerticalNormalizedPosition(std::clamp(target, 0.0f, 1.0f));
      OnScrollComplete(index);
      return;
    }
    // A second smooth request is dropped while one runs; the running one lifts the lock when it
    // completes.
    if (smoothRunning_) return;
    smoothRunning_ = true;
    smooth_ = StartRoutine(SmoothScroll(target, index));
  }

 private:
  float Cell() const { return itemHeight + spacing; }
  float StartPosition() const { return childAlignment == ChildAlignment::Upper ? 1.0f : 0.0f; }
  float ViewportHeight() const { return viewport_.Get() ? viewport_->rect().height : 0; }
  float ContentHeight() const { return content_.Get() ? content_->rect().height : 0; }

  int WindowFor(int n) const {
    if (itemHeight <= 0) return std::min(n, bufferSize + 1);  // a flat template: no division by zero
    // Viewport 210 and item height 50 give 4.2, rounded up to 5, and a buffer of 2 makes 7 views.
    // The small subtraction stops a ratio a hair above 4 from counting as 5.
    const int fit = static_cast<int>(std::ceil(ViewportHeight() / itemHeight - 1e-4f));
    return std::min(n, bufferSize + std::max(fit, 0));
  }

  // The normalised position that brings entry `index` to the start; the start itself when the
  // content does not overflow the viewport.
  float TargetFor(int index) const {
    const float scrollable = ContentHeight() - ViewportHeight();
    if (scrollable <= 0) return StartPosition();
    // Cell 52, 100 entries and a viewport of 200 leave 5000 to scroll: entry 10 lies at 520 / 5000
    // = 0.104, or 0.896 for Upper. The last entries can fall outside 0 to 1, so callers clamp.
    float t = Cell() * static_cast<float>(index) / scrollable;
    if (childAlignment == ChildAlignment::Upper) t = 1 - t;
    return t;
  }

  void UpdateLayout() {
    engine::ScrollRect* s = scrollRect.Get();
    if (!s) return;
    content_ = s->content;
    viewport_.Reset(s->viewport.Get() ? s->viewport.Get() : s->gameObject().GetComponent<engine::RectTransform>());
    // Place anchors views to this pivot, so entries are laid out from the list's start.
    if (engine::RectTransform* c = content_.Get()) c->pivot.y = StartPosition();
    UpdateItems();
  }

  void Place(T& view, int entry) {
    auto* r = view.gameObject().template GetComponent<engine::RectTransform>();
    engine::RectTransform* content = content_.Get();
    if (!r || !content) return;
    // Item height 50, spacing 2, entry 3: 156 + 25 + 2 = 183 from the start, negative for Upper
    // because y grows upwards.
    const float y = Cell() * static_cast<float>(entry) + itemHeight / 2 + spacing;
    r->anchorMin = r->anchorMax = content->pivot;
    r->anchoredPosition = {0, childAlignment == ChildAlignment::Upper ? -y : y};
  }

  void OnValueChanged() {
    engine::ScrollRect* s = scrollRect.Get();
    if (!s || totalItems == 0) return;
    const float v = s->verticalNormalizedPosition();
    const float p = childAlignment == ChildAlignment::Lower ? v : 1 - v;
    const float scrollable = std::max(0.0f, ContentHeight() - ViewportHeight());
    // p runs from 0 at the list's start in both alignments. With cell 52, 5000 to scroll and p
    // 0.104, entry 10 leads the viewport; a buffer of 2 takes off 1, so first is 9.
    int first = 0;
    if (Cell() > 0)
      // The nudge keeps a position set exactly on an entry (ScrollToItem) from rounding one short.
      first = static_cast<int>(std::floor(p * scrollable / Cell() + 1e-3f)) -
              static_cast<int>(std::ceil(bufferSize * 0.5f));
    first = first < 0 ? 0 : std::min(first, totalItems - 1);
    if (first == firstVisibleIndex) return;
    firstVisibleIndex = first;
    UpdateItems();
  }

  engine::Routine SmoothScroll(float target, int index) {
    engine::ScrollRect* s = scrollRect.Get();
    const float start = s ? s->verticalNormalizedPosition() : target;
    float elapsed = 0;
    const float duration = scrollDuration;
    // A duration of 0 skips the loop, and with it the division, and lands directly on the target.
    while (elapsed < duration) {
      elapsed += engine::Time::deltaTime();
      if (engine::ScrollRect* live = scrollRect.Get())
        live->SetVerticalNormalizedPosition(
            std::clamp(start + (target - start) * std::min(elapsed / duration, 1.0f), 0.0f, 1.0f));
      co_await engine::NextFrame();
    }
    if (engine::ScrollRect* live = scrollRect.Get())
      live->SetVerticalNormalizedPosition(std::clamp(target, 0.0f, 1.0f));
    // Cleared before the completion call, so a handler can start the next smooth scroll without
    // being turned away or losing its handle.
    smoothRunning_ = false;
    smooth_ = {};
    OnScrollComplete(index);
  }

  engine::Ref<engine::RectTransform> viewport_;
  engine::Ref<engine::RectTransform> content_;
  engine::RoutineHandle smooth_;
  bool smoothRunning_ = false;
  engine::Subscription valueChanged_;
};

}  // namespace Brightforge
