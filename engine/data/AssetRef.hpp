#pragma once

#include <string>
#include <typeindex>

#include "engine/core/Object.hpp"
#include "engine/data/Asset.hpp"
#include "engine/data/FieldReader.hpp"

namespace engine {

// A field naming another data asset. In data it is the asset's name (or null); on load it is
// resolved to the asset through Resources, and stays null with a warning when it names nothing
// of class T (T must be registered). A weak handle: it yields null once the asset is unloaded.
// T may be only declared where the field is (asset types that refer to each other); it must be
// complete where the asset is used.
template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  explicit AssetRef(std::string name) : name_(std::move(name)) {}
  AssetRef(T* asset) : name_(asset ? asset->GetName() : std::string()), ref_(asset) {}

  const std::string& name() const { return name_; }
  // Resolution checked the class, so the cast is safe.
  T* Get() const { return static_cast<T*>(ref_.Get()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return ref_.Get() != nullptr; }
  bool operator==(std::nullptr_t) const { return ref_.Get() == nullptr; }
  bool operator==(const T* other) const { return Get() == other; }

  bool ReadField(FieldReader& reader, const nlohmann::json& value) {
    if (value.is_null()) {
      *this = AssetRef();
      return true;
    }
    if (!value.is_string()) return reader.ReportType("an asset name (a string) or null", value), false;
    name_ = value.get<std::string>();
    ref_ = nullptr;
    if (!name_.empty()) ref_.Reset(reader.ResolveAsset(name_, std::type_index(typeid(T*))));
    return true;
  }
  nlohmann::json WriteField() const { return name_.empty() ? nlohmann::json(nullptr) : nlohmann::json(name_); }

 private:
  std::string name_;
  Ref<Asset> ref_;
};

}  // namespace engine
