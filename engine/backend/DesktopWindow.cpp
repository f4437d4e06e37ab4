#include "engine/backend/DesktopWindow.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
#include <stb_image_write.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/audio/AudioSystem.hpp"
#include "engine/backend/ScenePainter.hpp"
#include "engine/backend/SdlAudio.hpp"
#include "engine/backend/UiPainter.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/EventSystem.hpp"

namespace engine {
namespace {
std::vector<std::function<void()>>& OverlayPanels() {
  static std::vector<std::function<void()>> panels;
  return panels;
}

KeyCode ToKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    default: return KeyCode::None;
  }
}
}  // namespace

struct DesktopWindow::Impl {
  World& world;
  WindowOptions options;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<UiPainter> painter;
  std::unique_ptr<ScenePainter> scene;
  std::shared_ptr<SdlAudio> audio;
  bool imgui = false;
  bool overlay = false;
  bool quit = false;
  bool ok = false;
  std::string error;
  std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
  double frameMs = 0;
  bool mouseDown = false;

  Impl(World& w, WindowOptions o) : world(w), options(std::move(o)) {}

  Vector2 ToScreen(float x, float y) const {
    int h = 0;
    SDL_GetRendererOutputSize(renderer, nullptr, &h);
    return {x, static_cast<float>(h) - y};
  }

  void PointerDown(int id, Vector2 p) {
    world.Service<InputSystem>().FeedPointerDown(p, id < 0 ? 0 : id);
    world.Service<EventSystem>().FeedPointerDown(id, p);
  }
  void PointerMove(int id, Vector2 p) {
    world.Service<InputSystem>().FeedPointerMove(p, id < 0 ? 0 : id);
    world.Service<EventSystem>().FeedPointerMove(id, p);
  }
  void PointerUp(int id, Vector2 p) {
    world.Service<InputSystem>().FeedPointerUp(p, id < 0 ? 0 : id);
    world.Service<EventSystem>().FeedPointerUp(id, p);
  }

  void HandleEvent(const SDL_Event& e) {
    if (imgui && overlay) {
      ImGui_ImplSDL2_ProcessEvent(&e);
      const ImGuiIO& io = ImGui::GetIO();
      if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONUP) && io.WantCaptureMouse)
        return;
    }
    switch (e.type) {
      case SDL_QUIT: quit = true; break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches come as finger events
        if (e.button.button == SDL_BUTTON_LEFT) {
          mouseDown = true;
          PointerDown(-1, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        } else {
          world.Service<InputSystem>().FeedMouseButtonDown(e.button.button == SDL_BUTTON_RIGHT ? 1 : 2);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.button == SDL_BUTTON_LEFT) {
          mouseDown = false;
          PointerUp(-1, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        } else {
          world.Service<InputSystem>().FeedMouseButtonUp(e.button.button == SDL_BUTTON_RIGHT ? 1 : 2);
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        if (mouseDown)
          PointerMove(-1, ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        else
          world.Service<EventSystem>().FeedPointerMove(-1, ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        world.Service<EventSystem>().FeedScroll(-1, ToScreen(static_cast<float>(x), static_cast<float>(y)),
                                               {static_cast<float>(e.wheel.x) * 30, static_cast<float>(e.wheel.y) * 30});
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        const Vector2 p{e.tfinger.x * static_cast<float>(w), static_cast<float>(h) - e.tfinger.y * static_cast<float>(h)};
        const int id = static_cast<int>(e.tfinger.fingerId % 1000) + 1;
        if (e.type == SDL_FINGERDOWN) PointerDown(id, p);
        if (e.type == SDL_FINGERMOTION) PointerMove(id, p);
        if (e.type == SDL_FINGERUP) PointerUp(id, p);
        break;
      }
      case SDL_KEYDOWN: {
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F11) {
          const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
          SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
#ifdef COILFIRE_DEVELOPMENT_BUILD
        if (e.key.keysym.sym == SDLK_F1) overlay = !overlay;
#endif
        const KeyCode k = ToKey(e.key.keysym.sym);
        if (k != KeyCode::None) world.Service<InputSystem>().FeedKeyDown(k);
        break;
      }
      case SDL_KEYUP: {
        const KeyCode k = ToKey(e.key.keysym.sym);
        if (k != KeyCode::None) world.Service<InputSystem>().FeedKeyUp(k);
        break;
      }
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED: world.SetApplicationFocus(true); break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            world.Service<InputSystem>().ReleaseAll();
            world.SetApplicationFocus(false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED: world.SetApplicationPaused(true); break;
          case SDL_WINDOWEVENT_RESTORED: world.SetApplicationPaused(false); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer, &w, &h);
            Screen::SetSize(w, h);
            break;
          }
          default: break;
        }
        break;
      default: break;
    }
  }

  void DrawAll() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    Screen::SetSize(w, h);
    SDL_SetRenderDrawColor(renderer, 24, 28, 36, 255);
    SDL_RenderClear(renderer);
    scene->Draw(world, *painter, w, h);
    painter->Draw(world, w, h);
    if (imgui && overlay) {
      ImGui_ImplSDLRenderer_NewFrame();
      ImGui_ImplSDL2_NewFrame();
      ImGui::NewFrame();
      for (auto& panel : OverlayPanels()) panel();
      ImGui::Render();
      ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    }
  }
};

bool DesktopWindow::DisplayAvailable(std::string* why) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland)) {
    if (why) *why = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
    return false;
  }
  return true;
}

