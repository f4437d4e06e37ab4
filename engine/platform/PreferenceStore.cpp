/*
 * Keeps typed preferences in a map and mirrors them to one JSON file. Opening with a file first
 * clears leftover temporary files, then loads either all entries or none; a file that cannot be
 * used is moved aside, and if that fails, saving is blocked. Setters and deletions change the map
 * and raise dirty_, and the disk is not touched until Save, which writes the whole map to a
 * temporary file and renames it over the store. Failures are logged, and a failed Save leaves
 * dirty_ set, so a later call tries again.
 */
#include "engine/platform/PreferenceStore.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.hpp"
#include "engine/platform/Culture.hpp"
#include "engine/platform/DataDirectory.hpp"

namespace engine {
namespace {

constexpr const char* kFormat = "coilfire-prefs";
// Load refuses any other number. Its message spells out "version 1", so change that text together
// with this value.
constexpr int kVersion = 1;

// Call this right after the failing call, before anything else can change errno.
std::string Errno() { return std::strerror(errno); }

// Temporary files are the store's name, this suffix and the six letters or digits mkostemp picks.
constexpr const char* kTemporarySuffix = ".tmp-";
// Must equal the number of X characters in the name template of WriteAtomically, or leftovers are
// no longer recognised.
constexpr std::size_t kTemporaryLetters = 6;

// With the prefix "p.json.tmp-", the name "p.json.tmp-a1B2c3" matches and "p.json.tmp-old" does
// not, so files that merely look similar are left alone.
bool IsTemporaryName(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kTemporaryLetters || !name.starts_with(prefix)) return false;
  for (const char c : name.substr(prefix.size()))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// Rounds down to whole units: 1572864 bytes give "1 MiB".
std::string MiB(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// Keys and texts are checked with this before they are stored, because the JSON writer throws on
// invalid UTF-8 and Serialize does not catch that.
bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra;
    std::uint32_t code;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      code = c & 0x07;
    } else {
      return false;
    }
    // The last continuation byte sits at i + extra, so that index must exist. A lone 0xC3 at the
    // end has extra 1 and is refused as cut off.
    if (i + extra >= text.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(text[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: 0xC3 0xA9 starts with 3 and becomes 3 * 64 + 0x29 =
      // 0xE9.
      code = (code << 6) | (d & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr std::uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // kMinimum is indexed by extra: 0xC0 0x80 decodes to 0, below the 0x80 that two bytes must
    // reach, so it is refused.
    if (code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// Time stamp of a kept-aside file: YYYYMMDD-HHMMSS (UTC).
std::string Stamp(std::chrono::sys_seconds time) {
  using namespace std::chrono;
  // The fields are padded to fixed widths, so for four-digit years the stamps sort by time as
  // plain text.
  const sys_days day = floor<days>(time);
  const year_month_day ymd{day};
  const hh_mm_ss<seconds> clock{time - day};
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d%02u%02u-%02d%02d%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return buffer;
}

// Moves `from` to `to` unless `to` exists (a hard link refuses an existing name atomically).
bool MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
  // Between link and unlink the file has both names, so its content stays reachable if the process
  // dies in between.
  if (::link(from.c_str(), to.c_str()) == 0) {
    if (::unlink(from.c_str()) != 0) {
      error = "unlink: " + Errno();
      return false;
    }
    return true;
  }
  if (errno == EEXIST) {
    // KeepAside compares against this exact text to decide whether another name is worth trying;
    // keep the two in step.
    error = "name taken";
    return false;
  }
  // Some file systems have no hard links: fall back to a checked rename.
  std::error_code ec;
  if (std::filesystem::exists(to, ec)) {
    error = "name taken";
    return false;
  }
  std::filesystem::rename(from, to, ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  return true;
}

// write may take fewer bytes than offered, so the loop goes on from where it stopped, and an
// interrupted call is repeated. On failure errno is still that of write, for the caller to report.
bool WriteAll(int fd, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

PreferenceStore::PreferenceStore() = default;

// The options must be in place before the body runs, since Load can reach KeepAside, which asks
// options_.now for the time.
PreferenceStore::PreferenceStore(std::filesystem::path file, Options options)
    : file_(std::move(file)), options_(std::move(options)) {
  RemoveStaleTemporaryFiles();
  Load();
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInDataDirectory(Options options) {
  const auto dir = DataDirectory::Ensure();
  // Ensure has already logged the reason. A null result can be handed to PlayerPrefs::Replace,
  // which then installs an in-memory store.
  if (!dir) return nullptr;
  return std::make_unique<PreferenceStore>(*dir / kFileName, std::move(options));
}

// --- reading and writing values ---

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto it = entries_.find(key);
  if (it != entries_.end()) {
    // A value of another type counts as missing and is not converted: after SetInt on a key,
    // GetString and GetFloat return their defaults.
    if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
  }
  return std::string(defaultValue);
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
  const auto it = entries_.find(key);
  if (it != entries_.end()) {
    if (const auto* i = std::get_if<int>(&it->second)) return *i;
  }
  return defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
  const auto it = entries_.find(key);
  if (it != entries_.end()) {
    if (const auto* f = std::get_if<float>(&it->second)) return *f;
  }
  return defaultValue;
}

// Replaces the value and its type together, so a key can change from int to string. dirty_ is
// raised even when the new value equals the old one.
template <class T>
void PreferenceStore::Set(std::string_view key, T value) {
  if (!IsValidUtf8(key)) {
    Log::Error("preference key is not valid UTF-8 text; the value is not stored");
    return;
  }
  const auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), Value(std::move(value)));
  } else {
    it->second = Value(std::move(value));
  }
  dirty_ = true;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  // Set checks the key but not the value, so the text has to be tested here.
  if (!IsValidUtf8(value)) {
    Log::Error("preference \"", key, "\": the text is not valid UTF-8; not stored");
    return;
  }
  Set(key, std::string(value));
}

void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }

bool PreferenceStore::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

std::optional<PreferenceStore::Type> PreferenceStore::TypeOf(std::string_view key) const {
  const auto it = entries_.find(key);
  if (it == entries_.end()) return std::nullopt;
  // The cast holds only while the enumerators of Type stand in the same order as the alternatives
  // of Value.
  return static_cast<Type>(it->second.index());
}

void PreferenceStore::DeleteKey(std::string_view key) {
  const auto it = entries_.find(key);
  // Deleting an unknown key leaves dirty_ alone, so it does not cause a write.
  if (it == entries_.end()) return;
  entries_.erase(it);
  dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  if (entries_.empty()) return;
  entries_.clear();
  dirty_ = true;
}

// The keys are copies in the map's sorted order, so a caller may delete entries while walking the
// list.
std::vector<std::string> PreferenceStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (const auto& [key, value] : entries_) keys.push_back(key);
  return keys;
}

// --- the file ---

void PreferenceStore::RemoveStaleTemporaryFiles() const {
  // Only this process writes the store, and it is not saving yet: any temporary file of the
  // store is what a save left when the process died between writing it and the rename.
  const std::string prefix = file_.filename().string() + kTemporarySuffix;
  // A bare file name has an empty parent, which cannot be listed as a folder; "." stands for the
  // same place.
  const std::filesystem::path dir = file_.parent_path().empty() ? std::filesystem::path(".") : file_.parent_path();
  std::error_code ec;
  int removed = 0;
  for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!IsTemporaryName(name, prefix)) continue;
    // Kept apart from ec, which the loop condition tests: one file that cannot be removed must not
    // end the search.
    std::error_code removeError;
    if (std::filesystem::remove(it->path(), removeError)) {
      ++removed;
    } else if (removeError) {
      Log::Warning("cannot remove ", it->path().string(), ", left by an interrupted save (", removeError.message(),
                   ")");
    }
  }
  if (removed > 0)
    Log::Info("removed ", removed, removed == 1 ? " temporary file" : " temporary files", " left in ", dir.string(),
              " by interrupted saves");
}

void PreferenceStore::Load() {
  std::error_code ec;
  const auto status = std::filesystem::status(file_, ec);
  // The normal first start: no entries, nothing to save and nothing blocked. Tested before ec
  // because a missing file may set that as well.
  if (status.type() == std::filesystem::file_type::not_found) return;
  if (ec) {
    KeepAside("not readable (" + ec.message() + ")");
    return;
  }
  if (!std::filesystem::is_regular_file(status)) {
    KeepAside("not a regular file");
    return;
  }
  // Read whole, a huge file would cost its size several times over in memory at every start.
  const std::uintmax_t size = std::filesystem::file_size(file_, ec);
  if (!ec && size > kMaxFileBytes) {
    KeepAside(std::to_string(size) + " bytes long, more than the " + MiB(kMaxFileBytes) +
              " a preference file may hold");
    return;
  }

  std::ifstream in(file_, std::ios::binary);
  std::ostringstream buffer;
  buffer << in.rdbuf();
  // An empty file passes this test, because the failure is then marked on buffer and not on in;
  // the parser below turns it down.
  if (!in || in.bad()) {
    KeepAside("not readable (" + Errno() + ")");
    return;
  }
  const std::string text = buffer.str();

  // Filled separately and moved into entries_ after the last entry has passed, so one bad entry
  // does not leave half a file loaded.
  std::map<std::string, Value, std::less<>> loaded;
  try {
    const nlohmann::json root = nlohmann::json::parse(text);
    if (!root.is_object()) throw std::runtime_error("the top level is not an object");
    // A "format" that is not a string makes value() throw, which ends in the same handler as a
    // wrong name.
    if (root.value("format", std::string()) != kFormat) {
      throw std::runtime_error(std::string("\"format\" is not \"") + kFormat + "\"");
    }
    const auto version = root.find("version");
    if (version == root.end() || !version->is_number_integer()) {
      throw std::runtime_error("\"version\" is missing");
    }
    if (version->get<long long>() != kVersion) {
      throw std::runtime_error("of format version " + version->dump() + ", this build reads version 1");
    }
    const auto entries = root.find("entries");
    if (entries == root.end() || !entries->is_object()) {
      throw std::runtime_error("\"entries\" is missing or not an object");
    }
    for (const auto& [key, entry] : entries->items()) {
      auto bad = [&](const char* what) { return std::runtime_error("entry \"" + key + "\" " + what); };
      if (!entry.is_object()) throw bad("is not an object");
      const auto type = entry.find("type");
      const auto value = entry.find("value");
      if (type == entry.end() || !type->is_string() || value == entry.end()) {
        throw bad("needs \"type\" and \"value\"");
      }
      const auto& typeName = type->get_ref<const std::string&>();
      if (typeName == "string") {
        if (!value->is_string()) throw bad("has a string type but no string value");
        loaded.emplace(key, value->get<std::string>());
      } else if (typeName == "int") {
        // The JSON type counts, not the amount: 5 is accepted and 5.0 is refused.
        if (!value->is_number_integer()) throw bad("has an int type but no integer value");
        // Each kind is compared in its own type. 18446744073709551615 read as a signed 64-bit
        // number would turn into -1 and seem to fit; compared unsigned it is above 2147483647 and
        // refused.
        const bool fits = value->is_number_unsigned()
                              ? value->get<std::uint64_t>() <= std::numeric_limits<int>::max()
                              : value->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                    value->get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) throw bad("holds an integer outside the 32-bit range");
        loaded.emplace(key, static_cast<int>(value->get<std::int64_t>()));
      } else if (typeName == "float") {
        if (value->is_number()) {
          const double d = value->get<double>();
          // Below this a double rounds to a finite float (the shortest text of the largest float
          // reads as a double just above it).
          constexpr double kFloatLimit = 0x1.ffffffp127;
          // The limit lies halfway between the largest float and 2^128, and a tie would round up
          // to infinity, hence the strict comparison. 3.4028235e38 passes and becomes the largest
          // float; 3.4028236e38 is refused.
          if (!(std::fabs(d) < kFloatLimit)) throw bad("holds a number outside the float range");
          loaded.emplace(key, static_cast<float>(d));
        } else if (value->is_string()) {
          const auto parsed = Culture::ParseFloat(value->get<std::string>());
          // JSON has no numbers for these values, so Serialize writes them as text. A finite
          // number in quotes, such as "1.5", is refused.
          if (!parsed || std::isfinite(*parsed)) throw bad("holds text that is not \"nan\", \"inf\" or \"-inf\"");
          loaded.emplace(key, *parsed);
        } else {
          throw bad("has a float type but no number value");
        }
      } else {
        throw bad("has an unknown type (string, int or float expected)");
      }
    }
  } catch (const std::exception& e) {
    // The parser's own exceptions and those thrown above both arrive here, and the whole file is
    // set aside for any of them.
    KeepAside(std::string("not a preference file (") + e.what() + ")");
    return;
  }
  entries_ = std::move(loaded);
}

