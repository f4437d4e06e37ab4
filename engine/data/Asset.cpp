#include "engine/data/Asset.hpp"

#include "engine/core/Log.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/FieldReader.hpp"

namespace engine {

Asset::~Asset() = default;

std::unique_ptr<Asset> Asset::Clone() const {
  const ClassRegistry& registry = ClassRegistry::Instance();
  const ClassInfo* info = registry.Find(std::type_index(typeid(*this)));
  const ClassInfo* assetInfo = registry.InfoOf<Asset>();
  if (!info || !info->create || !assetInfo) {
    Log::Error("Clone of asset '", name_, "': its class is not registered or is abstract");
    return nullptr;
  }
  void* raw = info->create();
  std::unique_ptr<Asset> copy(static_cast<Asset*>(ClassRegistry::Upcast(*info, raw, *assetInfo)));
  copy->SetName(name_);
  if (info->writeFields && info->readFields) {
    // Through the field declarations, so a clone holds exactly what a file could.
    nlohmann::json fields = nlohmann::json::object();
    info->writeFields(dynamic_cast<const void*>(this), fields);
    FieldReader reader("clone of '" + name_ + "'");
    reader.ReadObjectErased(fields, info->readFields, raw);
  }
  return copy;
}

// Only derived asset types are ever made.
COILFIRE_REGISTER_ABSTRACT(Asset, Object);

}  // namespace engine
