/*
 * Opens an SDL window with an OpenGL 3.3 context and runs the world in it. Each Frame drains SDL's
 * events into the input and event systems, steps the world, draws the scene, its texts, the UI and
 * then the debug overlay, and swaps the buffers. Impl holds the window, the context and the
 * painters; the constructor builds them in order of dependence and the destructor takes them down
 * so that GL objects go before their context. The Inject calls push ordinary SDL events, so they
 * take the same path as real input at the next Frame. Reading pixels redraws first, because a swap
 * leaves the back buffer undefined.
 */
#include "engine/backend/DesktopWindow.hpp"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/audio/AudioSystem.hpp"
#include "engine/backend/DebugPanel.hpp"
#include "engine/backend/GlCanvas.hpp"
#include "engine/backend/ScenePainter.hpp"
#include "engine/backend/SdlAudio.hpp"
#include "engine/backend/UiPainter.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/SystemInfo.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RichText.hpp"

namespace engine {
namespace {
constexpr const char* kOverlayFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The mouse of the events the Inject* calls push, told apart from the system's (id 0).
constexpr Uint32 kInjectedMouse = 0x1f00;

// One list shared by all windows, made on first use, so a panel can be added before a window
// exists.
std::vector<std::function<void()>>& OverlayPanels() {
  static std::vector<std::function<void()>> panels;
  return panels;
}

// SDL numbers letters, digits and F1 to F12 in unbroken runs, and the arithmetic needs KeyCode to
// run in the same order: SDLK_c becomes KeyCode::A + 2. Keys not listed give None, which
// HandleEvent does not feed on.
KeyCode ToKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_AC_BACK:
      return KeyCode::Escape;  // a window's back gesture goes back, as Escape does
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
      return KeyCode::Return;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    default:
      return KeyCode::None;
  }
}
}  // namespace

// The state behind DesktopWindow. The pointers stay null when the constructor gives up early, and
// the destructor relies on that to know what there is to release.
struct DesktopWindow::Impl {
  World& world;
  WindowOptions options;
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  std::unique_ptr<GlCanvas> canvas;
  std::unique_ptr<UiPainter> painter;
  std::unique_ptr<ScenePainter> scene;
  std::shared_ptr<SdlAudio> audio;
  bool imgui = false;
  bool overlay = false;
  DebugPanel panel;
  // Where the last mouse event put the pointer (window units), for the debug UI: its SDL backend
  // reads the pointer from the system, which pushed events and some window managers do not move.
  std::optional<ImVec2> overlayPointer;
  bool quit = false;
  // Set as the constructor's last act, so any failure on the way leaves it false.
  bool ok = false;
  std::string error;
  // When the last Frame began its step; the first Frame measures from the making of this object.
  std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
  double frameMs = 0;
  // Whether the left button went down in the game; it tells a drag from a hover.
  bool mouseDown = false;

  Impl(World& w, WindowOptions o) : world(w), options(std::move(o)) {}

