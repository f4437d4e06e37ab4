/*
 * Answers questions about the machine from /proc, sysconf, uname and two strings set by the window
 * backend. The two Parse functions work on text alone and hold the format rules; processorType()
 * and systemMemorySize() feed them the real files and keep the first answer for the life of the
 * process. The graphics strings are read anew on each call, so a later Set call takes effect at
 * once.
 */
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

std::string& GraphicsVersion() {
  static std::string version;
  return version;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string SystemInfo::graphicsDeviceName() {
  if (!GraphicsName().empty()) return GraphicsName();
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("COILFIRE_GRAPHICS_DEVICE"); env != nullptr && env[0] != '\0') return env;
  return "software";
}

void SystemInfo::SetGraphicsDeviceName(std::string name) { GraphicsName() = std::move(name); }

std::string SystemInfo::graphicsDeviceVersion() { return GraphicsVersion().empty() ? "none" : GraphicsVersion(); }

void SystemInfo::SetGraphicsDeviceVersion(std::string version) { GraphicsVersion() = std::move(version); }

std::optional<std::string> SystemInfo::ParseProcessorName(std::string_view cpuinfo) {
  std::size_t at = 0;
  while (at < cpuinfo.size()) {
    std::size_t end = cpuinfo.find('\n', at);
    if (end == std::string_view::npos) end = cpuinfo.size();
    const std::string_view line = cpuinfo.substr(at, end - at);
    // Steps past the newline. After a last line without one, this is size + 1, which ends the
    // loop.
    at = end + 1;
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, colon));
    // Keys are padded with tabs before the colon, so the comparison needs the trimmed text. It is
    // case-sensitive.
    if (key != "model name" && key != "Model") continue;
    const std::string_view value = Trim(line.substr(colon + 1));
    // A matching key with an empty value does not end the search; a later line may still supply
    // the name.
    if (!value.empty()) return std::string(value);
  }
  return std::nullopt;
}

std::string SystemInfo::processorType() {
  static const std::string name = [] {
    std::ifstream in("/proc/cpuinfo");
    std::ostringstream text;
    // If the file cannot be opened the text stays empty, the parser finds nothing and the name is
    // "unknown".
    text << in.rdbuf();
    return ParseProcessorName(text.str()).value_or("unknown");
  }();
  return name;
}

std::optional<int> SystemInfo::ParseMemTotalMegabytes(std::string_view meminfo) {
  constexpr std::string_view kKey = "MemTotal:";
  std::size_t at = 0;
  while (at < meminfo.size()) {
    std::size_t end = meminfo.find('\n', at);
    if (end == std::string_view::npos) end = meminfo.size();
    std::string_view line = meminfo.substr(at, end - at);
    at = end + 1;
    if (line.substr(0, kKey.size()) != kKey) continue;
    // from_chars does not skip leading blanks, so the padding after the key has to go first.
    line.remove_prefix(kKey.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    long long kilobytes = 0;
    const auto r = std::from_chars(line.data(), line.data() + line.size(), kilobytes);
    if (r.ec != std::errc() || kilobytes < 0) return std::nullopt;
    std::string_view unit(r.ptr, static_cast<std::size_t>(line.data() + line.size() - r.ptr));
    while (!unit.empty() && unit.front() == ' ') unit.remove_prefix(1);
    // A missing unit is taken as kB; any other unit gives nothing rather than a wrongly scaled
    // number.
    if (!unit.empty() && unit != "kB") return std::nullopt;
    // Rounds down: "MemTotal: 16384256 kB" gives 16000.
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
    // Fallback when /proc/meminfo gives no usable figure. 2097152 pages of 4096 bytes make 8192
    // MB; the product is taken in 64 bits before dividing.
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    return static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
  }();
  return megabytes;
}

int SystemInfo::processorCount() {
  // hardware_concurrency() may return 0 when the count is unknown; callers get at least 1.
  const unsigned n = std::thread::hardware_concurrency();
  return n == 0 ? 1 : static_cast<int>(n);
}

std::string SystemInfo::operatingSystem() {
  utsname name{};
  if (::uname(&name) != 0) return "Linux";
  return std::string(name.sysname) + " " + name.release;
}

}  // namespace engine
