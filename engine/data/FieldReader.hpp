#pragma once

// Fields of data assets, components and records, declared once with their code defaults:
//
//   struct Settings : engine::Asset {
//     int reviveCost = 10;
//     std::vector<int> stages;
//     COILFIRE_FIELDS(Settings, reviveCost, stages)
//   };
//
// Put COILFIRE_FIELDS in a public section. It generates ReadFields(FieldReader&) and
// WriteFields(nlohmann::json&) const. Reading takes each field on its own: an absent field keeps
// its code default; a field of the wrong form is reported with the file, the field and the
// expected form, and keeps its default too. A derived class that adds fields to a base that has
// some uses COILFIRE_FIELDS_DERIVED(Type, Base, ...).
//
// Supported field types: bool, integers, floats, std::string, enums (a number, or a name once
// COILFIRE_ENUM_NAMES lists them), std::vector, std::array, std::map/unordered_map with string
// keys, std::optional, std::unique_ptr<T> of a registered polymorphic family ({"type", "fields"}),
// glm vectors, engine::Color, nested types with COILFIRE_FIELDS, and any type with the members
//   bool ReadField(engine::FieldReader&, const nlohmann::json&)   // false: reported, unchanged
//   nlohmann::json WriteField() const
// (AssetRef, TemplateRef and ClassName use these).

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/data/ClassRegistry.hpp"
#include "engine/data/Macros.hpp"

namespace engine {

class Asset;
class Resources;

template <class E>
struct EnumName {
  E value;
  std::string_view name;
};

class FieldReader {
 public:
  // `file` names the source in reports (for example "assets/Settings.json"). Asset references
  // are resolved through `resources`, or the current world's when it is null.
  explicit FieldReader(std::string file, Resources* resources = nullptr);

  // Reads every field of `target` (a COILFIRE_FIELDS type) from a JSON object.
  template <class T>
  void ReadObject(const nlohmann::json& object, T& target) {
    if (!ExpectObject(object)) return;
    ReadObjectWith(object, [&](FieldReader& r) { target.ReadFields(r); });
  }
  // Same, through the class registry's field function of the object's exact class.
  void ReadObjectErased(const nlohmann::json& object, void (*readFields)(void*, FieldReader&), void* target);

  // One field: called by the code COILFIRE_FIELDS generates.
  template <class T>
  void Read(std::string_view name, T& field) {
    asked_.push_back(name);
    auto it = object_->find(name);
    if (it == object_->end()) return;
    ++matched_;
    const std::size_t mark = PushName(name);
    DecodeInPlace(*it, field);
    path_.resize(mark);
  }

  // Decodes one value into `out`; on a wrong form reports it and leaves `out` unchanged.
  template <class T>
  bool Decode(const nlohmann::json& value, T& out);

  // Reports a value of the wrong form at the current field.
  void Report(std::string_view expected, std::string_view got);
  void ReportType(std::string_view expected, const nlohmann::json& got) { Report(expected, Describe(got)); }
  // A warning about the current field that is not a type error (a missing target and the like).
  void Warn(std::string_view message);
  static std::string Describe(const nlohmann::json& value);
  // A string value in quotes, anything else described by its kind. Built by
  // appending: "\"" + std::string&& trips a false -Wrestrict in GCC 12 at -O3.
  static std::string DescribeQuoted(const nlohmann::json& value);

  const std::string& file() const { return file_; }
  const std::string& path() const { return path_; }
  int errorCount() const { return errors_; }
  Resources* resources() const;

  // Used by AssetRef: the named asset when it exists and derives from the registered class whose
  // pointer type is given (else reported, null).
  Asset* ResolveAsset(std::string_view name, std::type_index pointerType);

 private:
  template <class T>
  void DecodeInPlace(const nlohmann::json& value, T& field);
  template <class F>
  void ReadObjectWith(const nlohmann::json& object, F&& read);
  bool ExpectObject(const nlohmann::json& value);
  void ReportUnknownFields();
  std::size_t PushName(std::string_view name);
  std::size_t PushIndex(std::size_t index);

