/*
 * Builds the perk offers of a run and their card texts, and passes a chosen perk to the
 * OnPerkChosen listeners. GenerateOffer leads: scripted perks or RandomizePerks first, then a
 * top-up from held weapons' skills, then a shuffle. RandomizePerks takes its pool from
 * EvaluatePerks and picks for each slot a kind, a rarity and a perk. The normal odds live in a
 * world service: UpdateRarityChances has to run again before a change in luck reaches the draws.
 */
#include "game/player/perks/PerksService.hpp"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Resources.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/platform/Random.hpp"
#include "game/data/economy/GunsService.hpp"
#include "game/data/economy/UpgradesService.hpp"
#include "game/player/PlayerWeapons.hpp"
#include "game/player/perks/PerksConfig.hpp"
#include "game/player/perks/WeaponPerk.hpp"
#include "game/stage/GameManager.hpp"
#include "game/stage/Stage.hpp"
#include "game/stage/StageManager.hpp"
#include "game/stage/StagesProgression.hpp"
#include "game/toolkit/helpers/Helpers.hpp"

namespace game {

// An owner has at most one predicate: adding again replaces it in its old place.
void PerkPredicatePipeline::Add(const void* owner, Predicate predicate) {
  for (Entry& e : entries_)
    if (e.owner == owner) {
      e.predicate = std::move(predicate);
      return;
    }
  entries_.push_back({owner, std::move(predicate)});
}

void PerkPredicatePipeline::Remove(const void* owner) {
  std::erase_if(entries_, [owner](const Entry& e) { return e.owner == owner; });
}

bool PerkPredicatePipeline::Evaluate(Perk* perk) const {
  // A predicate may change the pipeline (an object disabled on the way): ask a snapshot.
  const std::vector<Entry> snapshot = entries_;
  // Every predicate must agree. An empty one is passed over, and an empty pipeline accepts the
  // perk.
  for (const Entry& e : snapshot)
    if (e.predicate && !e.predicate(perk)) return false;
  return true;
}

namespace {

// The normal draw's odds with luck, made once per perk-choice screen; a fresh world has none yet.
struct PerkOdds {
  explicit PerkOdds(engine::World&) {}
  std::vector<RarityChancePair> chances;
  bool computed = false;
};

PlayerWeapons* SceneWeapons() { return engine::World::Current().FirstLive<PlayerWeapons>(); }

Stage* RunningStage() {
  StageManager* stages = StageManager::Instance();
  return stages ? stages->stage() : nullptr;
}

int StageLevel() {
  const StageManager* stages = StageManager::Instance();
  // Without a StageManager the level comes from StagesProgression.
  return stages ? stages->StageLevel() : StagesProgression::CurrentStageLevel();
}

// Skill perks derive from WeaponPerk, so only an exact type match tells a perk that grants a
// weapon from one that improves it.
bool IsExactWeaponPerk(const Perk* perk) { return perk && typeid(*perk) == typeid(WeaponPerk); }

bool Contains(const std::vector<Perk*>& list, const Perk* perk) {
  return std::find(list.begin(), list.end(), perk) != list.end();
}

// The weapon class a weapon perk grants or improves.
const engine::ClassInfo* WeaponClass(const WeaponPerk* perk) {
  return perk ? perk->WeaponType().SelectedType() : nullptr;
}

// The lookups after an empty one: Common moves up to Rare first, everything else steps down.
int NextRarity(int rarity, bool first) { return first && rarity == static_cast<int>(Rarity::Common) ? 1 : rarity - 1; }

// A float as the cards write it: at most seven significant digits, so 15 and not 15.000001.
std::string FormatNumber(double value, bool isFloat) {
  // Room enough: seven significant digits with sign and exponent take about 13 characters, a
  // 64-bit integer at most 20.
  char buffer[48];
  if (isFloat)
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(static_cast<float>(value)));
  else
    std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
  return buffer;
}

std::string ValueText(const WeaponSkill::Value& v) { return v.isText ? v.text : FormatNumber(v.number, v.isFloat); }

// Fills {k} (or {k:format}, whose format is not read) with values[k]; "{{" and "}}" are braces.
std::string FormatComposite(std::string_view format, const std::vector<std::string>& values, const std::string& who) {
  // With values "15" and "2", the text "{0}% for {1:0.0} s" becomes "15% for 2 s".
  std::string out;
  out.reserve(format.size() + 16);
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    const std::size_t close = format.find('}', i);
    std::size_t digits = i + 1;
    while (digits < format.size() && format[digits] >= '0' && format[digits] <= '9') ++digits;
    // A brace that opens no valid place is copied as plain text: no closing brace, no digits, more
    // than five digits, or something other than "}" or ":" after them. The first test must stay
    // first, since a closing brace ahead guarantees that format[digits] is in range. The digit
    // limit keeps std::stoul from overflowing.
    if (close == std::string_view::npos || digits == i + 1 || digits - i > 6 ||
        (format[digits] != '}' && format[digits] != ':')) {
      out += c;
      continue;
    }
    const std::size_t index = static_cast<std::size_t>(std::stoul(std::string(format.substr(i + 1, digits - i - 1))));
    if (index < values.size()) {
      out += values[index];
    } else {
      engine::Log::Error("Perk \"", who, "\": its description names {", index, "} but its skills give ", values.size(),
                         " value(s); the place is left as written");
      out += format.substr(i, close - i + 1);
    }
    // Moves to the closing brace; the loop's own step then passes it.
    i = close;
  }
  return out;
}

}  // namespace

