/*
 * Shows simple message popups one at a time from templates. A request through ShowSimple either
 * goes straight to Open or joins the back of a queue while another popup is up. Closing a popup
 * reports to the manager, which opens the oldest waiting request, and only then does the closed
 * popup's own action run. The "SimplePopup" template is registered during static initialisation,
 * and Build puts the manager on a canvas of its own.
 */
#include "game/screens/popups/PopupManager.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/TemplateRegistry.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(UIPopup, engine::Behaviour);
COILFIRE_REGISTER_CLASS(SimplePopup, UIPopup);
COILFIRE_REGISTER_CLASS(PopupManager, engine::Behaviour);

void UIPopup::ClosePopup() {
  if (PopupManager* manager = PopupManager::Instance()) manager->PopupClosed(this);
  world().Destroy(&gameObject());
}

// The action is stored even when both texts are empty, and it replaces one set earlier.
void SimplePopup::Setup(const std::string& msg, const std::string& titleMsg, std::function<void()> closeAction) {
  if (engine::Text* t = txtCustomTitleMessage.Get(); t && !titleMsg.empty()) t->text = titleMsg;
  if (engine::Text* t = txtCustomMessage.Get(); t && !msg.empty()) t->text = msg;
  action = std::move(closeAction);
}

void SimplePopup::ClosePopup() {
  // The action moves into a local because the popup is handed to Destroy before it runs, so
  // nothing after that point may touch a member. Clearing the member also keeps a second close
  // from running the action again. An action that calls ShowSimple finds the closed popup already
  // released, and its message waits only if a queued one has just opened.
  auto closeAction = std::move(action);
  action = nullptr;
  UIPopup::ClosePopup();
  if (closeAction) closeAction();
}

void PopupManager::OnAwake() {}

void PopupManager::ShowSimple(const std::string& popupTemplate, const std::string& msg, const std::string& title,
                              std::function<void()> action) {
  PopupManager* manager = Instance();
  if (!manager) {
    // With no manager the request is dropped and its action does not run; only this warning
    // remains.
    engine::Log::Warning("PopupManager: no popup manager in this scene; \"", msg, "\" is not shown");
    return;
  }
  Request request{popupTemplate, msg, title, std::move(action)};
  if (manager->currentPopup.Get()) {
    manager->waiting_.push_back(std::move(request));
    return;
  }
  manager->Open(std::move(request));
}

void PopupManager::Open(Request request) {
  engine::GameObject* made = engine::Instantiate(engine::TemplateRef(request.popupTemplate), &transform());
  auto* popup = made ? made->GetComponent<SimplePopup>() : nullptr;
  if (!popup) {
    engine::Log::Error("PopupManager: the template \"", request.popupTemplate, "\" makes no SimplePopup");
    // An object without a SimplePopup would otherwise stay under the manager with nothing to close
    // it.
    if (made) world().Destroy(made);
    return;
  }
  currentPopup.Reset(popup);
  popup->Setup(request.msg, request.title, std::move(request.action));
}

void PopupManager::PopupClosed(UIPopup* popup) {
  // Only the tracked popup may advance the queue, so a repeated close cannot open a second message
  // over the current one.
  if (currentPopup.Get() != popup) return;
  currentPopup.Reset(nullptr);
  if (waiting_.empty()) return;
  Request next = std::move(waiting_.front());
  waiting_.pop_front();
  Open(std::move(next));
}

namespace {

// The line spans its parent's width less 40 units, so in the 600-wide box it is 560 wide. Its
// height is 1.8 times the font size: 34 gives 61.2.
engine::Text* PopupText(engine::TemplateBuilder& b, engine::GameObject* parent, const char* name, const char* text,
                        float size, float y) {
  engine::GameObject* g = b.CreateChild(*parent, name);
  auto* r = g->AddComponent<engine::RectTransform>();
  r->anchorMin = {0, 0.5f};
  r->anchorMax = {1, 0.5f};
  r->sizeDelta = {-40, size * 1.8f};
  r->anchoredPosition = {0, y};
  auto* t = g->AddComponent<engine::Text>();
  t->text = text;
  t->fontSize = size;
  t->color = engine::Color(1, 1, 1, 1);
  return t;
}

const bool templatesRegistered = [] {
  engine::TemplateRegistry::RegisterGlobal("SimplePopup", [](engine::TemplateBuilder& b) {
    engine::GameObject* root = b.CreateRoot("SimplePopup");
    root->AddComponent<engine::RectTransform>()->Stretch();
    root->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 0.55f);
    auto* popup = root->AddComponent<SimplePopup>();
    engine::GameObject* box = b.CreateChild(*root, "Box");
    auto* br = box->AddComponent<engine::RectTransform>();
    br->anchorMin = br->anchorMax = {0.5f, 0.5f};
    br->sizeDelta = {600, 420};
    box->AddComponent<engine::Image>()->color = engine::Color(0.16f, 0.2f, 0.34f, 1);
    popup->txtCustomTitleMessage.Reset(PopupText(b, box, "Title", "NOTICE", 54, 120));
    popup->txtCustomMessage.Reset(PopupText(b, box, "Message", "", 34, 20));
    engine::GameObject* ok = b.CreateChild(*box, "Ok");
    auto* okr = ok->AddComponent<engine::RectTransform>();
    okr->anchorMin = okr->anchorMax = {0.5f, 0.5f};
    okr->sizeDelta = {280, 96};
    okr->anchoredPosition = {0, -120};
    ok->AddComponent<engine::Image>()->color = engine::Color(0.2f, 0.6f, 0.3f, 1);
    // The click handler holds a Ref and resolves it at click time, so a popup that no longer
    // exists is skipped.
    engine::Ref<SimplePopup> ref(popup);
    ok->AddComponent<engine::Button>()->onClick.Add([ref] {
      if (SimplePopup* p = ref.Get()) p->ClosePopup();
    });
    engine::Text* label = PopupText(b, ok, "Label", "OK", 40, 0);
    label->gameObject().GetComponent<engine::RectTransform>()->Stretch();
    return root;
  });
  return true;
}();

}  // namespace

// The root stays inactive while its components are added and is activated last. Sorting order 80
// puts popups over the run display at 30 and the run-end panels at 60.
PopupManager* PopupManager::Build(engine::World& world) {
  (void)templatesRegistered;
  engine::GameObject* root = world.CreateGameObject("PopupManager");
  root->SetActive(false);
  root->AddComponent<engine::Canvas>()->sortingOrder = 80;
  root->AddComponent<engine::CanvasScaler>();
  root->AddComponent<engine::RectTransform>()->Stretch();
  auto* manager = root->AddComponent<PopupManager>();
  manager->SetDontDestroyOnLoad(false);  // one per scene
  root->SetActive(true);
  return manager;
}

}  // namespace game
