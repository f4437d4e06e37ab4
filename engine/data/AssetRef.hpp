#pragma once

#include <string>

#include "engine/core/Object.hpp"
#include "engine/data/Asset.hpp"
#include "engine/data/FieldReader.hpp"

namespace engine {

// A field naming another data asset. In data it is the asset's name (or null); on load it is
// resolved to the asset through Resources, and stays null with a warning when it names nothing
// of type T. A weak handle: it yields null once the asset is unloaded.
template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  explicit AssetRef(std::string name) : name_(std::move(name)) {}
  AssetRef(T* asset) : name_(asset ? asset->GetName() : std::string()), ref_(asset) {}

  const std::string& name() const { return name_; }
  T* Get() const { return ref_.Get(); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* other) const { return Get() == other; }

  bool ReadField(FieldReader& reader, const nlohmann::json& value) {
    if (value.is_null()) {
      *this = AssetRef();
      return true;
    }
    if (!value.is_string()) return reader.ReportType("an asset name (a string) or null", value), false;
    name_ = value.get<std::string>();
    ref_ = nullptr;
    if (!name_.empty()) ref_.Reset(dynamic_cast<T*>(reader.ResolveAsset(name_, typeid(T), &IsA)));
    return true;
  }
  nlohmann::json WriteField() const { return name_.empty() ? nlohmann::json(nullptr) : nlohmann::json(name_); }

 private:
  static bool IsA(Asset* asset) { return dynamic_cast<T*>(asset) != nullptr; }

  std::string name_;
  Ref<T> ref_;
};

}  // namespace engine