void PerksService::SelectPerk(Perk* perk) {
  if (OnPerkChosen.Empty()) return;
  OnPerkChosen.Raise(perk);
}

std::vector<Perk*> PerksService::AllPerks() {
  const PerksConfig* config = PerksConfig::Instance();
  return config ? config->AllPerks() : std::vector<Perk*>{};
}

std::vector<WeaponPerk*> PerksService::WeaponPerks() {
  const PerksConfig* config = PerksConfig::Instance();
  return config ? config->WeaponPerks() : std::vector<WeaponPerk*>{};
}

std::vector<WeaponSkillPerk*> PerksService::WeaponSkillPerks() {
  const PerksConfig* config = PerksConfig::Instance();
  return config ? config->WeaponSkillPerks() : std::vector<WeaponSkillPerk*>{};
}

std::vector<int> PerksService::LevelsInGame() {
  const PerksConfig* config = PerksConfig::Instance();
  return config ? config->LevelsInGame() : std::vector<int>{};
}

std::vector<Perk*> PerksService::PerksToExclude() {
  std::vector<Perk*> out;
  const Stage* stage = RunningStage();
  if (!stage) return out;
  for (const std::string& name : stage->perksToExclude) {
    if (Perk* perk = engine::Resources::Load<Perk>(name))
      out.push_back(perk);
    else
      engine::Log::Warning("Stage \"", stage->gameObject().name(), "\": perksToExclude names \"", name,
                           "\", which is no perk asset; it is skipped");
  }
  return out;
}

int PerksService::WeaponsAcquired() {
  const PlayerWeapons* weapons = SceneWeapons();
  // The first weapon is not counted as acquired: three held weapons give 2.
  return weapons ? static_cast<int>(weapons->Weapons().size()) - 1 : 0;
}

float PerksService::WeaponPerkChance() {
  const PerksConfig* config = PerksConfig::Instance();
  const float chance = config ? config->weaponPerkChance : 0.4f;
  const float reduction = config ? config->WeaponPerkChanceReduction() : 0.2f;
  // With 0.4 and 0.2, two acquired weapons bring this to 0 and a third makes it negative. No clamp
  // is needed, as the caller asks whether a random number from 0 up is below it.
  return chance - reduction * static_cast<float>(WeaponsAcquired());
}

