/*
 * Keeps one process-wide set of service pointers and hands out references to what they hold. A
 * getter fills an empty slot with the local implementation, while Install overwrites a slot and
 * Reset empties them all. Analytics and attribution differ: their slots hold only installed
 * services, and both fall back to one shared local object.
 */
#include "services/Services.hpp"

#include "services/analytics/JsonLinesAnalytics.hpp"
#include "services/remote/LocalRemoteConfig.hpp"

namespace services {

namespace {
struct Slots {
  std::shared_ptr<JsonLinesAnalytics> local;  // analytics and attribution share one file
  std::shared_ptr<IAnalyticsService> analytics;
  std::shared_ptr<IAttributionService> attribution;
  std::shared_ptr<IRemoteConfigService> remote;
  std::shared_ptr<IGameServices> gameServices;
  std::shared_ptr<INotificationService> notifications;
  std::shared_ptr<IReviewService> review;
  std::shared_ptr<IHapticsService> haptics;
  std::shared_ptr<IAdvertService> adverts;
  std::shared_ptr<IStoreService> store;
};
// Built on the first call, so use during another file's static initialisation does not depend on
// the order of files.
Slots& slots() {
  static Slots s;
  return s;
}
// Kept apart from the two interface slots, so installing one of them leaves the other on the same
// local object.
JsonLinesAnalytics& LocalAnalytics() {
  auto& s = slots();
  if (!s.local) s.local = std::make_shared<JsonLinesAnalytics>();
  return *s.local;
}
}  // namespace

IAnalyticsService& Services::Analytics() {
  auto& s = slots();
  // The fallback is not stored in the slot; installing a null pointer therefore brings the local
  // object back.
  return s.analytics ? *s.analytics : LocalAnalytics();
}
IAttributionService& Services::Attribution() {
  auto& s = slots();
  return s.attribution ? *s.attribution : LocalAnalytics();
}
IRemoteConfigService& Services::RemoteConfig() {
  auto& s = slots();
  // The local service stays in the slot, so its state lasts until the slot is replaced or reset.
  if (!s.remote) s.remote = std::make_shared<LocalRemoteConfig>();
  return *s.remote;
}
IGameServices& Services::GameServices() {
  auto& s = slots();
  if (!s.gameServices) s.gameServices = std::make_shared<LocalGameServices>();
  return *s.gameServices;
}
INotificationService& Services::Notifications() {
  auto& s = slots();
  if (!s.notifications) s.notifications = std::make_shared<FileNotificationService>();
  return *s.notifications;
}
IReviewService& Services::Review() {
  auto& s = slots();
  if (!s.review) s.review = std::make_shared<LocalReviewService>();
  return *s.review;
}
IHapticsService& Services::Haptics() {
  auto& s = slots();
  if (!s.haptics) s.haptics = std::make_shared<LoggingHapticsService>();
  return *s.haptics;
}

IAdvertService& Services::Adverts() {
  auto& s = slots();
  if (!s.adverts) s.adverts = std::make_shared<LocalAdvertService>();
  return *s.adverts;
}
IStoreService& Services::Store() {
  auto& s = slots();
  if (!s.store) s.store = std::make_shared<LocalStoreService>();
  return *s.store;
}

// The overload is picked by interface type. A pointer to a class that implements both analytics
// and attribution fits two overloads, so the caller converts it to the wanted interface pointer
// first. The replaced service is destroyed here unless someone else shares it, and references
// taken from the getter earlier end with it.
void Services::Install(std::shared_ptr<IAnalyticsService> service) { slots().analytics = std::move(service); }
void Services::Install(std::shared_ptr<IAttributionService> service) { slots().attribution = std::move(service); }
void Services::Install(std::shared_ptr<IRemoteConfigService> service) { slots().remote = std::move(service); }
void Services::Install(std::shared_ptr<IGameServices> service) { slots().gameServices = std::move(service); }
void Services::Install(std::shared_ptr<INotificationService> service) { slots().notifications = std::move(service); }
void Services::Install(std::shared_ptr<IReviewService> service) { slots().review = std::move(service); }
void Services::Install(std::shared_ptr<IHapticsService> service) { slots().haptics = std::move(service); }

void Services::Install(std::shared_ptr<IAdvertService> service) { slots().adverts = std::move(service); }
void Services::Install(std::shared_ptr<IStoreService> service) { slots().store = std::move(service); }

// Also drops the shared local analytics object. References obtained before this call must not be
// used afterwards unless another owner keeps the service alive.
void Services::Reset() { slots() = Slots(); }

}  // namespace services