DesktopWindow::DesktopWindow(World& world, WindowOptions options) : impl_(std::make_unique<Impl>(world, std::move(options))) {
  Impl& m = *impl_;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    m.error = std::string("SDL could not start: ") + SDL_GetError();
    return;
  }
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (m.options.hidden) flags |= SDL_WINDOW_HIDDEN;
  m.window = SDL_CreateWindow(m.options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m.options.width,
                              m.options.height, flags);
  if (!m.window) {
    m.error = std::string("the window could not be opened: ") + SDL_GetError();
    return;
  }
  m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | (m.options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  if (!m.renderer) m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
  if (!m.renderer) {
    m.error = std::string("no renderer: ") + SDL_GetError();
    return;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(m.renderer, &info) == 0) setenv("COILFIRE_GRAPHICS_DEVICE", info.name, 0);
  m.painter = std::make_unique<UiPainter>(m.renderer, m.options.assetsRoot);
  m.scene = std::make_unique<ScenePainter>(m.renderer);
  m.audio = std::make_shared<SdlAudio>();
  if (m.audio->ok()) world.Service<AudioSystem>().SetBackend(m.audio);
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // nothing written next to the game
  m.imgui = ImGui_ImplSDL2_InitForSDLRenderer(m.window) && ImGui_ImplSDLRenderer_Init(m.renderer);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m.renderer, &w, &h);
  Screen::SetSize(w, h);
  m.ok = true;
}

DesktopWindow::~DesktopWindow() {
  Impl& m = *impl_;
  if (auto* sys = m.world.FindService<AudioSystem>(); sys && sys->backend() == m.audio.get()) sys->SetBackend(nullptr);
  m.audio.reset();
  m.scene.reset();
  m.painter.reset();
  if (m.imgui) {
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
  }
  if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
  if (TTF_WasInit()) TTF_Quit();
  if (m.renderer) SDL_DestroyRenderer(m.renderer);
  if (m.window) SDL_DestroyWindow(m.window);
  SDL_Quit();
}

bool DesktopWindow::ok() const { return impl_->ok; }
const std::string& DesktopWindow::error() const { return impl_->error; }
bool DesktopWindow::quitRequested() const { return impl_->quit; }
double DesktopWindow::lastFrameMilliseconds() const { return impl_->frameMs; }
void DesktopWindow::AddOverlayPanel(std::function<void()> draw) { OverlayPanels().push_back(std::move(draw)); }
void DesktopWindow::SetOverlayVisible(bool v) { impl_->overlay = v; }
bool DesktopWindow::overlayVisible() const { return impl_->overlay; }

bool DesktopWindow::Frame() {
  Impl& m = *impl_;
  if (!m.ok) return false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) m.HandleEvent(e);
  const auto now = std::chrono::steady_clock::now();
  float dt = std::chrono::duration<float>(now - m.last).count();
  m.last = now;
  if (m.options.fixedStep > 0) dt = m.options.fixedStep;
  dt = std::min(dt, m.options.maxStep);
  const auto t0 = std::chrono::steady_clock::now();
  m.world.Step(dt);
  m.DrawAll();
  SDL_RenderPresent(m.renderer);
  m.frameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  return !m.quit;
}

void DesktopWindow::Draw() {
  if (impl_->ok) impl_->DrawAll();
}

bool DesktopWindow::ReadPixel(int x, int y, unsigned char rgba[4]) {
  Impl& m = *impl_;
  if (!m.ok) return false;
  m.DrawAll();
  const SDL_Rect r{x, y, 1, 1};
  Uint32 px = 0;
  if (SDL_RenderReadPixels(m.renderer, &r, SDL_PIXELFORMAT_RGBA32, &px, 4) != 0) return false;
  std::memcpy(rgba, &px, 4);
  return true;
}

std::vector<unsigned char> DesktopWindow::ReadPixels(int x, int y, int w, int h) {
  Impl& m = *impl_;
  if (!m.ok || w <= 0 || h <= 0) return {};
  m.DrawAll();
  std::vector<unsigned char> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  const SDL_Rect r{x, y, w, h};
  if (SDL_RenderReadPixels(m.renderer, &r, SDL_PIXELFORMAT_RGBA32, out.data(), w * 4) != 0) return {};
  return out;
}

bool DesktopWindow::SaveScreenshot(const std::string& path) {
  Impl& m = *impl_;
  if (!m.ok) return false;
  m.DrawAll();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m.renderer, &w, &h);
  std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  if (SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
    Log::Error("screenshot: ", SDL_GetError());
    return false;
  }
  if (!stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4)) {
    Log::Error("screenshot: could not write ", path);
    return false;
  }
  return true;
}

namespace {

// A left-button press or release at a window point, as SDL would deliver it.
void PushLeftButton(SDL_Window* window, int x, int y, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  e.button.windowID = SDL_GetWindowID(window);
  SDL_PushEvent(&e);
}

}  // namespace

void DesktopWindow::InjectClick(int x, int y) {
  PushLeftButton(impl_->window, x, y, true);
  PushLeftButton(impl_->window, x, y, false);
}

void DesktopWindow::InjectMouseDown(int x, int y) { PushLeftButton(impl_->window, x, y, true); }

void DesktopWindow::InjectMouseMove(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.state = SDL_BUTTON_LMASK;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.windowID = SDL_GetWindowID(impl_->window);
  SDL_PushEvent(&e);
}

void DesktopWindow::InjectMouseUp(int x, int y) { PushLeftButton(impl_->window, x, y, false); }

void DesktopWindow::InjectKey(int sdlKeycode) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sdlKeycode;
  e.key.windowID = SDL_GetWindowID(impl_->window);
  SDL_PushEvent(&e);
  e.type = SDL_KEYUP;
  SDL_PushEvent(&e);
}

}  // namespace engine
