#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "game/data/save/DataTable.hpp"

namespace game {

// A save record's keys, each named once with its base value, how the record writes it and how it
// reads it back. The base table, the current table and the loading all come from this list; its
// order is the order the record is written and read in.
template <class R>
class SaveFields {
 public:
  struct Field {
    std::string key;
    std::string base;
    // None for a key kept in the base table only.
    std::function<std::string(const R&)> write;
    std::function<void(R&, const DataTable&)> read;
  };

  SaveFields(std::initializer_list<Field> fields) : fields_(fields) {}

  DataTable Base() const {
    DataTable t;
    for (const Field& f : fields_) t[f.key] = f.base;
    return t;
  }

  DataTable Current(const R& record) const {
    DataTable t;
    for (const Field& f : fields_)
      if (f.write) t[f.key] = f.write(record);
    return t;
  }

  void Load(R& record, const DataTable& table) const {
    for (const Field& f : fields_)
      if (f.read) f.read(record, table);
  }

  static Field Int(std::string key, std::string base, int R::*member) {
    return {key, std::move(base), [member](const R& r) { return SaveValue::FormatInt(r.*member); },
            [member, key](R& r, const DataTable& t) { r.*member = SaveValue::ParseInt(t, key); }};
  }
  static Field Float(std::string key, std::string base, float R::*member) {
    return {key, std::move(base), [member](const R& r) { return SaveValue::FormatFloat(r.*member); },
            [member, key](R& r, const DataTable& t) { r.*member = SaveValue::ParseFloat(t, key); }};
  }
  static Field Bool(std::string key, std::string base, bool R::*member) {
    return {key, std::move(base), [member](const R& r) { return SaveValue::FormatBool(r.*member); },
            [member, key](R& r, const DataTable& t) { r.*member = SaveValue::ParseBool(t, key); }};
  }
  static Field Text(std::string key, std::string base, std::string R::*member) {
    return {key, std::move(base), [member](const R& r) { return r.*member; },
            [member, key](R& r, const DataTable& t) { r.*member = SaveValue::Get(t, key); }};
  }
  // A key the record neither writes nor reads, offered with its base value all the same.
  static Field BaseOnly(std::string key, std::string base) { return {std::move(key), std::move(base), {}, {}}; }

 private:
  std::vector<Field> fields_;
};

}  // namespace game