// Moves the unusable file to a new name so that a later save cannot destroy it. The first try has
// just the time stamp; if that name exists, "-2", "-3" and so on up to "-999" follow, which covers
// several files set aside within one second.
bool PreferenceStore::KeepAside(std::string_view reason) {
  const auto now = options_.now ? options_.now() : Culture::Now();
  const std::string base = file_.filename().string() + ".corrupt-" + Stamp(now);
  std::string error;
  for (int attempt = 1; attempt < 1000; ++attempt) {
    const std::string name = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    // The same folder keeps the move within one file system, which both link and rename need.
    const std::filesystem::path aside = file_.parent_path() / name;
    if (MoveWithoutReplacing(file_, aside, error)) {
      keptAside_ = aside;
      blocked_ = false;
      Log::Error("preference file ", file_.string(), " is ", reason, "; kept it as ", aside.string(),
                 " and started with no preferences");
      return true;
    }
    // Another cause, such as a folder without write permission, would hit the next name too, so
    // trying on is pointless.
    if (error != "name taken") break;
  }
  // Save looks at this flag before it writes, so the unread file is not replaced while the flag is
  // set.
  blocked_ = true;
  Log::Error("preference file ", file_.string(), " is ", reason, " and could not be moved aside (", error,
             "); preferences will not be saved over it until it is moved or removed");
  return false;
}