void PerksService::UpdateRarityChances() {
  PerkOdds& state = engine::World::Current().Service<PerkOdds>();
  std::vector<RarityChancePair>& odds = state.chances;
  const PerksConfig* config = PerksConfig::Instance();
  // Starts from a fresh copy each time, so luck neither piles up over several calls nor changes
  // the config asset.
  odds = config ? config->RarityChances() : std::vector<RarityChancePair>{};
  // Set even without a config, so RarityChances does not warn and compute again at each read.
  state.computed = true;
  if (!config) return;
  const float luck = static_cast<float>(UpgradesService::GetCountUpgrade(UpgradeType::Luck));
  for (RarityChancePair& entry : odds) {
    const auto& bonuses = config->LuckConfig();
    const auto bonus =
        std::find_if(bonuses.begin(), bonuses.end(), [&](const LuckyPair& l) { return l.rarity == entry.rarity; });
    // Three Luck steps at 0.02 raise a threshold of 0.1 to 0.16. A rarity without a bonus entry
    // keeps its threshold.
    if (bonus != bonuses.end()) entry.chance += bonus->percent * luck;
  }
}

const std::vector<RarityChancePair>& PerksService::RarityChances() {
  PerkOdds& state = engine::World::Current().Service<PerkOdds>();
  if (!state.computed) {
    engine::Log::Warning("PerksService: the rarity odds were read before UpdateRarityChances; computed now");
    UpdateRarityChances();
  }
  // A reference into the world's service: the next UpdateRarityChances changes what it shows, so a
  // caller that edits the odds needs a copy.
  return state.chances;
}

Rarity PerksService::DrawRarity(const std::vector<RarityChancePair>& odds) {
  return DrawRarity(odds, engine::Random::Range(0.0f, 1.0f));
}

Rarity PerksService::DrawRarity(const std::vector<RarityChancePair>& odds, float r) {
  // Sorted in a copy, so the caller's list keeps its order; entries with equal chances stay in the
  // order given.
  std::vector<RarityChancePair> sorted = odds;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const RarityChancePair& a, const RarityChancePair& b) { return a.chance < b.chance; });
  Rarity result = Rarity::Legendary;
  // The first threshold above r wins. With Legendary 0.05, Epic 0.2, Rare 0.5 and Common 1, an r
  // of 0.3 passes the first two and gives Rare. If r passes them all, the entry with the highest
  // threshold is the result; empty odds give Legendary.
  for (const RarityChancePair& entry : sorted) {
    result = entry.rarity;
    if (entry.chance > r) break;
  }
  return result;
}

std::vector<Perk*> PerksService::FilterPerks(const std::vector<Perk*>& perks, bool isWeapon, Rarity rarity) {
  std::vector<Perk*> out;
  for (Perk* perk : perks) {
    if (!perk || perk->GetRarity() != rarity) continue;
    // The two pools do not overlap, and a perk that is neither an exact WeaponPerk nor a skill
    // perk is in neither of them.
    if (isWeapon ? IsExactWeaponPerk(perk) : AsSkillPerk(perk) != nullptr) out.push_back(perk);
  }
  return out;
}

WeaponSkillPerk* PerksService::AsSkillPerk(Perk* perk) { return dynamic_cast<WeaponSkillPerk*>(perk); }

std::vector<Perk*> PerksService::EvaluatePerks() {
  std::vector<Perk*> candidates = AllPerks();
  std::vector<Perk*> excluded = PerksToExclude();
  // Predicates are asked only about perks the stage has not excluded already; those they reject
  // join the same list and are removed below.
  if (PerkEvaluatorPipeline.Count() > 0)
    for (Perk* perk : candidates)
      if (perk && !Contains(excluded, perk) && !EvaluatePerk(perk)) excluded.push_back(perk);
  const int level = StageLevel();
  // The level counts from 0 here: a perk with unlockAtStage 3 passes from level 2 on.
  std::erase_if(candidates, [&](const Perk* perk) {
    return !perk || Contains(excluded, perk) || perk->neverDraw || !perk->IsUnlockedAt(level);
  });
  return candidates;
}

