#include "engine/platform/SystemInfo.hpp"

#include <sys/utsname.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace engine {
namespace {

std::string& GraphicsName() {
  static std::string name;
  return name;
}

}  // namespace

std::string SystemInfo::graphicsDeviceName() {
  if (!GraphicsName().empty()) return GraphicsName();
  if (const char* env = std::getenv("COILFIRE_GRAPHICS_DEVICE"); env != nullptr && env[0] != '\0') return env;
  return "software";
}

void SystemInfo::SetGraphicsDeviceName(std::string name) { GraphicsName() = std::move(name); }

std::optional<int> SystemInfo::ParseMemTotalMegabytes(std::string_view meminfo) {
  constexpr std::string_view kKey = "MemTotal:";
  std::size_t at = 0;
  while (at < meminfo.size()) {
    std::size_t end = meminfo.find('\n', at);
    if (end == std::string_view::npos) end = meminfo.size();
    std::string_view line = meminfo.substr(at, end - at);
    at = end + 1;
    if (line.substr(0, kKey.size()) != kKey) continue;
    line.remove_prefix(kKey.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    long long kilobytes = 0;
    const auto r = std::from_chars(line.data(), line.data() + line.size(), kilobytes);
    if (r.ec != std::errc() || kilobytes < 0) return std::nullopt;
    std::string_view unit(r.ptr, static_cast<std::size_t>(line.data() + line.size() - r.ptr));
    while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
    if (!unit.empty() && unit != "kB") return std::nullopt;
    return static_cast<int>(kilobytes / 1024);
  }
  return std::nullopt;
}

int SystemInfo::systemMemorySize() {
  static const int megabytes = [] {
    std::ifstream in("/proc/meminfo");
    std::ostringstream text;
    text << in.rdbuf();
    if (const auto parsed = ParseMemTotalMegabytes(text.str())) return *parsed;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
  }();
  return megabytes;
}

int SystemInfo::processorCount() {
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

std::string SystemInfo::operatingSystem() {
  utsname name{};
  if (::uname(&name) != 0) return "Linux";
  return std::string(name.sysname) + " " + name.release;
}

}  // namespace engine
