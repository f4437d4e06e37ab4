/*
 * Keeps notification channels and scheduled notifications in memory and mirrors them in a JSON
 * file. The constructors load the file through Read, which checks entries one by one, and the
 * methods that change the lists save everything again through Write. notifications_ and numbers_
 * are parallel vectors: index i in both describes one notification, so they must grow and shrink
 * together.
 */
#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/platform/DataDirectory.hpp"
#include "services/notifications/INotificationService.hpp"

namespace services {

FileNotificationService::FileNotificationService() {
  // Without a data directory the path stays empty, Read and Write return at once, and the schedule
  // lives in memory only.
  if (auto dir = engine::DataDirectory::Ensure()) file_ = *dir / kFileName;
  Read();
}

FileNotificationService::FileNotificationService(std::filesystem::path file) : file_(std::move(file)) { Read(); }

namespace {

// A stored value checked against the range its field can hold; anything else is reported.
class EntryReader {
 public:
  // Keeps a reference to the entry, so the JSON value must outlive the reader.
  EntryReader(const nlohmann::json& entry, std::string where) : entry_(entry), where_(std::move(where)) {}

  bool IsObject() {
    if (entry_.is_object()) return true;
    engine::Log::Warning("notifications: ", where_, " is not an object; the entry is dropped");
    return false;
  }

  // An absent or null field leaves `out` at its default and is accepted unless required. A
  // required field must be present as text, but that text may be empty.
  bool Text(const char* field, std::string& out, bool required = false) {
    const auto it = entry_.find(field);
    if (it == entry_.end() || it->is_null()) return !required || Bad(field, "is missing");
    if (!it->is_string()) return Bad(field, "is not text");
    out = it->get<std::string>();
    return true;
  }
  template <class I>
  bool Integer(const char* field, I& out, long long min, long long max) {
    const auto it = entry_.find(field);
    if (it == entry_.end() || it->is_null()) return true;
    // A number written as 2.0 is a floating-point value in JSON and is refused too.
    if (!it->is_number_integer()) return Bad(field, "is not a whole number");
    // The parser stores non-negative numbers as unsigned. Comparing them unsigned keeps
    // 9223372036854775808, one above the long long maximum, from turning negative and slipping
    // under the limit.
    const bool fits = it->is_number_unsigned() ? it->get<unsigned long long>() <= static_cast<unsigned long long>(max)
                                               : it->get<long long>() >= min && it->get<long long>() <= max;
    if (!fits)
      return Bad(field, "holds " + it->dump() + ", outside " + std::to_string(min) + " to " + std::to_string(max));
    out = static_cast<I>(it->get<long long>());
    return true;
  }

 private:
  // Returns false in every case, so a check can report and fail in one expression.
  bool Bad(const char* field, const std::string& what) {
    engine::Log::Warning("notifications: ", where_, ": \"", field, "\" ", what, "; the entry is dropped");
    return false;
  }
  const nlohmann::json& entry_;
  std::string where_;
};

// Held as long long so that the value one past the largest int can still be compared with it.
constexpr long long kMaxInt = std::numeric_limits<int>::max();

}  // namespace

// Loading never writes. Dropped entries therefore remain in the file until the next change saves
// the lists without them.
void FileNotificationService::Read() {
  std::error_code ec;
  if (file_.empty() || !std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // The false argument turns parse exceptions off; broken text gives a discarded value, tested
  // next.
  nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::Log::Warning("notifications: ", file_.string(), " is not readable; starting with no schedule");
    return;
  }
  // A missing list is normal and gives an empty one silently, while a value of another type is
  // reported and also treated as empty.
  auto list = [&](const char* name) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_array()) return it == j.end() ? nlohmann::json::array() : *it;
    engine::Log::Warning("notifications: ", file_.string(), ": \"", name, "\" is not a list; ignored");
    return nlohmann::json::array();
  };
  const nlohmann::json channels = list("channels");
  for (std::size_t i = 0; i < channels.size(); ++i) {
    EntryReader r(channels[i], file_.string() + " channel " + std::to_string(i));
    NotificationChannel c;
    // The checks stop at the first failure, so a bad entry is reported once. IsObject must come
    // first because the field lookups expect an object.
    if (r.IsObject() && r.Text("id", c.id, true) && r.Text("name", c.name) && r.Text("description", c.description) &&
        r.Integer("importance", c.importance, 0, 5))
      channels_.push_back(std::move(c));
  }
  const nlohmann::json notifications = list("notifications");
  for (std::size_t i = 0; i < notifications.size(); ++i) {
    EntryReader r(notifications[i], file_.string() + " notification " + std::to_string(i));
    ScheduledNotification s;
    int number = 0;
    if (!(r.IsObject() && r.Text("identifier", s.identifier, true) && r.Text("channel", s.channel) &&
          r.Text("title", s.title) && r.Text("text", s.text) && r.Text("smallIcon", s.smallIcon) &&
          r.Text("largeIcon", s.largeIcon) &&
          r.Integer("fireTime", s.fireTime, 0, std::numeric_limits<long long>::max()) &&
          r.Integer("repeatSeconds", s.repeatSeconds, 0, kMaxInt) && r.Integer("number", number, 1, kMaxInt)))
      continue;
    // Taken only after the entry has passed its checks, so a dropped entry uses up no number.
    if (!notifications[i].contains("number")) number = TakeNumber();
    notifications_.push_back(std::move(s));
    numbers_.push_back(number);
    // Keeps new numbers above the loaded ones: after reading 7 the next is at least 8. The sum is
    // done in long long because the largest int plus one would overflow an int.
    nextNumber_ = std::max(nextNumber_, static_cast<long long>(number) + 1);
  }
}