std::vector<Perk*> PerksService::RandomizePerks(int amount, bool isReroll) {
  std::vector<Perk*> candidates = EvaluatePerks();
  const bool canDrawWeapon = std::any_of(candidates.begin(), candidates.end(), IsExactWeaponPerk);
  const PerksConfig* config = PerksConfig::Instance();
  std::vector<Perk*> drawn;
  for (int i = 0; i < amount; ++i) {
    // Perks already drawn leave the pool, so one call does not return the same perk twice.
    std::erase_if(candidates, [&](const Perk* p) { return Contains(drawn, p); });
    bool isWeapon = false;
    // Once the weapon perks have run out, the slot goes to a skill perk without a roll.
    if (canDrawWeapon && std::any_of(candidates.begin(), candidates.end(), IsExactWeaponPerk))
      isWeapon = engine::Random::Range(0.0f, 1.0f) < WeaponPerkChance();
    // A copy for each slot, because the first slot of a reroll cuts entries out of it.
    std::vector<RarityChancePair> odds =
        isReroll ? (config ? config->RerollRarityChances() : std::vector<RarityChancePair>{}) : RarityChances();
    // The first slot of a reroll draws Epic or Legendary only. With Legendary 0.05 and Epic 0.2
    // left, a roll of 0.7 passes both and ends on Epic. The lookups below can still step down when
    // no such perk is available.
    if (isReroll && i == 0)
      std::erase_if(
          odds, [](const RarityChancePair& e) { return e.rarity != Rarity::Epic && e.rarity != Rarity::Legendary; });
    // A weapon slot does not roll for rarity: it starts at Rare.
    int rarity = static_cast<int>(isWeapon ? Rarity::Rare : DrawRarity(odds));
    std::vector<Perk*> matches;
    // Five lookups cover the longest way down. Legendary tries 3, 2, 1, 0; Common tries 0, 1, 0.
    // Values below 0 are skipped, as they name no rarity.
    for (int lookup = 0; lookup < 5 && matches.empty(); ++lookup) {
      if (rarity >= 0) matches = FilterPerks(candidates, isWeapon, static_cast<Rarity>(rarity));
      rarity = NextRarity(rarity, lookup == 0);
    }
    // An empty slot is simply not filled: the offer may come out shorter.
    if (!matches.empty())
      drawn.push_back(matches[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(matches.size())))]);
  }
  // Mixes the slots, so the special first slot of a reroll is not tied to the first card.
  Brightforge::Helpers::Helpers::Shuffle(drawn);
  return drawn;
}

