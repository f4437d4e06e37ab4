#pragma once

#include <memory>
#include <string>

#include "engine/data/ClassRegistry.hpp"
#include "engine/data/FieldReader.hpp"

namespace engine {

// A field holding the registered name of a class deriving from Base. Reading refuses (reports,
// keeps the default) a name that does not resolve under Base; empty means none.
template <class Base>
class ClassName {
 public:
  ClassName() = default;
  explicit ClassName(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  bool empty() const { return name_.empty(); }
  bool operator==(const ClassName&) const = default;

  // The class, or null (logged when the name does not resolve under Base).
  const ClassInfo* Info() const { return name_.empty() ? nullptr : ClassRegistry::Instance().Resolve<Base>(name_); }
  std::unique_ptr<Base> Create() const {
    return name_.empty() ? nullptr : ClassRegistry::Instance().Create<Base>(name_);
  }

  bool ReadField(FieldReader& reader, const nlohmann::json& value) {
    const ClassInfo* base = ClassRegistry::Instance().InfoOf<Base>();
    const std::string expected = "the name of a class deriving from " + (base ? base->name : std::string("?"));
    if (value.is_null()) {
      name_.clear();
      return true;
    }
    if (!value.is_string()) return reader.ReportType(expected, value), false;
    const auto& text = value.get_ref<const std::string&>();
    if (!text.empty()) {
      const ClassInfo* info = ClassRegistry::Instance().Find(text);
      if (!base || !info || !info->DerivesFrom(*base)) return reader.Report(expected, "\"" + text + "\""), false;
    }
    name_ = text;
    return true;
  }
  nlohmann::json WriteField() const { return name_; }

 private:
  std::string name_;
};

}  // namespace engine
