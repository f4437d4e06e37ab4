#pragma once

#include <filesystem>

#include "services/analytics/IAnalyticsService.hpp"

namespace services {

// Appends each event as one JSON line to "analytics.jsonl" in the data directory:
//   {"service":"events","event":"user_install","params":{...}}
// Attribution events are {"service":"attribution","event":<token>}; initialisations are
// {"service":...,"event":"initialize"}.
class JsonLinesAnalytics final : public IAnalyticsService, public IAttributionService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // The file in the data directory; nothing is written when there is none.
  JsonLinesAnalytics();
  explicit JsonLinesAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

  void Initialize(std::string_view service) override;
  void Send(const AnalyticsEvent& event) override;
  void TrackEvent(std::string_view token) override;

  const std::filesystem::path& file() const { return file_; }

 private:
  void Append(const nlohmann::ordered_json& line);
  std::filesystem::path file_;
  bool reported_ = false;
};

}  // namespace services