// Both the map and the JSON object are sorted by key, so equal entries give equal bytes whatever
// order they were set in. What is written here must stay within what Load accepts.
std::string PreferenceStore::Serialize() const {
  nlohmann::json entries = nlohmann::json::object();
  for (const auto& [key, value] : entries_) {
    nlohmann::json entry;
    if (const auto* s = std::get_if<std::string>(&value)) {
      entry = {{"type", "string"}, {"value", *s}};
    } else if (const auto* i = std::get_if<int>(&value)) {
      entry = {{"type", "int"}, {"value", *i}};
    } else {
      // The last remaining alternative: a type newly added to Value needs its own branch, or
      // std::get throws here.
      const float f = std::get<float>(value);
      // For 0.1f this writes 0.1; converting the float directly to a double would write
      // 0.10000000149011612.
      if (std::isfinite(f)) {
        // The double nearest the float's shortest text: the writer prints that double's shortest
        // text, which is the float's. Reading it back rounds twice (text to double to float); for
        // the odd float where that lands elsewhere (7.038531e-26), the float's exact value is kept.
        double d = *Culture::ParseDouble(Culture::FormatFloat(f));
        if (static_cast<float>(d) != f) d = f;
        entry = {{"type", "float"}, {"value", d}};
      } else {
        entry = {{"type", "float"}, {"value", Culture::FormatFloat(f)}};
      }
    }
    entries[key] = std::move(entry);
  }
  const nlohmann::json root = {{"format", kFormat}, {"version", kVersion}, {"entries", std::move(entries)}};
  return root.dump(2) + "\n";
}