  // Fullscreen is a borderless window over the whole display. SDL's desktop fullscreen asks the
  // window manager and reports the display's size at once; without a manager (a bare X server)
  // the window never takes that size and the picture would sit in a corner of what SDL reports.
  bool full = false;
  // The place and size to return to, saved on the way into fullscreen.
  SDL_Rect windowed{0, 0, 0, 0};
  void ToggleFullscreen() {
    if (!full) {
      SDL_GetWindowPosition(window, &windowed.x, &windowed.y);
      SDL_GetWindowSize(window, &windowed.w, &windowed.h);
      SDL_Rect screen;
      // The display index is negative on error, and display 0 is used then. If the bounds cannot
      // be had, the window has not been touched yet and stays windowed.
      if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &screen) != 0) return;
      SDL_SetWindowBordered(window, SDL_FALSE);
      SDL_SetWindowPosition(window, screen.x, screen.y);
      SDL_SetWindowSize(window, screen.w, screen.h);
      SDL_RaiseWindow(window);
      full = true;
    } else {
      SDL_SetWindowBordered(window, SDL_TRUE);
      SDL_SetWindowSize(window, windowed.w, windowed.h);
      SDL_SetWindowPosition(window, windowed.x, windowed.y);
      full = false;
    }
  }

  // The drawable's size in pixels; on a high-density screen larger than the window's size.
  void DrawableSize(int& w, int& h) const {
    SDL_GL_GetDrawableSize(window, &w, &h);
    // At least 1 each way, so that a window without area does not give the screen or the viewport
    // a zero size.
    w = std::max(w, 1);
    h = std::max(h, 1);
  }
  // Drawable pixels per window unit, across and down.
  Vector2 PixelScale() const {
    int w = 0, h = 0, ww = 0, wh = 0;
    DrawableSize(w, h);
    SDL_GetWindowSize(window, &ww, &wh);
    // An 800 unit wide window with a 1600 pixel drawable gives 2. A window reported as zero in
    // size falls back to 1 in place of dividing by it.
    return {ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f,
            wh > 0 ? static_cast<float>(h) / static_cast<float>(wh) : 1.0f};
  }
  // A window point (from the top-left, in window units) as a screen pixel from the bottom-left.
  Vector2 ToScreen(float x, float y) const {
    int w = 0, h = 0;
    DrawableSize(w, h);
    const Vector2 k = PixelScale();
    // At scale 2 with a drawable 1200 high, the window point (100, 50) becomes (200, 1100).
    return {x * k.x, static_cast<float>(h) - y * k.y};
  }

  // The mouse comes in as id -1. The event system gets that id as it is, while the input system
  // knows the mouse as pointer 0; fingers keep their own id in both.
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

  // The overlay sees an event first and may keep it from the game; what passes is turned into
  // calls on the world's systems. Nothing is stepped here, so all events of a frame are in place
  // before Step.
  void HandleEvent(const SDL_Event& e) {
    if (imgui && overlay) {
      ImGui_ImplSDL2_ProcessEvent(&e);
      if (e.type == SDL_MOUSEMOTION)
        overlayPointer = ImVec2(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP)
        overlayPointer = ImVec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      // These flags were settled by ImGui's last NewFrame, so they speak of the panel as it was
      // last drawn.
      const ImGuiIO& io = ImGui::GetIO();
      if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONUP) &&
          io.WantCaptureMouse)
        return;
      // Typing into a field of the panel is not the game's input; F1 still closes the panel.
      if ((e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) && io.WantTextInput && e.key.keysym.sym != SDLK_F1) return;
    }
    switch (e.type) {
      case SDL_QUIT:
        quit = true;
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touches come as finger events
        // With systemPointer off, the real mouse is ignored and only the Inject calls move or
        // press the pointer.
        if (!options.systemPointer && e.button.which != kInjectedMouse) break;
        if (e.button.button == SDL_BUTTON_LEFT) {
          mouseDown = true;
          PointerDown(-1, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        } else {
          // Only the left button is a pointer. The right one is fed as button 1 and any other as
          // button 2.
          world.Service<InputSystem>().FeedMouseButtonDown(e.button.button == SDL_BUTTON_RIGHT ? 1 : 2);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (!options.systemPointer && e.button.which != kInjectedMouse) break;
        if (e.button.button == SDL_BUTTON_LEFT) {
          mouseDown = false;
          PointerUp(-1, ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        } else {
          world.Service<InputSystem>().FeedMouseButtonUp(e.button.button == SDL_BUTTON_RIGHT ? 1 : 2);
        }
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        if (!options.systemPointer && e.motion.which != kInjectedMouse) break;
        // A drag goes to both systems, a hover to the event system alone, so the input system sees
        // mouse moves only between a press and its release.
        if (mouseDown)
          PointerMove(-1, ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        else
          world.Service<EventSystem>().FeedPointerMove(
              -1, ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        // The place of the scroll is asked of SDL, in window units. A wheel step of 1 is fed as
        // 30.
        SDL_GetMouseState(&x, &y);
        world.Service<EventSystem>().FeedScroll(
            -1, ToScreen(static_cast<float>(x), static_cast<float>(y)),
            {static_cast<float>(e.wheel.x) * 30, static_cast<float>(e.wheel.y) * 30});
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        int w = 0, h = 0;
        DrawableSize(w, h);
        // SDL gives finger positions as fractions of the window from the top-left: y 0.25 on a
        // drawable 1200 high is 900 from the bottom.
        const Vector2 p{e.tfinger.x * static_cast<float>(w),
                        static_cast<float>(h) - e.tfinger.y * static_cast<float>(h)};
        // Finger 0 becomes id 1, which keeps it clear of the pointer 0 that stands for the mouse
        // in the input system.
        const int id = static_cast<int>(e.tfinger.fingerId % 1000) + 1;
        if (e.type == SDL_FINGERDOWN) PointerDown(id, p);
        if (e.type == SDL_FINGERMOTION) PointerMove(id, p);
        if (e.type == SDL_FINGERUP) PointerUp(id, p);
        break;
      }
      case SDL_KEYDOWN: {
        // The system's key repeat is dropped, so a held key is one press and a held F11 toggles
        // once.
        if (e.key.repeat) break;
        // The window's own keys are not swallowed: F11 and F1 also go on to the game through
        // ToKey.
        if (e.key.keysym.sym == SDLK_F11) ToggleFullscreen();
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
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            world.SetApplicationFocus(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // A release made in another window would not be seen here, so held input is let go,
            // and before the world hears of the lost focus.
            world.Service<InputSystem>().ReleaseAll();
            world.SetApplicationFocus(false);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            world.SetApplicationPaused(true);
            break;
          case SDL_WINDOWEVENT_RESTORED:
            world.SetApplicationPaused(false);
            break;
          // The event carries window units, so the size is asked for again in pixels. Setting it
          // here lets the coming Step already see the new size; DrawAll would set it only
          // afterwards.
          case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int w = 0, h = 0;
            DrawableSize(w, h);
            Screen::SetSize(w, h);
            break;
          }
          default:
            break;
        }
        break;
      default:
        break;
    }
  }

  // Draws the whole frame into the back buffer without stepping or swapping, so it can be called
  // again for a readback.
  void DrawAll() {
    int w = 0, h = 0;
    DrawableSize(w, h);
    Screen::SetSize(w, h);
    glViewport(0, 0, w, h);
    // glClear obeys the scissor test and the write masks. Whatever the last frame's painters left
    // set is undone first, or parts of the old picture, depth or stencil could survive.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(24 / 255.0f, 28 / 255.0f, 36 / 255.0f, 1);
    glClearDepth(1);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Back to front: the scene, then its texts, then the UI over them. The canvas is flushed
    // before the overlay, which has its own renderer and has to end up on top.
    scene->Draw(world, w, h);
    canvas->Begin(w, h);
    scene->DrawTexts(world, *painter, h);
    painter->Draw(world, w, h);
    canvas->Flush();
    if (imgui && overlay) {
      ImGui_ImplOpenGL3_NewFrame();
      ImGui_ImplSDL2_NewFrame();
      // Has to sit between the two NewFrame calls: the SDL one writes its own idea of the pointer,
      // and ImGui's reads what is there.
      if (overlayPointer) ImGui::GetIO().MousePos = *overlayPointer;
      ImGui::NewFrame();
      const Vector2 k = PixelScale();
      panel.Draw(world, frameMs, k.x, k.y);
      // The extra panels run inside the open ImGui frame, so they can make ImGui calls directly.
      for (auto& extra : OverlayPanels()) extra();
      ImGui::Render();
      ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    }
  }

  // The drawn frame's pixels as RGBA rows from the top; empty on failure.
  std::vector<unsigned char> Read(int x, int y, int w, int h) {
    int dw = 0, dh = 0;
    DrawableSize(dw, dh);
    // A rectangle that is not wholly inside the drawable is refused, not cut to fit.
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > dw || y + h > dh) return {};
    const auto row = static_cast<std::size_t>(w) * 4;
    std::vector<unsigned char> up(row * static_cast<std::size_t>(h));
    // No padding between rows, so that they lie exactly row bytes apart as the copy below expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The back buffer holds the frame only between drawing and swapping, which is why callers run
    // DrawAll just before.
    glReadBuffer(GL_BACK);
    // y counts from the top and GL from the bottom: y 100 and h 50 on a drawable 1200 high start
    // at 1050.
    glReadPixels(x, dh - (y + h), w, h, GL_RGBA, GL_UNSIGNED_BYTE, up.data());
    if (glGetError() != GL_NO_ERROR) return {};
    // GL's rows run from the bottom.
    std::vector<unsigned char> out(up.size());
    // With three rows, output row 0 is taken from row 2, row 1 from itself and row 2 from row 0.
    for (int r = 0; r < h; ++r)
      std::memcpy(out.data() + static_cast<std::size_t>(r) * row, up.data() + static_cast<std::size_t>(h - 1 - r) * row,
                  row);
    return out;
  }
};

// Either variable set to something is enough. No connection is tried, so opening the window may
// still fail.
bool DesktopWindow::DisplayAvailable(std::string* why) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland)) {
    if (why) *why = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
    return false;
  }
  return true;
}

