#pragma once

#include <memory>

#include "services/adverts/IAdvertService.hpp"
#include "services/analytics/IAnalyticsService.hpp"
#include "services/gameservices/IGameServices.hpp"
#include "services/haptics/IHapticsService.hpp"
#include "services/notifications/INotificationService.hpp"
#include "services/remote/IRemoteConfigService.hpp"
#include "services/review/IReviewService.hpp"
#include "services/store/IStoreService.hpp"

namespace services {

// Where the game finds its outside services. Each is the local implementation, made on first use
// (after the data directory is settled), unless one was installed; tests install recording fakes.
class Services {
 public:
  static IAnalyticsService& Analytics();
  static IAttributionService& Attribution();
  static IRemoteConfigService& RemoteConfig();
  static IGameServices& GameServices();
  static INotificationService& Notifications();
  static IReviewService& Review();
  static IHapticsService& Haptics();
  static IAdvertService& Adverts();
  static IStoreService& Store();

  static void Install(std::shared_ptr<IAnalyticsService> service);
  static void Install(std::shared_ptr<IAttributionService> service);
  static void Install(std::shared_ptr<IRemoteConfigService> service);
  static void Install(std::shared_ptr<IGameServices> service);
  static void Install(std::shared_ptr<INotificationService> service);
  static void Install(std::shared_ptr<IReviewService> service);
  static void Install(std::shared_ptr<IHapticsService> service);
  static void Install(std::shared_ptr<IAdvertService> service);
  static void Install(std::shared_ptr<IStoreService> service);
  // Drops every service: the next use makes fresh local ones.
  static void Reset();
};

// Resets the services when made and when gone (tests).
struct ScopedServices {
  ScopedServices() { Services::Reset(); }
  ~ScopedServices() { Services::Reset(); }
  ScopedServices(const ScopedServices&) = delete;
  ScopedServices& operator=(const ScopedServices&) = delete;
};

}  // namespace services