  template <class E>
  bool DecodeEnum(const nlohmann::json& value, E& out);
  template <class I>
  bool DecodeInteger(const nlohmann::json& value, I& out);
  template <class V>
  bool DecodeVec(const nlohmann::json& value, V& out);
  bool DecodeColor(const nlohmann::json& value, Color& out);
  // Whether a JSON number has a finite value of type F (a double beyond the float range does not).
  template <class F>
  static bool FitsFloat(const nlohmann::json& number) {
    if constexpr (sizeof(F) >= sizeof(double)) {
      return true;  // the parser gives doubles and refuses numbers beyond them
    } else {
      const double d = number.get<double>();
      return std::fabs(d) <= static_cast<double>(std::numeric_limits<F>::max());
    }
  }
  template <class I>
  static bool FitsInteger(const nlohmann::json& number, I& out) {
    if (number.is_number_unsigned()) {
      const auto v = number.get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return false;
      out = static_cast<I>(v);
      return true;
    }
    const auto v = number.get<std::int64_t>();
    if (v < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
        (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<I>::max())))
      return false;
    out = static_cast<I>(v);
    return true;
  }
  template <class N>
  void ReportOutOfRange(const nlohmann::json& number) {
    if constexpr (std::is_same_v<N, float>)
      Report("a number within the float range (about ±3.4e38)", "the out-of-range " + number.dump());
    else if constexpr (std::is_integral_v<N>)
      Report("an integer from " + std::to_string(std::numeric_limits<N>::min()) + " to " +
                 std::to_string(std::numeric_limits<N>::max()),
             "the number " + number.dump());
    else
      Report("a smaller number", "the out-of-range " + number.dump());
  }
  template <class P>
  bool DecodePolymorphic(const nlohmann::json& value, P& out);
  void* CreatePolymorphic(const nlohmann::json& value, const std::type_info& base, bool& ok);

  std::string file_;
  std::string path_;
  Resources* resources_;
  const nlohmann::json* object_ = nullptr;
  std::vector<std::string_view> asked_;
  std::size_t matched_ = 0;
  int errors_ = 0;
};

namespace detail {

template <class T>
struct IsStdVector : std::false_type {};
template <class T, class A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};
template <class T, class H, class E, class A>
struct IsStringMap<std::unordered_map<std::string, T, H, E, A>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};
template <class T>
struct IsGlmVec : std::false_type {};
template <glm::length_t L, class T, glm::qualifier Q>
struct IsGlmVec<glm::vec<L, T, Q>> : std::true_type {};

template <class T>
concept HasFieldCodec = requires(T& t, const T& c, FieldReader& r, const nlohmann::json& j) {
  { t.ReadField(r, j) } -> std::convertible_to<bool>;
  { c.WriteField() } -> std::convertible_to<nlohmann::json>;
};

template <class E>
concept HasEnumNames = requires {
  CoilfireEnumNames(static_cast<E*>(nullptr));
};

template <class E>
std::span<const EnumName<E>> EnumNames() {
  if constexpr (HasEnumNames<E>) {
    return CoilfireEnumNames(static_cast<E*>(nullptr));
  } else {
    return {};
  }
}

template <class>
inline constexpr bool kUnsupported = false;

}  // namespace detail

template <class T>
nlohmann::json EncodeField(const T& value);

// --- reading ---

template <class F>
void FieldReader::ReadObjectWith(const nlohmann::json& object, F&& read) {
  const nlohmann::json* outerObject = object_;
  const std::size_t outerMatched = matched_;
  const std::size_t outerAsked = asked_.size();
  object_ = &object;
  matched_ = 0;
  read(*this);
  if (matched_ < object.size()) ReportUnknownFields();
  asked_.resize(outerAsked);
  object_ = outerObject;
  matched_ = outerMatched;
}

template <class T>
void FieldReader::DecodeInPlace(const nlohmann::json& value, T& field) {
  if constexpr (detail::DeclaresFields<T> && !detail::HasFieldCodec<T>) {
    // Nested records read field by field into the existing value.
    if (ExpectObject(value)) ReadObjectWith(value, [&](FieldReader& r) { field.ReadFields(r); });
  } else {
    Decode(value, field);  // every form below changes the field only once fully read
  }
}