DesktopWindow::DesktopWindow(World& world, WindowOptions options)
    : impl_(std::make_unique<Impl>(world, std::move(options))) {
  Impl& m = *impl_;
  // A failure here or below leaves a message in error and ok false. The object still exists, and
  // Frame and the drawing and reading calls then do nothing.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    m.error = std::string("SDL could not start: ") + SDL_GetError();
    return;
  }
  // Without these hints SDL would also report a touch as a mouse event and the mouse as a touch,
  // and one press would count twice.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (m.options.hidden) flags |= SDL_WINDOW_HIDDEN;
  m.window = SDL_CreateWindow(m.options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m.options.width,
                              m.options.height, flags);
  if (!m.window) {
    m.error = std::string("the window could not be opened: ") + SDL_GetError();
    return;
  }
  m.gl = SDL_GL_CreateContext(m.window);
  if (!m.gl) {
    m.error = std::string("OpenGL 3.3 is not available here: ") + SDL_GetError();
    return;
  }
  // Everything from here on that asks or makes something of GL needs the context to be current.
  SDL_GL_MakeCurrent(m.window, m.gl);
  SDL_GL_SetSwapInterval(m.options.vsync ? 1 : 0);
  if (const auto* device = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) {
    // A device name set in the environment still wins, as it does headless.
    if (!std::getenv("COILFIRE_GRAPHICS_DEVICE")) SystemInfo::SetGraphicsDeviceName(device);
  }
  if (const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION)))
    SystemInfo::SetGraphicsDeviceVersion(std::string("OpenGL ") + version);
  m.canvas = std::make_unique<GlCanvas>();
  m.painter = std::make_unique<UiPainter>(*m.canvas);
  {
    // Text is laid out with the font it is drawn with.
    auto& metrics = world.Service<TextMetrics>();
    // The function below keeps this bare pointer into the painter, so the destructor has to
    // replace the metrics before the painter goes.
    UiPictures* pictures = &m.painter->pictures();
    metrics.widthAtOne = [pictures](std::string_view text, bool bold) { return pictures->MeasureAtOne(text, bold); };
    metrics.lineHeight = pictures->LineHeightAtOne();
    metrics.descent = pictures->DescentAtOne();
  }
  m.scene = std::make_unique<ScenePainter>(m.options.assetsRoot);
  m.audio = std::make_shared<SdlAudio>();
  // When sound cannot be opened no backend is set, and the audio system carries on with its log
  // alone.
  if (m.audio->ok()) world.Service<AudioSystem>().SetBackend(m.audio);
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // nothing written next to the game
  // The debug UI's own font is a small bitmap; the game's font reads better on a phone-sized window.
  if (std::FILE* font = std::fopen(kOverlayFont, "rb")) {
    std::fclose(font);
    ImGui::GetIO().Fonts->AddFontFromFileTTF(kOverlayFont, 16.0f);
  }
  // The window does not depend on this: when it is false, event handling and drawing pass the
  // overlay by.
  m.imgui = ImGui_ImplSDL2_InitForOpenGL(m.window, m.gl) && ImGui_ImplOpenGL3_Init("#version 330 core");
  int w = 0, h = 0;
  m.DrawableSize(w, h);
  Screen::SetSize(w, h);
  m.ok = true;
}

