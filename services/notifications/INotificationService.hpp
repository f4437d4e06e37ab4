#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace services {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;
};

struct ScheduledNotification {
  std::string identifier;  // the game's own id text
  std::string channel;
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  long long fireTime = 0;  // seconds since the epoch
  int repeatSeconds = 0;   // 0: shown once
};

// Local notifications: permission, channels, scheduling and cancelling by the game's identifier.
class INotificationService {
 public:
  virtual ~INotificationService() = default;
  virtual bool HasPermission() const = 0;
  virtual void RequestPermission() = 0;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Returns the platform's number for the notification.
  virtual int Schedule(const ScheduledNotification& notification) = 0;
  // Cancels the scheduled or shown notification; false when none has the identifier.
  virtual bool Cancel(std::string_view identifier) = 0;
  virtual void CancelAll() = 0;
  virtual std::vector<ScheduledNotification> Scheduled() const = 0;
};

// Keeps the schedule in "notifications.json" in the data directory, so that notifications
// scheduled in one run can be cancelled in the next:
//   {"channels": [{"id", "name", "description", "importance"}],
//    "notifications": [{"number", "identifier", "channel", "title", "text", "smallIcon",
//                       "largeIcon", "fireTime", "repeatSeconds"}]}
// Stored values are checked on reading; an entry with a value out of its range is reported and
// dropped.
class FileNotificationService final : public INotificationService {
 public:
  static constexpr const char* kFileName = "notifications.json";

  FileNotificationService();
  explicit FileNotificationService(std::filesystem::path file);

  bool HasPermission() const override { return permission_; }
  void RequestPermission() override;
  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const ScheduledNotification& notification) override;
  bool Cancel(std::string_view identifier) override;
  void CancelAll() override;
  std::vector<ScheduledNotification> Scheduled() const override { return notifications_; }
  const std::vector<NotificationChannel>& channels() const { return channels_; }

 private:
  void Read();
  void Write() const;
  int TakeNumber();

  std::filesystem::path file_;
  std::vector<NotificationChannel> channels_;
  std::vector<ScheduledNotification> notifications_;
  std::vector<int> numbers_;
  long long nextNumber_ = 1;  // wider than the numbers, so that it cannot overflow past the last one
  bool permission_ = false;
};

}  // namespace services
