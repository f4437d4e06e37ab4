#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class FieldReader;
}

namespace Brightforge {

class ModValue;

// A number that perks, skills and upgrades change through named modifiers without touching its
// base: total = (base + "brute") x "multiplier" unless a custom total is given.
class ModValue {
 public:
  static inline const std::string MOD_BRUTE = "brute";
  static inline const std::string MOD_MULTIPLIER = "multiplier";

  using PerformCalculation = std::function<float(const ModValue&)>;
  using BaseValueGetter = std::function<float()>;

  ModValue() = default;
  // The base is read live from the getter on every use.
  ModValue(BaseValueGetter getter, PerformCalculation calculation);
  explicit ModValue(float baseValue, PerformCalculation calculation = nullptr);

  // The total; whole-number readers round it with ties to even through ToInt.
  operator float() const { return TotalValue(); }
  explicit operator int() const { return ToInt(); }
  int ToInt() const;

  float BaseValue() const;
  bool EvaluateBaseValue() const { return evaluateBaseValue_ && static_cast<bool>(baseValueGetter); }
  void SetEvaluateBaseValue(bool value) { evaluateBaseValue_ = value; }
  float TotalValue() const;

  float operator[](const std::string& name) const { return GetModifier(name); }
  float GetModifier(const std::string& name) const;
  void SetModifier(const std::string& name, float value);
  void AddModifier(const std::string& name, float value);
  void RemoveModifier(const std::string& name);
  void UpdateBaseValue(float value) { baseValue = value; }
  void UpdateBaseValue(BaseValueGetter getter) { baseValueGetter = std::move(getter); }
  // Removes every modifier, the two named ones too: the standard total reads 0 until
  // "multiplier" is set again.
  void Reset();

  // In data only the base is set: a number, or {"baseValue": number}.
  bool ReadField(engine::FieldReader& reader, const nlohmann::json& value);
  nlohmann::json WriteField() const { return baseValue; }

  float baseValue = 0;
  PerformCalculation performCalculation;
  BaseValueGetter baseValueGetter;

 private:
  std::map<std::string, float>& Modifiers() const;

  bool evaluateBaseValue_ = false;
  // Made on first use with the neutral pair.
  mutable bool modifiersCreated_ = false;
  mutable std::map<std::string, float> modifiers_;
};

struct ModValueExtensions {
  static float PerformStandardCalculation(const ModValue& modValue);
};

}  // namespace Brightforge