DesktopWindow::~DesktopWindow() {
  Impl& m = *impl_;
  // Taken out only if the backend is still this window's, so one that was set later stays in
  // place.
  if (auto* sys = m.world.FindService<AudioSystem>(); sys && sys->backend() == m.audio.get()) sys->SetBackend(nullptr);
  m.audio.reset();
  m.scene.reset();
  // Back to fresh metrics while the painter still lives, since the current ones measure through
  // its pictures.
  if (auto* metrics = m.world.FindService<TextMetrics>()) *metrics = TextMetrics(m.world);
  m.painter.reset();
  m.canvas.reset();
  if (m.imgui) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
  }
  // There is no ImGui context when the constructor returned early.
  if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
  if (TTF_WasInit()) TTF_Quit();
  // The context goes after the scene, painter and canvas, whose GL objects need it, and before its
  // window.
  if (m.gl) SDL_GL_DeleteContext(m.gl);
  if (m.window) SDL_DestroyWindow(m.window);
  SDL_Quit();
}

bool DesktopWindow::ok() const { return impl_->ok; }
const std::string& DesktopWindow::error() const { return impl_->error; }
bool DesktopWindow::quitRequested() const { return impl_->quit; }
double DesktopWindow::lastFrameMilliseconds() const { return impl_->frameMs; }
// A panel cannot be taken out again, so what draw captures has to live as long as overlays are
// drawn.
void DesktopWindow::AddOverlayPanel(std::function<void()> draw) { OverlayPanels().push_back(std::move(draw)); }
// Works in every build, while the F1 key toggles the overlay only in a development build.
void DesktopWindow::SetOverlayVisible(bool v) { impl_->overlay = v; }
DebugPanel& DesktopWindow::debugPanel() { return impl_->panel; }
bool DesktopWindow::overlayVisible() const { return impl_->overlay; }

