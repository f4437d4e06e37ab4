/*
 * Schedules notifications when the player leaves and cancels them on return.
 * InactivePlayerNotifier drives the NotificationSO assets, which go through NotificationServiceSO
 * to the platform object that NotificationInitializer has it create. The identifier made at
 * scheduling is stored in PlayerPrefs and is what a later cancel uses, even in another run. Until
 * the service is initialised, scheduling stores nothing and cancelling leaves stored identifiers
 * alone.
 */
#include "game/data/notifications/Notifications.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/platform/Culture.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/Random.hpp"
#include "game/data/analytics/CustomEventsAdapt.hpp"
#include "game/toolkit/helpers/StringUtils.hpp"
#include "services/Services.hpp"

namespace game {

COILFIRE_REGISTER_CLASS(NotificationServiceSO, engine::Asset);
COILFIRE_REGISTER_CLASS(NotificationSO, engine::Asset);
COILFIRE_REGISTER_CLASS(InactivePlayerNotifier, engine::Behaviour);
COILFIRE_REGISTER_CLASS(NotificationInitializer, engine::Behaviour);

// --- the platform ---

void AndroidNotificationPlatform::Initialize() {
  services::INotificationService& notifier = services::Services::Notifications();
  if (!notifier.HasPermission()) notifier.RequestPermission();  // the answer is not awaited
  notifier.RegisterChannel({defaultChannelId, "Default Channel", "General notifications", 3});
}

void AndroidNotificationPlatform::ScheduleNotification(const std::string& title, const std::string& message,
                                                       int delaySeconds, const std::string& id, bool repeat) {
  services::ScheduledNotification n;
  n.identifier = id;
  n.channel = defaultChannelId;
  n.title = title;
  n.text = message;
  n.smallIcon = iconsIdentifier.Small;
  n.largeIcon = iconsIdentifier.Large;
  // An absolute time: the clock's count plus the delay, so the sum relies on that count being in
  // seconds.
  n.fireTime = engine::Culture::Now().time_since_epoch().count() + delaySeconds;
  n.repeatSeconds = repeat ? delaySeconds : 0;
  // Schedule's number is only recorded here; cancelling goes by the identifier, so it doesn't
  // depend on this map.
  notifications[id] = services::Services::Notifications().Schedule(n);
}

void AndroidNotificationPlatform::CancelNotificationById(const std::string& identifier) {
  services::Services::Notifications().Cancel(identifier);
  notifications.erase(identifier);
}

void AndroidNotificationPlatform::CancelAllNotifications() {
  services::Services::Notifications().CancelAll();
  notifications.clear();
}

// --- the service ---

void NotificationServiceSO::Initialize() {
  auto android = std::make_unique<AndroidNotificationPlatform>();
  android->Initialize();
  // Assigned after its own Initialize, so initialized() turns true only once the channel has been
  // registered. A second call replaces the platform, and its map starts empty.
  platform = std::move(android);
}

std::optional<std::string> NotificationServiceSO::ScheduleNotification(const std::string& title,
                                                                       const std::string& message, int delaySeconds,
                                                                       const IconIdentifier& icons, bool repeat) {
  if (!platform) return std::nullopt;  // nothing would be scheduled: do not count it as scheduled
  std::string id = CustomEventsAdapt::NewGuid();
  // The platform interface takes no icons, so they are set on the Android object beforehand;
  // ScheduleNotification copies whatever icons it holds at that moment.
  if (auto* android = dynamic_cast<AndroidNotificationPlatform*>(platform.get())) android->SetIcons(icons);
  platform->ScheduleNotification(title, message, delaySeconds, id, repeat);
  return id;
}

void NotificationServiceSO::CancelNotificationById(const std::string& identifier) {
  if (platform) platform->CancelNotificationById(identifier);
}

void NotificationServiceSO::CancelAllNotifications() {
  if (platform) platform->CancelAllNotifications();
}

// --- one notification ---

std::string NotificationSO::NotificationKeyFormatted() const {
  // Derived afresh at each use, so every asset needs a key that stays distinct after formatting;
  // two with the same result would share one preference and block each other.
  return StringUtils::FormatToPascalCase(notificationKey);
}

// Tests for the stored identifier, not for whether the notification has been shown: a single
// notification already shown still counts as scheduled until Cancel removes the key.
bool NotificationSO::IsScheduled() const { return engine::PlayerPrefs::HasKey(NotificationKeyFormatted()); }

void NotificationSO::Schedule() {
  if (IsScheduled()) return;
  // Must precede the draw below, which needs at least one text to index.
  if (messageInfo.empty()) {
    engine::Log::Warning("NotificationSO \"", name(), "\" has no messages; nothing scheduled");
    return;
  }
  NotificationServiceSO* service = notificationService.Get();
  if (!service) {
    engine::Log::Warning("NotificationSO \"", name(), "\" has no notification service; nothing scheduled");
    return;
  }
  // One text is drawn per scheduling, so a repeating notification keeps its text. The index relies
  // on Range leaving out its upper bound.
  const MessageInfo& entry =
      messageInfo[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(messageInfo.size())))];
  std::optional<std::string> id =
      service->ScheduleNotification(entry.Title, entry.Message, delaySeconds, iconsIdentifier, repeat);
  if (!id) return;
  // Stored only after scheduling succeeded, so a failed attempt can be tried again. Saved at once
  // because the application may be pausing or quitting.
  engine::PlayerPrefs::SetString(NotificationKeyFormatted(), *id);
  engine::PlayerPrefs::Save();
}

void NotificationSO::Cancel() {
  if (!IsScheduled()) return;
  NotificationServiceSO* service = notificationService.Get();
  if (!service || !service->initialized()) return;  // keep the id until the notifier can be reached
  // The identifier is read from the preference, so the key may be deleted only after this call.
  service->CancelNotificationById(engine::PlayerPrefs::GetString(NotificationKeyFormatted()));
  engine::PlayerPrefs::DeleteKey(NotificationKeyFormatted());
  engine::PlayerPrefs::Save();
}

// --- the components ---

void InactivePlayerNotifier::Awake() {
  CancelAll();
  // A quit may follow a pause that has already scheduled everything; the second pass adds no
  // duplicates because Schedule returns early when a key is stored.
  quitting_ = world().applicationQuitting.Subscribe([this] { ScheduleAll(); });
}

// The quitting handler captures this, so the subscription must end before the component is gone.
void InactivePlayerNotifier::OnDestroy() { quitting_.Reset(); }

void InactivePlayerNotifier::OnApplicationPause(bool paused) {
  if (paused) {
    ScheduleAll();
  } else {
    CancelAll();
  }
}

void InactivePlayerNotifier::ScheduleAll() {
  for (auto& n : notificationInactivePlayer)
    if (n) n->Schedule();
}

void InactivePlayerNotifier::CancelAll() {
  for (auto& n : notificationInactivePlayer)
    if (n) n->Cancel();
}

void NotificationInitializer::Start() {
  if (NotificationServiceSO* service = notificationService.Get()) service->Initialize();
}

}  // namespace game