std::vector<Perk*> PerksService::GenerateOffer(bool isReroll) {
  std::vector<Perk*> list;
  const ScriptedPerks* scripted = nullptr;
  if (const Stage* stage = RunningStage();
      stage && !stage->scriptedPerks.empty() && StagesProgression::CurrentStageLevel() <= SCRIPTED_MAX_STAGE_LEVEL) {
    scripted = engine::Resources::Load<ScriptedPerks>(stage->scriptedPerks);
    if (!scripted)
      engine::Log::Warning("Stage \"", stage->gameObject().name(), "\": scriptedPerks names \"", stage->scriptedPerks,
                           "\", which is no ScriptedPerks asset");
  }
  const GameManager* gm = GameManager::Instance();
  // Without a GameManager the level is 0, which fails the test below and leads to a random offer.
  const int level = gm ? gm->CurrentLevelInGame() : 0;
  // Level k reads entry k - 1. Rerolls ignore the script, and so do levels beyond its end.
  if (!isReroll && scripted && level >= 1 && static_cast<int>(scripted->Levels().size()) >= level) {
    for (const auto& ref : scripted->Levels()[static_cast<std::size_t>(level - 1)].Perks()) {
      WeaponPerk* perk = ref.Get();
      if (!perk) continue;
      auto* skill = dynamic_cast<WeaponSkillPerk*>(perk);
      Perk* offered = nullptr;
      // A scripted perk is offered as it is when it grants a weapon or its weapon is held.
      // Otherwise the first of these that exists stands in: the perk granting that weapon, the
      // same kind of skill for the equipped gun, one random perk. The order matters, since each
      // later choice is further from what was scripted.
      if (!skill || CanShowSubPerk(skill)) {
        offered = perk;
      } else if (WeaponPerk* weapon = SkillPerkToWeaponPerk(skill)) {
        offered = weapon;
      } else if (const TypeSelector<WeaponBehaviour>* gun = GunsService::EquippedGun();
                 gun && ConvertToCompatiblePerk(skill, *gun)) {
        offered = ConvertToCompatiblePerk(skill, *gun);
      } else if (std::vector<Perk*> one = RandomizePerks(1, false); !one.empty()) {
        offered = one.front();
      }
      if (offered) list.push_back(offered);
    }
    // The script may list too few perks or have empty entries, so the rest of the offer is drawn
    // at random.
    if (static_cast<int>(list.size()) < OFFER_SIZE) {
      const std::vector<Perk*> more = RandomizePerks(OFFER_SIZE - static_cast<int>(list.size()), false);
      list.insert(list.end(), more.begin(), more.end());
    }
  } else {
    list = RandomizePerks(OFFER_SIZE, isReroll);
  }

  // The top-up: held weapons' skill perks of a rarity drawn with the authored odds.
  const PerksConfig* config = PerksConfig::Instance();
  // The number of passes is limited because a drawn rarity may have nothing to add; the offer can
  // then stay short. The config test also guards the read in the loop.
  for (int pass = 0; pass < 4 && static_cast<int>(list.size()) < OFFER_SIZE && config; ++pass) {
    const Rarity rarity = DrawRarity(config->RarityChances());
    for (WeaponSkillPerk* perk : WeaponSkillPerks())
      if (perk && perk->GetRarity() == rarity && CanShowSubPerk(perk) && !Contains(list, perk)) list.push_back(perk);
  }
  Brightforge::Helpers::Helpers::Shuffle(list);
  return list;
}

