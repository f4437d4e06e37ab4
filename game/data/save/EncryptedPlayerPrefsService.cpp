/*
 * Moves flat string tables between memory and the preference store as encrypted text. Writing runs
 * through Serialize and Encrypt; reading runs back through Decrypt and Parse, which throw
 * SaveFormatError when the text has the wrong form. Both directions ask KeyText for the key, so an
 * entry can be read only while the key text that wrote it is in use. ModifyData and DeleteData
 * leave the flush to ApplyModifiedData.
 */
#include "game/data/save/EncryptedPlayerPrefsService.hpp"

#include <openssl/evp.h>

#include <memory>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/platform/AppSettings.hpp"
#include "engine/platform/PlayerPrefs.hpp"

#ifndef COILFIRE_SAVE_KEY_DEFAULT
// Applies only when the build defines no key text; the static_assert in KeyText checks whichever
// one is compiled in.
#define COILFIRE_SAVE_KEY_DEFAULT "5820193746028317"
#endif

namespace game {

namespace {

std::string EntryKey(std::string_view key) { return std::string(key) + EncryptedPlayerPrefsService::kEntrySuffix; }

// Lets RunCipher return early at any step without leaking the context.
struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// AES-128-CBC with PKCS#7 padding; false when the cipher refuses (decryption: bad padding).
bool RunCipher(bool encrypt, const std::string& keyText, const unsigned char* in, int inLength,
               std::vector<unsigned char>& out) {
  CipherContext ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return false;
  const auto* key = reinterpret_cast<const unsigned char*>(keyText.data());
  // Reads 16 bytes from keyText, once as key and once as initialisation vector, so the text must
  // be at least that long; KeyText only returns texts of that length.
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key, key, encrypt ? 1 : 0) != 1) return false;
  // Leaves room for the padding, which adds 1 to 16 bytes on encryption: 20 input bytes become 32,
  // and 32 become 48. The buffer is cut to the real length at the end.
  out.resize(static_cast<std::size_t>(inLength) + EVP_MAX_BLOCK_LENGTH);
  int written = 0, tail = 0;
  if (EVP_CipherUpdate(ctx.get(), out.data(), &written, in, inLength) != 1) return false;
  // Writes the last block behind what the update produced. On decryption this is where the padding
  // is checked, so a wrong key normally shows up here.
  if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) return false;
  out.resize(static_cast<std::size_t>(written + tail));
  return true;
}

// Leaves out "=", so DecodeBase64 accepts it only as the one or two padding characters at the end.
bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// Standard alphabet with "=" padding, no line breaks; nothing for any other text.
std::optional<std::vector<unsigned char>> DecodeBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
  for (std::size_t i = 0; i < text.size() - padding; ++i)
    if (!IsBase64Char(text[i])) return std::nullopt;
  std::vector<unsigned char> out(text.size() / 4 * 3 + 1);
  const int n =
      EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return std::nullopt;
  // EVP_DecodeBlock counts three bytes for every four characters, padding included, so the filler
  // bytes come off here: "TQ==" decodes to 3 bytes, less 2 for padding, leaving 1.
  out.resize(static_cast<std::size_t>(n) - padding);
  return out;
}

}  // namespace

std::string EncryptedPlayerPrefsService::KeyText() {
  if (auto override = engine::AppSettings::SaveKeyOverride()) {
    if (override->size() == kKeyLength) return *override;
    // KeyText runs for every encryption and decryption; the flag keeps the message to once per
    // process.
    static bool reported = false;
    if (!reported) {
      reported = true;
      engine::Log::Error("the save key override has ", override->size(), " bytes, it needs ", kKeyLength,
                         " (--save-key or COILFIRE_SAVE_KEY); using the built-in key");
    }
  }
  // sizeof counts the literal's terminating zero, hence the minus one.
  static_assert(sizeof(COILFIRE_SAVE_KEY_DEFAULT) - 1 == kKeyLength, "COILFIRE_SAVE_KEY must be 16 characters long");
  return COILFIRE_SAVE_KEY_DEFAULT;
}

std::string EncryptedPlayerPrefsService::Encrypt(std::string_view text) {
  std::vector<unsigned char> cipher;
  if (!RunCipher(true, KeyText(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()),
                 cipher)) {
    engine::Log::Error("the save cipher could not encrypt a record");
    return "";
  }
  // Four characters for every three bytes, rounded up, plus one for the terminating zero that
  // EVP_EncodeBlock writes. For 16 cipher bytes that is 4 * 6 + 1 = 25, and the resize below drops
  // the zero to leave 24.
  std::string out(4 * ((cipher.size() + 2) / 3) + 1, '\0');
  const int n =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), cipher.data(), static_cast<int>(cipher.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::string EncryptedPlayerPrefsService::Decrypt(std::string_view text) {
  auto bytes = DecodeBase64(text);
  if (!bytes) throw SaveFormatError("the stored text is not Base64");
  std::vector<unsigned char> plain;
  if (!RunCipher(false, KeyText(), bytes->data(), static_cast<int>(bytes->size()), plain))
    throw SaveFormatError("the stored text does not decrypt with the save key (another key, or damaged)");
  return std::string(plain.begin(), plain.end());
}

std::string EncryptedPlayerPrefsService::Serialize(const DataTable& table) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [key, value] : table) object[key] = value;
  // The replace handler substitutes U+FFFD for invalid UTF-8, where the default handler would
  // throw and stop the save.
  return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<DataTable> EncryptedPlayerPrefsService::Parse(std::string_view json) {
  // With exceptions turned off, bad JSON comes back as a discarded value, so callers see
  // SaveFormatError and not the library's own exception type.
  nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(json, nullptr, false);
  if (parsed.is_discarded()) throw SaveFormatError("the decrypted text is not JSON");
  if (parsed.is_null()) return std::nullopt;
  if (!parsed.is_object()) throw SaveFormatError("the decrypted text is not a JSON object");
  DataTable table;
  for (const auto& [key, value] : parsed.items()) {
    // Numbers are not converted: {"coins":"5"} is accepted, {"coins":5} is refused.
    if (!value.is_string()) throw SaveFormatError("\"" + key + "\" is not a string");
    table[key] = value.get<std::string>();
  }
  return table;
}

// Replaces the whole entry, so a key missing from the table is gone from the stored record too.
void EncryptedPlayerPrefsService::ModifyData(std::string_view key, const DataTable& table) {
  engine::PlayerPrefs::SetString(EntryKey(key), Encrypt(Serialize(table)));
}

bool EncryptedPlayerPrefsService::ApplyModifiedData() { return engine::PlayerPrefs::Save(); }

std::optional<DataTable> EncryptedPlayerPrefsService::LoadData(std::string_view key) {
  // Read as text, an entry of another type would look absent and be saved over.
  const auto type = engine::PlayerPrefs::Current().TypeOf(EntryKey(key));
  if (type == engine::PreferenceStore::Type::Int) throw SaveFormatError("the entry holds an int preference, not text");
  if (type == engine::PreferenceStore::Type::Float)
    throw SaveFormatError("the entry holds a float preference, not text");
  const std::string stored = engine::PlayerPrefs::GetString(EntryKey(key), "");
  // Has to leave before Decrypt, which would fail on empty text because padded cipher text has at
  // least one block; a missing record would then be reported as damaged.
  if (stored.empty()) return std::nullopt;
  return Parse(Decrypt(stored));
}

void EncryptedPlayerPrefsService::DeleteData(std::string_view key) { engine::PlayerPrefs::DeleteKey(EntryKey(key)); }

}  // namespace game
