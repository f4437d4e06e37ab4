/*
 * Reads JSON values into typed fields and reports what does not fit, without stopping at the first
 * bad field. ReadObjectWith makes an object current, the generated ReadFields then asks for its
 * fields by name, and keys left unmatched lead to ReportUnknownFields. The position of the current
 * value is kept in path_, which messages quote. Whoever pushes a name or index must cut path_ back
 * to the returned mark, or later messages name the wrong field.
 */
#include "engine/data/FieldReader.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"

namespace engine {

FieldReader::FieldReader(std::string file, Resources* resources) : file_(std::move(file)), resources_(resources) {
  path_.reserve(64);
  asked_.reserve(32);
}

// Looked up on each call rather than stored, so a reader without its own Resources follows the
// current world. Null when there is no world either.
Resources* FieldReader::resources() const {
  if (resources_) return resources_;
  World* world = World::CurrentOrNull();
  return world ? &world->Service<Resources>() : nullptr;
}

// `target` must point to exactly the class that readFields was made for, because the function
// casts the void* back without a check. A value that is not an object is reported once and leaves
// the target as it was.
void FieldReader::ReadObjectErased(const nlohmann::json& object, void (*readFields)(void*, FieldReader&),
                                   void* target) {
  if (!ExpectObject(object)) return;
  ReadObjectWith(object, [&](FieldReader& r) { readFields(target, r); });
}

bool FieldReader::ExpectObject(const nlohmann::json& value) {
  if (value.is_object()) return true;
  ReportType("an object", value);
  return false;
}

// Returns the old length of the path, for the caller to resize back to. With "stages" in place,
// PushIndex(2) gives "stages[2]", and a PushName("x") after that gives "stages[2].x".
std::size_t FieldReader::PushName(std::string_view name) {
  const std::size_t mark = path_.size();
  if (!path_.empty()) path_ += '.';
  path_ += name;
  return mark;
}

std::size_t FieldReader::PushIndex(std::size_t index) {
  const std::size_t mark = path_.size();
  path_ += '[';
  path_ += std::to_string(index);
  path_ += ']';
  return mark;
}

std::string FieldReader::Describe(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      return "a number";
    // Binary and discarded values end up here.
    default:
      return "something else";
  }
}

std::string FieldReader::DescribeQuoted(const nlohmann::json& value) {
  if (!value.is_string()) return Describe(value);
  const auto& text = value.get_ref<const std::string&>();
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '"';
  quoted += text;
  quoted += '"';
  return quoted;
}

void FieldReader::Report(std::string_view expected, std::string_view got) {
  // Only Report counts towards errorCount(); Warn does not, so an unresolved asset or an unknown
  // key leaves the count alone.
  ++errors_;
  if (path_.empty())
    Log::Warning(file_, ": expected ", expected, ", got ", got);
  else
    Log::Warning(file_, ": field '", path_, "': expected ", expected, ", got ", got);
}

void FieldReader::Warn(std::string_view message) {
  if (path_.empty())
    Log::Warning(file_, ": ", message);
  else
    Log::Warning(file_, ": field '", path_, "': ", message);
}

// Called when an object has more keys than were matched. Names asked for but absent are in asked_
// as well, which does no harm because the loop runs over the keys present.
void FieldReader::ReportUnknownFields() {
  // Usually a misspelt field name: its value would silently never arrive.
  for (auto it = object_->begin(); it != object_->end(); ++it) {
    const std::string& key = it.key();
    if (std::find(asked_.begin(), asked_.end(), std::string_view(key)) != asked_.end()) continue;
    // The key joins the path only for this message, so that the warning names the key itself.
    const std::size_t mark = PushName(key);
    Warn("no such field here; ignored");
    path_.resize(mark);
  }
}