// Runs one turn of the main loop and returns false when the loop should end, which is at once if
// the window never opened.
bool DesktopWindow::Frame() {
  Impl& m = *impl_;
  if (!m.ok) return false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) m.HandleEvent(e);
  const auto now = std::chrono::steady_clock::now();
  float dt = std::chrono::duration<float>(now - m.last).count();
  m.last = now;
  // A positive fixedStep replaces the measured time, so the world advances the same amount however
  // long frames take.
  if (m.options.fixedStep > 0) dt = m.options.fixedStep;
  // After a stall of two seconds with a maxStep of 0.1, the world moves on by 0.1 and the rest is
  // dropped. The limit holds for a fixed step too.
  dt = std::min(dt, m.options.maxStep);
  const auto t0 = std::chrono::steady_clock::now();
  m.world.Step(dt);
  m.DrawAll();
  SDL_GL_SwapWindow(m.window);
  // Covers the step, the drawing and the swap, so with vsync the wait can be part of it. It is set
  // after DrawAll, so the panel shows the frame before.
  m.frameMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  // The frame in which the quit arrived is still stepped and drawn.
  return !m.quit;
}

void DesktopWindow::Draw() {
  if (impl_->ok) impl_->DrawAll();
}

// Each call redraws the frame, so for many pixels one ReadPixels is much cheaper. On failure rgba
// is left as it was.
bool DesktopWindow::ReadPixel(int x, int y, unsigned char rgba[4]) {
  const std::vector<unsigned char> px = ReadPixels(x, y, 1, 1);
  if (px.size() != 4) return false;
  std::memcpy(rgba, px.data(), 4);
  return true;
}