template <class T>
bool FieldReader::Decode(const nlohmann::json& value, T& out) {
  using nlohmann::json;
  if constexpr (detail::HasFieldCodec<T>) {
    return out.ReadField(*this, value);
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) return ReportType("true or false", value), false;
    out = value.get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    return DecodeEnum(value, out);
  } else if constexpr (std::is_integral_v<T>) {
    return DecodeInteger(value, out);
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!value.is_number()) return ReportType("a number", value), false;
    if (!FitsFloat<T>(value)) return ReportOutOfRange<T>(value), false;
    out = value.get<T>();
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) return ReportType("a string", value), false;
    out = value.get_ref<const std::string&>();
    return true;
  } else if constexpr (std::is_same_v<T, Color>) {
    return DecodeColor(value, out);
  } else if constexpr (detail::IsGlmVec<T>::value) {
    return DecodeVec(value, out);
  } else if constexpr (detail::IsStdVector<T>::value) {
    if (!value.is_array()) return ReportType("an array", value), false;
    T temp;
    temp.reserve(value.size());
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
      const std::size_t mark = PushIndex(i);
      typename T::value_type item{};
      if (Decode(value[i], item))
        temp.push_back(std::move(item));
      else
        ok = false;
      path_.resize(mark);
    }
    if (ok) out = std::move(temp);
    return ok;
  } else if constexpr (detail::IsStdArray<T>::value) {
    constexpr std::size_t n = std::tuple_size_v<T>;
    if (!value.is_array() || value.size() != n)
      return Report("an array of " + std::to_string(n),
                    value.is_array() ? "an array of " + std::to_string(value.size()) : Describe(value)),
             false;
    T temp = out;
    bool ok = true;
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t mark = PushIndex(i);
      ok = Decode(value[i], temp[i]) && ok;
      path_.resize(mark);
    }
    if (ok) out = std::move(temp);
    return ok;
  } else if constexpr (detail::IsStringMap<T>::value) {
    if (!value.is_object()) return ReportType("an object", value), false;
    T temp;
    bool ok = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
      const std::size_t mark = PushName(it.key());
      typename T::mapped_type item{};
      if (Decode(it.value(), item))
        temp.emplace(it.key(), std::move(item));
      else
        ok = false;
      path_.resize(mark);
    }
    if (ok) out = std::move(temp);
    return ok;
  } else if constexpr (detail::IsOptional<T>::value) {
    if (value.is_null()) {
      out.reset();
      return true;
    }
    typename T::value_type item{};
    if (!Decode(value, item)) return false;
    out = std::move(item);
    return true;
  } else if constexpr (detail::IsUniquePtr<T>::value) {
    return DecodePolymorphic(value, out);
  } else if constexpr (detail::DeclaresFields<T>) {
    if (!ExpectObject(value)) return false;
    ReadObjectWith(value, [&](FieldReader& r) { out.ReadFields(r); });
    return true;
  } else {
    static_assert(detail::kUnsupported<T>, "this field type is not supported by COILFIRE_FIELDS");
    return false;
  }
}

template <class I>
bool FieldReader::DecodeInteger(const nlohmann::json& value, I& out) {
  constexpr const char* expected = std::is_signed_v<I> ? "an integer" : "a non-negative integer";
  if (value.is_number_integer()) {
    if (value.is_number_unsigned()) {
      const auto v = value.get<std::uint64_t>();
      if (v > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
        return Report(expected, "the out-of-range " + value.dump()), false;
      out = static_cast<I>(v);
      return true;
    }
    const auto v = value.get<std::int64_t>();
    if constexpr (std::is_signed_v<I>) {
      if (v < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
          v > static_cast<std::int64_t>(std::numeric_limits<I>::max()))
        return Report(expected, "the out-of-range " + value.dump()), false;
    } else {
      if (v < 0 || static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<I>::max()))
        return Report(expected, "the out-of-range " + value.dump()), false;
    }
    out = static_cast<I>(v);
    return true;
  }
  if (value.is_number_float()) {
    // 3.0 is an integer written by a tool that knows only doubles.
    const double d = value.get<double>();
    if (!(d >= static_cast<double>(std::numeric_limits<I>::min()) &&
          d <= static_cast<double>(std::numeric_limits<I>::max())) ||
        d != std::trunc(d))
      return Report(expected, "the number " + value.dump()), false;
    out = static_cast<I>(d);
    return true;
  }
  return ReportType(expected, value), false;
}

