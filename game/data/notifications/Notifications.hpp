#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Event.hpp"
#include "engine/data/Asset.hpp"
#include "engine/data/AssetRef.hpp"
#include "engine/data/FieldReader.hpp"

namespace game {

class INotification {
 public:
  virtual ~INotification() = default;
  virtual void Schedule() = 0;
  virtual bool IsScheduled() const = 0;
  virtual void Cancel() = 0;
};

class INotificationPlatform {
 public:
  virtual ~INotificationPlatform() = default;
  virtual void Initialize() = 0;
  virtual void ScheduleNotification(const std::string& title, const std::string& message, int delaySeconds,
                                    const std::string& id, bool repeat) = 0;
  virtual void CancelAllNotifications() = 0;
  virtual void CancelNotificationById(const std::string& identifier) = 0;
};

// The device's notifier, through the notification service: one channel, "default_channel".
class AndroidNotificationPlatform final : public INotificationPlatform {
 public:
  struct IconIdentifier {
    std::string Small;
    std::string Large;
    COILFIRE_FIELDS(IconIdentifier, Small, Large)
  };

  static constexpr const char* androidPermission = "android.permission.POST_NOTIFICATIONS";
  static constexpr const char* defaultChannelId = "default_channel";

  void Initialize() override;
  void ScheduleNotification(const std::string& title, const std::string& message, int delaySeconds,
                            const std::string& id, bool repeat) override;
  void CancelAllNotifications() override;
  // Cancels by identifier at the notifier, which keeps its schedule across runs, so a notification
  // scheduled in an earlier run is cancelled too.
  void CancelNotificationById(const std::string& identifier) override;
  void SetIcons(const IconIdentifier& icons) { iconsIdentifier = icons; }

  // Scheduled in this run: identifier to the notifier's number.
  std::map<std::string, int> notifications;
  IconIdentifier iconsIdentifier;
};

// Owns the platform notifier once initialised.
class NotificationServiceSO : public engine::Asset {
 public:
  using IconIdentifier = AndroidNotificationPlatform::IconIdentifier;

  std::unique_ptr<INotificationPlatform> platform;

  void Initialize();
  bool initialized() const { return platform != nullptr; }
  // The new notification's identifier; nothing when there is no platform to schedule on.
  std::optional<std::string> ScheduleNotification(const std::string& title, const std::string& message,
                                                  int delaySeconds, const IconIdentifier& icons, bool repeat);
  void CancelNotificationById(const std::string& identifier);
  void CancelAllNotifications();
};

// One notification: a delay, alternative texts, an optional repeat and the preference that holds
// its identifier while it is scheduled (so that the state survives a restart).
class NotificationSO : public engine::Asset, public INotification {
 public:
  struct MessageInfo {
    std::string Title;
    std::string Message;
    COILFIRE_FIELDS(MessageInfo, Title, Message)
  };

  int delaySeconds = 0;  // to the first showing, and the repeat interval
  std::vector<MessageInfo> messageInfo;
  bool repeat = false;
  std::string notificationKey;
  NotificationServiceSO::IconIdentifier iconsIdentifier;
  engine::AssetRef<NotificationServiceSO> notificationService;
  COILFIRE_FIELDS(NotificationSO, delaySeconds, messageInfo, repeat, notificationKey, iconsIdentifier,
                  notificationService)

  // Schedules unless already scheduled. Nothing is scheduled (and nothing stored) without texts
  // or without an initialised service.
  void Schedule() override;
  bool IsScheduled() const override;
  // Cancels when scheduled. Before the service is initialised the identifier is kept, so that a
  // later cancel still reaches the notification.
  void Cancel() override;

  std::string NotificationKeyFormatted() const;
};

// Schedules the inactive-player notifications when the application pauses or quits and cancels
// them when it is created or resumes.
class InactivePlayerNotifier : public engine::Behaviour {
 public:
  std::vector<engine::AssetRef<NotificationSO>> notificationInactivePlayer;

  void Awake() override;
  // Again once the notifier has been initialised (it starts first on the same object), so that
  // notifications left from the last run are really cancelled.
  void Start() override { CancelAll(); }
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  void ScheduleAll();
  void CancelAll();
  engine::Subscription quitting_;
};

class NotificationInitializer : public engine::Behaviour {
 public:
  engine::AssetRef<NotificationServiceSO> notificationService;
  void Start() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace game
