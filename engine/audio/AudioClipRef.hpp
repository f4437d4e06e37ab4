#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/data/FieldReader.hpp"

namespace engine {

// A field naming a clip: in data either a clip's name (looked up in AudioClips when used, so the
// order clips are registered in does not matter) or a whole clip object, which is registered
// under its name as it is read.
class AudioClipRef {
 public:
  AudioClipRef() = default;
  explicit AudioClipRef(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  // The clip, or null when no clip of that name is registered.
  std::shared_ptr<const AudioClip> Get() const;
  explicit operator bool() const { return Get() != nullptr; }

  bool ReadField(FieldReader& reader, const nlohmann::json& value);
  nlohmann::json WriteField() const { return name_.empty() ? nlohmann::json(nullptr) : nlohmann::json(name_); }

 private:
  std::string name_;
  std::shared_ptr<const AudioClip> inline_;
};

}  // namespace engine