std::string PerksService::GetPerkType(const WeaponSkillPerk& perk) {
  const std::string name = perk.ToString();
  const std::size_t first = name.find('_');
  if (first == std::string::npos) {
    engine::Log::Error("Perk \"", name, "\": a weapon-skill perk's name needs a type after its first \"_\"");
    return {};
  }
  const std::size_t second = name.find('_', first + 1);
  // The type is the part between the first and second "_", or up to the end when there is no
  // second: both "Gun_Damage_2" and "Gun_Damage" give "Damage".
  return name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

WeaponSkillPerk* PerksService::ConvertToCompatiblePerk(const WeaponSkillPerk* perk,
                                                       const TypeSelector<WeaponBehaviour>& weapon) {
  if (!perk) return nullptr;
  const engine::ClassInfo* target = weapon.SelectedType();
  if (!target) return nullptr;
  const std::string type = GetPerkType(*perk);
  // The first perk in catalogue order that matches the target's weapon class, the original's
  // rarity and its type by name. Renaming a perk asset can therefore break this match.
  for (WeaponSkillPerk* candidate : WeaponSkillPerks())
    if (candidate && WeaponClass(candidate) == target && candidate->GetRarity() == perk->GetRarity() &&
        GetPerkType(*candidate) == type)
      return candidate;
  return nullptr;
}

WeaponPerk* PerksService::SkillPerkToWeaponPerk(const WeaponSkillPerk* perk) {
  const engine::ClassInfo* weapon = WeaponClass(perk);
  // A perk whose weapon type does not resolve ends here; otherwise it would match weapon perks
  // that are just as unresolved.
  if (!weapon) return nullptr;
  for (WeaponPerk* candidate : WeaponPerks())
    if (candidate && WeaponClass(candidate) == weapon) return candidate;
  return nullptr;
}

bool PerksService::CanShowSubPerk(const WeaponSkillPerk* perk) {
  const PlayerWeapons* weapons = SceneWeapons();
  const engine::ClassInfo* weapon = WeaponClass(perk);
  // With no PlayerWeapons in the world, no skill perk counts as showable.
  return weapons && weapon && weapons->HasWeapon(weapon);
}

std::string PerksService::GetInterpolatedDescription(const WeaponSkillPerk& perk) {
  const std::string& description = perk.Description();
  std::vector<std::string> values;
  for (const WeaponSkill* skill : perk.skills()) {
    // An empty skill takes no number, so the places count only the values of skills that are
    // present, running on from one skill to the next.
    if (!skill) continue;
    for (const WeaponSkill::Value& v : skill->Values()) {
      // The size before adding is the index this value will get. A "%" right after its place marks
      // a fraction to be shown as a percentage: 0.15 reads "15%" in "{0}%", but stays 0.15 in
      // "{0}". Integers and texts are not scaled.
      std::string place = "{";
      place += std::to_string(values.size());
      place += "}%";
      if (v.isFloat && description.find(place) != std::string::npos)
        values.push_back(FormatNumber(static_cast<double>(static_cast<float>(v.number) * 100.0f), true));
      else
        values.push_back(ValueText(v));
    }
  }
  return FormatComposite(description, values, perk.ToString());
}

std::string PerksService::CardDescription(const Perk& perk) {
  // Only skill perks have places to fill; other descriptions are shown as written, braces
  // included.
  if (const auto* skill = dynamic_cast<const WeaponSkillPerk*>(&perk)) return GetInterpolatedDescription(*skill);
  return perk.Description();
}

std::vector<std::string> PerksService::PerksShown() {
  std::vector<std::string> titles;
  const std::string stored = engine::PlayerPrefs::GetString(PERKS_SHOWN_KEY);
  std::size_t start = 0;
  // Empty pieces are skipped, so "A,,B" gives A and B, and an empty string gives nothing. At the
  // last piece std::min turns npos into the end of the string, and start then passes the size and
  // ends the loop.
  while (start <= stored.size()) {
    const std::size_t comma = std::min(stored.find(',', start), stored.size());
    if (comma > start) titles.push_back(stored.substr(start, comma - start));
    start = comma + 1;
  }
  if (const PerksConfig* config = PerksConfig::Instance())
    for (const auto& ref : config->perksWithoutNewTag)
      if (const Perk* perk = ref.Get(); perk && std::find(titles.begin(), titles.end(), perk->Title()) == titles.end())
        titles.push_back(perk->Title());
  return titles;
}

bool PerksService::IsPerkFirstTime(const Perk& perk) {
  const std::vector<std::string> titles = PerksShown();
  // Perks are told apart by title, so two with the same title count as one.
  return std::find(titles.begin(), titles.end(), perk.Title()) == titles.end();
}

void PerksService::SavePerkShown(const Perk& perk) {
  // The list read back includes the titles from perksWithoutNewTag, so saving one perk stores
  // those as well.
  std::vector<std::string> titles = PerksShown();
  if (std::find(titles.begin(), titles.end(), perk.Title()) == titles.end()) titles.push_back(perk.Title());
  std::string joined;
  for (const std::string& title : titles) {
    if (!joined.empty()) joined += ',';
    joined += title;
  }
  // Flushed with the next save of the progress.
  engine::PlayerPrefs::SetString(PERKS_SHOWN_KEY, joined);
}

}  // namespace game