std::vector<unsigned char> DesktopWindow::ReadPixels(int x, int y, int w, int h) {
  Impl& m = *impl_;
  if (!m.ok || w <= 0 || h <= 0) return {};
  // The last Frame has swapped its picture away, so the world is drawn again in its present state,
  // without a step.
  m.DrawAll();
  return m.Read(x, y, w, h);
}

bool DesktopWindow::SaveScreenshot(const std::string& path) {
  Impl& m = *impl_;
  if (!m.ok) return false;
  m.DrawAll();
  int w = 0, h = 0;
  m.DrawableSize(w, h);
  const std::vector<unsigned char> pixels = m.Read(0, 0, w, h);
  if (pixels.empty()) {
    Log::Error("screenshot: the frame could not be read back");
    return false;
  }
  // Read gives rows from the top without gaps, which is the order PNG wants, with w * 4 bytes from
  // one row to the next.
  if (!stbi_write_png(path.c_str(), w, h, 4, pixels.data(), w * 4)) {
    Log::Error("screenshot: could not write ", path);
    return false;
  }
  return true;
}

int DesktopWindow::drawableWidth() const {
  int w = 0, h = 0;
  // 0 means there is no window; with one, DrawableSize gives at least 1.
  if (impl_->window) impl_->DrawableSize(w, h);
  return w;
}

int DesktopWindow::drawableHeight() const {
  int w = 0, h = 0;
  if (impl_->window) impl_->DrawableSize(w, h);
  return h;
}

// In window units, so on a high-density screen the drawable comes out larger than asked.
void DesktopWindow::SetWindowSize(int w, int h) {
  if (impl_->window) SDL_SetWindowSize(impl_->window, w, h);
}

bool DesktopWindow::fullscreen() const { return impl_->full; }

namespace {

// A drawable pixel as a window point (SDL's events are in window units).
void ToWindowUnits(SDL_Window* window, int& x, int& y) {
  int w = 0, h = 0, ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  SDL_GetWindowSize(window, &ww, &wh);
  // Rounding can move the point a little: pixel 301 at two pixels per unit is 150.5, sent as 151,
  // and arrives as 302. With a size of zero the value is left as it is.
  if (w > 0 && ww > 0) x = static_cast<int>(std::lround(static_cast<double>(x) * ww / w));
  if (h > 0 && wh > 0) y = static_cast<int>(std::lround(static_cast<double>(y) * wh / h));
}

// A left-button press or release at a drawable pixel, as SDL would deliver it.
void PushLeftButton(SDL_Window* window, int x, int y, bool down) {
  ToWindowUnits(window, x, y);
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  // This id is what lets the event through when systemPointer is off.
  e.button.which = kInjectedMouse;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  e.button.windowID = SDL_GetWindowID(window);
  // Only queued here; HandleEvent gets it when the next Frame polls.
  SDL_PushEvent(&e);
}

}  // namespace

// Both halves wait in the queue and are handled in one Frame, before its Step, so the world meets
// the press and the release together. For a hold that lasts over frames, use InjectMouseDown and
// InjectMouseUp.
void DesktopWindow::InjectClick(int x, int y) {
  PushLeftButton(impl_->window, x, y, true);
  PushLeftButton(impl_->window, x, y, false);
}

void DesktopWindow::InjectMouseDown(int x, int y) { PushLeftButton(impl_->window, x, y, true); }

void DesktopWindow::InjectMouseMove(int x, int y) {
  ToWindowUnits(impl_->window, x, y);
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = kInjectedMouse;
  // HandleEvent goes by its own mouseDown and not by this state, so the move is a drag only after
  // an InjectMouseDown.
  e.motion.state = SDL_BUTTON_LMASK;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.windowID = SDL_GetWindowID(impl_->window);
  SDL_PushEvent(&e);
}

void DesktopWindow::InjectMouseUp(int x, int y) { PushLeftButton(impl_->window, x, y, false); }

// Takes an SDL keycode, not a KeyCode; ToKey translates it on arrival. Press and release reach the
// world in the same Frame, and F11 toggles fullscreen as the real key does.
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
