/*
 * Wraps a template's name as a value that data fields read from and write to JSON, where a null
 * reads as the empty name and the empty name writes as null.
 */
#pragma once

#include <string>

#include "engine/data/FieldReader.hpp"

namespace engine {

// The name of a template (see TemplateRegistry), as data assets store it.
class TemplateRef {
 public:
  TemplateRef() = default;
  explicit TemplateRef(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  bool empty() const { return name_.empty(); }
  explicit operator bool() const { return !name_.empty(); }
  bool operator==(const TemplateRef&) const = default;

  bool ReadField(FieldReader& reader, const nlohmann::json& value) {
    if (value.is_null()) {
      name_.clear();
      return true;
    }
    // The comma operator discards ReportType's result, so a wrong type returns false and the old
    // name stays.
    if (!value.is_string()) return reader.ReportType("a template name (a string) or null", value), false;
    name_ = value.get<std::string>();
    return true;
  }
  nlohmann::json WriteField() const { return name_.empty() ? nlohmann::json(nullptr) : nlohmann::json(name_); }

 private:
  std::string name_;
};

}  // namespace engine
