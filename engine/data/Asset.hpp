#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.hpp"

namespace engine {

// Base of data assets: tuning tables and other data loaded from the resources folder by name.
// Derived types declare their fields with COILFIRE_FIELDS and register with
// COILFIRE_REGISTER_CLASS(Type, Asset) (or below another asset type). Resources owns every asset;
// keep a Ref<T> (or an AssetRef<T> field) to one.
class Asset : public Object {
 public:
  ~Asset() override;

  const std::string& name() const { return name_; }

  // Called once the fields are read and the asset references resolved (or when an asset made in
  // code is added), before anyone else gets the asset. Assets in a reference cycle may see the
  // others before their own OnLoaded.
  virtual void OnLoaded() {}

  // A new asset of the same registered class and name with the same field values (asset
  // references point at the same assets); null (logged) for a class that cannot be made. Owned
  // by the caller: hand it to Resources::Add to share it.
  std::unique_ptr<Asset> Clone() const;
};

template <class T>
std::unique_ptr<T> CloneAsset(const T& source) {
  std::unique_ptr<Asset> copy = source.Clone();
  return std::unique_ptr<T>(static_cast<T*>(copy.release()));  // same dynamic class as source
}

}  // namespace engine
