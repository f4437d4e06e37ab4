#pragma once

namespace game {

// The adapter to the parameterised analytics service.
class ParamEventsAdapt {
 public:
  // Starts the parameterised analytics service; the advert-revenue report joins it once adverts
  // exist.
  static void Init();
};

}  // namespace game