template <class E>
bool FieldReader::DecodeEnum(const nlohmann::json& value, E& out) {
  const auto names = detail::EnumNames<E>();
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    for (const auto& n : names)
      if (n.name == text) {
        out = n.value;
        return true;
      }
  } else if (value.is_number()) {
    std::underlying_type_t<E> raw{};
    if (!DecodeInteger(value, raw)) return false;
    out = static_cast<E>(raw);
    return true;
  }
  if (names.empty()) return ReportType("an integer", value), false;
  std::string expected = "one of ";
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i) expected += ", ";
    expected += names[i].name;
  }
  expected += " or its number";
  return Report(expected, DescribeQuoted(value)), false;
}

template <class V>
bool FieldReader::DecodeVec(const nlohmann::json& value, V& out) {
  constexpr int n = V::length();
  static constexpr const char* axes[] = {"x", "y", "z", "w"};
  V temp = out;
  bool ok = true;
  using Axis = typename V::value_type;
  const nlohmann::json* outOfRange = nullptr;
  auto axis = [&](const nlohmann::json& j, Axis& to) {
    if (!j.is_number()) return false;
    if constexpr (std::is_floating_point_v<Axis>) {
      if (!FitsFloat<Axis>(j)) {
        outOfRange = &j;
        return false;
      }
      to = j.template get<Axis>();
    } else {
      Axis whole{};  // a fraction or a number beyond the axis type is not an integer axis
      if (!j.is_number_integer() || !FitsInteger(j, whole)) {
        outOfRange = &j;
        return false;
      }
      to = whole;
    }
    return true;
  };
  if (value.is_array() && value.size() == static_cast<std::size_t>(n)) {
    for (int i = 0; i < n && ok; ++i) ok = axis(value[i], temp[i]);
  } else if (value.is_object()) {
    for (int i = 0; i < n && ok; ++i) {
      auto it = value.find(axes[i]);
      ok = it != value.end() && axis(*it, temp[i]);
    }
  } else {
    ok = false;
  }
  if (outOfRange) return ReportOutOfRange<Axis>(*outOfRange), false;
  if (!ok) {
    static constexpr const char* forms[] = {"", "[x] or {x}", "[x, y] or {x, y}", "[x, y, z] or {x, y, z}",
                                            "[x, y, z, w] or {x, y, z, w}"};
    return ReportType(forms[n], value), false;
  }
  out = temp;
  return true;
}

template <class P>
bool FieldReader::DecodePolymorphic(const nlohmann::json& value, P& out) {
  using T = typename P::element_type;
  static_assert(std::has_virtual_destructor_v<T>, "a polymorphic field needs a virtual destructor in its base");
  if (value.is_null()) {
    out.reset();
    return true;
  }
  bool ok = false;
  void* made = CreatePolymorphic(value, typeid(T), ok);
  if (!ok) return false;
  out.reset(static_cast<T*>(made));
  return true;
}

// --- writing ---

