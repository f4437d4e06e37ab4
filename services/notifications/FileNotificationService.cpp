#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/platform/DataDirectory.hpp"
#include "services/notifications/INotificationService.hpp"

namespace services {

FileNotificationService::FileNotificationService() {
  if (auto dir = engine::DataDirectory::Ensure()) file_ = *dir / kFileName;
  Read();
}

FileNotificationService::FileNotificationService(std::filesystem::path file) : file_(std::move(file)) { Read(); }

void FileNotificationService::Read() {
  std::error_code ec;
  if (file_.empty() || !std::filesystem::exists(file_, ec)) return;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::Log::Warning("notifications: ", file_.string(), " is not readable; starting with no schedule");
    return;
  }
  try {
    for (const auto& c : j.value("channels", nlohmann::json::array()))
      channels_.push_back({c.at("id"), c.value("name", ""), c.value("description", ""), c.value("importance", 3)});
    for (const auto& n : j.value("notifications", nlohmann::json::array())) {
      ScheduledNotification s;
      s.identifier = n.at("identifier");
      s.channel = n.value("channel", "");
      s.title = n.value("title", "");
      s.text = n.value("text", "");
      s.smallIcon = n.value("smallIcon", "");
      s.largeIcon = n.value("largeIcon", "");
      s.fireTime = n.value("fireTime", 0LL);
      s.repeatSeconds = n.value("repeatSeconds", 0);
      const int number = n.value("number", nextNumber_);
      notifications_.push_back(std::move(s));
      numbers_.push_back(number);
      nextNumber_ = std::max(nextNumber_, number + 1);
    }
  } catch (const std::exception& e) {
    engine::Log::Warning("notifications: ", file_.string(), " has a bad entry (", e.what(), ")");
  }
}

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
  permission_ = true;  // a desktop grants it
}

void FileNotificationService::RegisterChannel(const NotificationChannel& channel) {
  for (auto& c : channels_)
    if (c.id == channel.id) {
      c = channel;
      Write();
      return;
    }
  channels_.push_back(channel);
  Write();
}

int FileNotificationService::Schedule(const ScheduledNotification& notification) {
  const int number = nextNumber_++;
  notifications_.push_back(notification);
  numbers_.push_back(number);
  Write();
  return number;
}

bool FileNotificationService::Cancel(std::string_view identifier) {
  bool any = false;
  for (std::size_t i = notifications_.size(); i-- > 0;) {
    if (notifications_[i].identifier != identifier) continue;
    notifications_.erase(notifications_.begin() + static_cast<std::ptrdiff_t>(i));
    numbers_.erase(numbers_.begin() + static_cast<std::ptrdiff_t>(i));
    any = true;
  }
  if (any) Write();
  return any;
}

void FileNotificationService::CancelAll() {
  notifications_.clear();
  numbers_.clear();
  Write();
}

}  // namespace services