bool PreferenceStore::Save() {
  // Without changes the disk is left alone and the call counts as a success.
  if (!dirty_) return true;
  // An in-memory store has no file, so its changes count as saved at once.
  if (file_.empty()) {
    dirty_ = false;
    return true;
  }
  if (blocked_ && !KeepAside("still unreadable")) {
    Log::Error("preferences not saved: ", file_.string(), " is in the way (see above)");
    return false;
  }
  const std::string text = Serialize();
  // The same limit and comparison as in Load: a text of exactly kMaxFileBytes is written and can
  // be read again.
  if (text.size() > kMaxFileBytes) {
    // The next start would keep such a file aside unread: keep the old one instead.
    Log::Error("preferences not saved to ", file_.string(), ": they would take ", text.size(), " bytes, more than the ",
               MiB(kMaxFileBytes), " a preference file may hold; the previous file is unchanged");
    return false;
  }
  if (!WriteAtomically(text)) return false;
  // Cleared after the write has succeeded; the early returns above for failures keep the changes
  // marked as unsaved.
  dirty_ = false;
  return true;
}

// The order carries the guarantee: write a temporary file, sync it, close it, rename it, then sync
// the folder. Renaming before the sync could, after a power cut, leave the store's name on
// incomplete data.
bool PreferenceStore::WriteAtomically(const std::string& text) {
  const std::filesystem::path dir = file_.parent_path().empty() ? std::filesystem::path(".") : file_.parent_path();
  // The message promises an unchanged file, so this may be used only up to the point where the
  // rename has succeeded.
  auto fail = [&](std::string_view what) {
    Log::Error("preferences not saved to ", file_.string(), ": ", what, "; the previous file is unchanged");
    return false;
  };

  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return fail("cannot create the directory " + dir.string() + " (" + ec.message() + ")");

  // It has to be in the store's own folder, because rename does not work across file systems.
  // mkostemp overwrites the X characters in place, so afterwards the string holds the real name.
  std::string temporary = (dir / (file_.filename().string() + kTemporarySuffix + "XXXXXX")).string();
  // The new file is readable and writable by its owner alone, and the rename carries that mode
  // over to the store.
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return fail("cannot create a temporary file in " + dir.string() + " (" + Errno() + ")");
  auto discard = [&](std::string what) {
    ::unlink(temporary.c_str());
    return fail(what);
  };
  if (!WriteAll(fd, text)) {
    // Taken before close, which may change errno.
    const std::string why = Errno();
    ::close(fd);
    return discard("writing " + temporary + " failed (" + why + ")");
  }
  if (::fsync(fd) != 0) {
    const std::string why = Errno();
    ::close(fd);
    return discard("syncing " + temporary + " failed (" + why + ")");
  }
  // Linux gives up the descriptor even when close reports an error, so it is not closed a second
  // time.
  if (::close(fd) != 0) return discard("closing " + temporary + " failed (" + Errno() + ")");
  // At this point the temporary file is complete and the store still holds the old content. A hook
  // that returns false stops the save here, and the temporary file is removed.
  if (options_.beforeReplace && !options_.beforeReplace(temporary)) {
    return discard("the save was interrupted before the file was replaced");
  }
  if (::rename(temporary.c_str(), file_.c_str()) != 0) {
    return discard("cannot rename " + temporary + " over it (" + Errno() + ")");
  }

  // The rename itself is only durable once the directory is synced.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is already in place, so a failure from here on is a warning and the save still
  // counts as done.
  if (dirFd < 0 || ::fsync(dirFd) != 0) {
    Log::Warning("preferences saved to ", file_.string(), " but syncing ", dir.string(), " failed (", Errno(),
                 "); a power cut now could lose the save");
  }
  if (dirFd >= 0) ::close(dirFd);
  return true;
}

}  // namespace engine