template <class T>
nlohmann::json EncodeField(const T& value) {
  using nlohmann::json;
  if constexpr (detail::HasFieldCodec<T>) {
    return value.WriteField();
  } else if constexpr (std::is_enum_v<T>) {
    for (const auto& n : detail::EnumNames<T>())
      if (n.value == value) return json(n.name);
    return json(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
    return json(value);
  } else if constexpr (std::is_same_v<T, Color>) {
    return json{{"r", value.r}, {"g", value.g}, {"b", value.b}, {"a", value.a}};
  } else if constexpr (detail::IsGlmVec<T>::value) {
    json out = json::array();
    for (int i = 0; i < T::length(); ++i) out.push_back(value[i]);
    return out;
  } else if constexpr (detail::IsStdVector<T>::value || detail::IsStdArray<T>::value) {
    json out = json::array();
    for (const auto& item : value) out.push_back(EncodeField(static_cast<const typename T::value_type&>(item)));
    return out;
  } else if constexpr (detail::IsStringMap<T>::value) {
    json out = json::object();
    for (const auto& [k, v] : value) out[k] = EncodeField(v);
    return out;
  } else if constexpr (detail::IsOptional<T>::value) {
    return value ? EncodeField(*value) : json(nullptr);
  } else if constexpr (detail::IsUniquePtr<T>::value) {
    if (!value) return json(nullptr);
    const ClassInfo* info = ClassRegistry::Instance().Find(std::type_index(typeid(*value)));
    json out{{"type", info ? info->name : std::string()}};
    json fields = json::object();
    // The registry's writer wants a pointer to the exact class: the most derived object.
    if (info && info->writeFields) info->writeFields(dynamic_cast<const void*>(value.get()), fields);
    out["fields"] = std::move(fields);
    return out;
  } else if constexpr (detail::DeclaresFields<T>) {
    json out = json::object();
    value.WriteFields(out);
    return out;
  } else {
    static_assert(detail::kUnsupported<T>, "this field type is not supported by COILFIRE_FIELDS");
    return json();
  }
}

// Every declared field of `value` as a JSON object.
template <class T>
nlohmann::json FieldsToJson(const T& value) {
  nlohmann::json out = nlohmann::json::object();
  value.WriteFields(out);
  return out;
}

}  // namespace engine

#define COILFIRE_READ_ONE_FIELD(field) coilfireReader.Read(#field, field);
#define COILFIRE_WRITE_ONE_FIELD(field) coilfireOut[#field] = ::engine::EncodeField(field);

#define COILFIRE_FIELDS(Type, ...)                                             \
  void ReadFields(::engine::FieldReader& coilfireReader) {                     \
    static_assert(std::is_same_v<Type, std::remove_cvref_t<decltype(*this)>>,  \
                  "COILFIRE_FIELDS names another type than the one it is in"); \
    COILFIRE_FOR_EACH(COILFIRE_READ_ONE_FIELD, __VA_ARGS__)                    \
  }                                                                            \
  void WriteFields(::nlohmann::json& coilfireOut) const { COILFIRE_FOR_EACH(COILFIRE_WRITE_ONE_FIELD, __VA_ARGS__) }

#define COILFIRE_FIELDS_DERIVED(Type, Base, ...)                                       \
  void ReadFields(::engine::FieldReader& coilfireReader) {                             \
    static_assert(std::is_same_v<Type, std::remove_cvref_t<decltype(*this)>>,          \
                  "COILFIRE_FIELDS_DERIVED names another type than the one it is in"); \
    Base::ReadFields(coilfireReader);                                                  \
    COILFIRE_FOR_EACH(COILFIRE_READ_ONE_FIELD, __VA_ARGS__)                            \
  }                                                                                    \
  void WriteFields(::nlohmann::json& coilfireOut) const {                              \
    Base::WriteFields(coilfireOut);                                                    \
    COILFIRE_FOR_EACH(COILFIRE_WRITE_ONE_FIELD, __VA_ARGS__)                           \
  }

// Names for an enum's values in data: COILFIRE_ENUM_NAMES(Rarity, Common, Rare, Epic) at
// namespace scope, in the enum's own namespace, after the enum.
#define COILFIRE_ENUM_NAME_ENTRY(Enum, value) ::engine::EnumName<Enum>{Enum::value, #value},
#define COILFIRE_ENUM_NAMES(Enum, ...)                                                         \
  [[maybe_unused]] inline std::span<const ::engine::EnumName<Enum>> CoilfireEnumNames(Enum*) { \
    static const ::engine::EnumName<Enum> names[] = {                                          \
        COILFIRE_FOR_EACH_WITH(COILFIRE_ENUM_NAME_ENTRY, Enum, __VA_ARGS__)};                  \
    return names;                                                                              \
  }
