#pragma once

namespace engine {

// Registers the desktop window as the application's window loop (engine::AppHooks).
void InstallDesktopWindowLoop();

}  // namespace engine