bool FieldReader::DecodeColor(const nlohmann::json& value, Color& out) {
  // Work goes into a copy, so a colour that fails halfway, say on its blue value, leaves `out`
  // untouched.
  Color c = out;
  bool ok = false;
  // Remembers a number too large for a float, so the report can give the range instead of the list
  // of accepted forms.
  const nlohmann::json* outOfRange = nullptr;
  auto num = [&](const nlohmann::json& j, float& f) {
    if (!j.is_number()) return false;
    if (!FitsFloat<float>(j)) {
      outOfRange = &j;
      return false;
    }
    f = j.get<float>();
    return true;
  };
  if (value.is_object()) {
    ok = true;
    const char* keys[] = {"r", "g", "b", "a"};
    float* dst[] = {&c.r, &c.g, &c.b, &c.a};
    for (int i = 0; i < 4 && ok; ++i) {
      auto it = value.find(keys[i]);
      if (it == value.end())
        ok = i == 3;  // alpha may be left out
      else
        ok = num(*it, *dst[i]);
      // The copy started from the old colour, so a missing alpha must be set to opaque here or the
      // old alpha would remain.
      if (it == value.end() && i == 3) c.a = 1;
    }
  } else if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
    c.a = 1;
    ok = num(value[0], c.r) && num(value[1], c.g) && num(value[2], c.b) && (value.size() == 3 || num(value[3], c.a));
  } else if (value.is_string()) {
    const auto& s = value.get_ref<const std::string&>();
    // '#' plus six digits, or eight with alpha. Shorter forms such as "#FFF" are refused.
    if (s.size() == 7 || s.size() == 9) {
      // Checking every digit first keeps std::stoi below from throwing. The cast matters because
      // isxdigit is undefined for negative char values.
      ok = s[0] == '#' &&
           std::all_of(s.begin() + 1, s.end(), [](char ch) { return std::isxdigit(static_cast<unsigned char>(ch)); });
      if (ok) {
        auto byte = [&](std::size_t at) {
          // Two hex digits become 0 to 1: "80" is 128, and 128 / 255 is about 0.502.
          return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
        };
        c = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
      }
    }
  }
  // Must come before the general check, since `ok` is false in this case too.
  if (outOfRange) return ReportOutOfRange<float>(*outOfRange), false;
  if (!ok) return ReportType("a colour: {r, g, b, a}, [r, g, b] or [r, g, b, a], or \"#RRGGBB\"", value), false;
  out = c;
  return true;
}

// On success the caller owns the new object, through a pointer already converted to the base. `ok`
// separates refusal from success, and on refusal DecodePolymorphic keeps the field's old value.
void* FieldReader::CreatePolymorphic(const nlohmann::json& value, const std::type_info& baseType, bool& ok) {
  ok = false;
  const ClassRegistry& registry = ClassRegistry::Instance();
  const ClassInfo* base = registry.Find(std::type_index(baseType));
  const std::string baseName = base ? base->name : std::string(baseType.name());
  const std::string form = "{\"type\": <a class deriving from " + baseName + ">, \"fields\": {...}} or null";
  if (!base) {
    Report(form, "a value for an unregistered base class");
    return nullptr;
  }
  if (!value.is_object()) {
    ReportType(form, value);
    return nullptr;
  }
  auto typeIt = value.find("type");
  if (typeIt == value.end() || !typeIt->is_string()) {
    Report(form, typeIt == value.end() ? std::string("an object without \"type\"")
                                       : "a \"type\" that is " + Describe(*typeIt));
    return nullptr;
  }
  const auto& typeName = typeIt->get_ref<const std::string&>();
  // Find rather than Resolve, so a bad name is reported once, with the file and field, and not by
  // the registry's own log.
  const ClassInfo* info = registry.Find(typeName);
  if (!info || !info->DerivesFrom(*base)) {
    Report(form, "the type \"" + typeName + "\"");
    return nullptr;
  }
  if (!info->create) {
    Report(form, "the abstract type \"" + typeName + "\"");
    return nullptr;
  }
  // Stays a pointer to the exact class until the end, because readFields expects that; Upcast
  // comes last.
  void* raw = info->create();
  auto fieldsIt = value.find("fields");
  if (fieldsIt != value.end()) {
    const std::size_t mark = PushName("fields");
    // A class that declares no fields may still come with an empty "fields" object; anything else
    // there draws a warning.
    if (info->readFields)
      ReadObjectErased(*fieldsIt, info->readFields, raw);
    else if (!fieldsIt->is_object() || !fieldsIt->empty())
      Warn("type " + typeName + " declares no fields; ignored");
    path_.resize(mark);
  }
  // Wrong fields inside do not undo the creation: they are reported and keep their code defaults.
  ok = true;
  return ClassRegistry::Upcast(*info, raw, *base);
}

// Takes typeid(T*) because an AssetRef<T> may be used where T is only declared. Each failure is a
// warning and a null result, so loading goes on with the reference empty.
Asset* FieldReader::ResolveAsset(std::string_view name, std::type_index pointerType) {
  const ClassInfo* want = ClassRegistry::Instance().FindByPointerType(pointerType);
  if (!want) {
    Warn("refers to an asset class that is not registered; left empty");
    return nullptr;
  }
  Resources* res = resources();
  if (!res) {
    Warn("no world to load asset '" + std::string(name) + "' from; left empty");
    return nullptr;
  }
  std::string why;
  Asset* asset = res->LoadImpl(name, want, nullptr, &why);
  if (!asset) Warn(why + "; left empty");
  return asset;
}

}  // namespace engine