// Counts upwards until the int range is used up, then searches for a gap: with 1, 2 and 4 taken it
// returns 3. The number is not reserved here; the caller must add it to numbers_ before asking for
// another.
int FileNotificationService::TakeNumber() {
  if (nextNumber_ <= kMaxInt) return static_cast<int>(nextNumber_++);
  // Past the largest number: the lowest one no scheduled notification holds.
  int number = 1;
  while (std::find(numbers_.begin(), numbers_.end(), number) != numbers_.end()) ++number;
  return number;
}

// Saves the complete state each time. The text goes to a temporary file beside the real one, which
// is then renamed over it, so a write that fails partway leaves the previous schedule in place.
void FileNotificationService::Write() const {
  if (file_.empty()) return;
  nlohmann::ordered_json j;
  j["channels"] = nlohmann::ordered_json::array();
  for (const auto& c : channels_)
    j["channels"].push_back(
        {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
  j["notifications"] = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < notifications_.size(); ++i) {
    const auto& n = notifications_[i];
    j["notifications"].push_back({{"number", numbers_[i]},
                                  {"identifier", n.identifier},
                                  {"channel", n.channel},
                                  {"title", n.title},
                                  {"text", n.text},
                                  {"smallIcon", n.smallIcon},
                                  {"largeIcon", n.largeIcon},
                                  {"fireTime", n.fireTime},
                                  {"repeatSeconds", n.repeatSeconds}});
  }
  const auto temporary = file_.string() + ".tmp";
  {
    // The inner block closes the stream, and so flushes it, before the rename.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << j.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    if (!out) {
      engine::Log::Warning("notifications: cannot write ", temporary);
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file_, ec);
  if (ec) engine::Log::Warning("notifications: cannot replace ", file_.string(), " (", ec.message(), ")");
}

void FileNotificationService::RequestPermission() {
  // Held in memory only; Write does not save it.
  permission_ = true;  // a desktop grants it
}

void FileNotificationService::RegisterChannel(const NotificationChannel& channel) {
  for (auto& c : channels_)
    if (c.id == channel.id) {
      // A known id is updated where it stands, so the channel order holds and the list gains no
      // second entry.
      c = channel;
      Write();
      return;
    }
  channels_.push_back(channel);
  Write();
}

int FileNotificationService::Schedule(const ScheduledNotification& notification) {
  const int number = TakeNumber();
  notifications_.push_back(notification);
  numbers_.push_back(number);
  Write();
  return number;
}

// Removes every notification with this identifier, not just the first.
bool FileNotificationService::Cancel(std::string_view identifier) {
  bool any = false;
  // Runs from the back, so an erase moves only entries already visited; with three entries the
  // indices are 2, 1, 0.
  for (std::size_t i = notifications_.size(); i-- > 0;) {
    if (notifications_[i].identifier != identifier) continue;
    notifications_.erase(notifications_.begin() + static_cast<std::ptrdiff_t>(i));
    numbers_.erase(numbers_.begin() + static_cast<std::ptrdiff_t>(i));
    any = true;
  }
  // The file is left untouched when nothing matched.
  if (any) Write();
  return any;
}

// Channels stay registered, and nextNumber_ is not reset, so numbering goes on from where it was.
void FileNotificationService::CancelAll() {
  notifications_.clear();
  numbers_.clear();
  Write();
}

}  // namespace services
