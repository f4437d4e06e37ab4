/*
 * Resolves a clip field at the time of use, asking the shared table first and falling back to the
 * clip read inline.
 */
#include "engine/audio/AudioClipRef.hpp"

namespace engine {

std::shared_ptr<const AudioClip> AudioClipRef::Get() const {
  if (name_.empty()) return nullptr;
  // A clip registered again under the same name replaces the one read inline.
  if (auto found = AudioClips::Find(name_)) return found;
  return inline_;
}

bool AudioClipRef::ReadField(FieldReader& reader, const nlohmann::json& value) {
  if (value.is_null()) {
    *this = AudioClipRef();
    return true;
  }
  if (value.is_string()) {
    name_ = value.get<std::string>();
    // Without this reset, Get could fall back to an earlier inline clip under the new name.
    inline_ = nullptr;
    return true;
  }
  if (value.is_object()) {
    try {
      inline_ = AudioClips::Register(AudioClip::FromJson(value));
      name_ = inline_->name;
      return true;
    } catch (const std::exception& e) {
      // FromJson throws before either member is assigned, so a rejected object leaves the previous
      // reference intact.
      reader.Report("a clip name or a clip {\"name\", \"length\", \"synth\"}", e.what());
      return false;
    }
  }
  reader.ReportType("a clip name or a clip {\"name\", \"length\", \"synth\"}", value);
  return false;
}

}  // namespace engine
