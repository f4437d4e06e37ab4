/*
 * Turns a base number, stored or fetched through a getter, and a map of named modifiers into one
 * total. TotalValue passes the whole object to the custom calculation if there is one, else to the
 * standard formula, which reads back through BaseValue and GetModifier. The map fills itself on
 * first access, reads included.
 */
#include "game/toolkit/types/ModValue.hpp"

#include "engine/data/FieldReader.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace Brightforge {

ModValue::ModValue(BaseValueGetter getter, PerformCalculation calculation)
    : performCalculation(std::move(calculation)), baseValueGetter(std::move(getter)), evaluateBaseValue_(true) {}

ModValue::ModValue(float value, PerformCalculation calculation)
    : baseValue(value), performCalculation(std::move(calculation)) {}

bool ModValue::ReadField(engine::FieldReader& reader, const nlohmann::json& value) {
  const nlohmann::json* number = &value;
  if (value.is_object()) {
    const auto it = value.find("baseValue");
    // The comma operator drops what ReportType gives back, so the result is false and baseValue
    // stays as it was.
    if (it == value.end()) return reader.ReportType("a number or {\"baseValue\": number}", value), false;
    number = &*it;
  }
  if (!number->is_number()) return reader.ReportType("a number or {\"baseValue\": number}", value), false;
  return reader.Decode(*number, baseValue);  // refuses a number beyond the float range
}

int ModValue::ToInt() const { return Helpers::Helpers::RoundToInt(TotalValue()); }

float ModValue::BaseValue() const { return EvaluateBaseValue() ? baseValueGetter() : baseValue; }

float ModValue::TotalValue() const {
  return performCalculation ? performCalculation(*this) : ModValueExtensions::PerformStandardCalculation(*this);
}

std::map<std::string, float>& ModValue::Modifiers() const {
  if (!modifiersCreated_) {
    modifiersCreated_ = true;
    modifiers_ = {{MOD_BRUTE, 0.0f}, {MOD_MULTIPLIER, 1.0f}};
  }
  return modifiers_;
}

float ModValue::GetModifier(const std::string& name) const {
  const auto& m = Modifiers();
  const auto it = m.find(name);
  // An absent name reads 0, so removing "multiplier" makes the standard total 0.
  return it == m.end() ? 0.0f : it->second;
}

void ModValue::SetModifier(const std::string& name, float value) { Modifiers()[name] = value; }

void ModValue::AddModifier(const std::string& name, float value) {
  auto& m = Modifiers();
  auto it = m.find(name);
  if (it == m.end()) {
    m.emplace(name, value);
  } else {
    it->second += value;
  }
}

void ModValue::RemoveModifier(const std::string& name) { Modifiers().erase(name); }

// Modifiers() marks the map as created before the clear; otherwise the next read would put the
// neutral pair back.
void ModValue::Reset() { Modifiers().clear(); }

float ModValueExtensions::PerformStandardCalculation(const ModValue& v) {
  // Base 10, brute 5 and multiplier 1.5 give (10 + 5) x 1.5 = 22.5.
  return (v.BaseValue() + v.GetModifier(ModValue::MOD_BRUTE)) * v.GetModifier(ModValue::MOD_MULTIPLIER);
}

}  // namespace Brightforge
