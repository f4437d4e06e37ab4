/*
 * Names the sounds and the audio switches that SoundManager works with. The AudioType names are
 * also listed for lookup by text, and AudioTypeName uses that list to turn a value back into its
 * name. AudioState values are single bits that are combined with | and tested with HasFlags.
 */
#pragma once

#include <string>

#include "engine/data/FieldReader.hpp"

namespace game {

// Every sound and music track the sound manager plays.
enum class AudioType {
  // Stands for no track: PlayMusic returns at once for it.
  None = 0,
  voPlayerVoice = 1,
  bgmMenu = 2,
  bgmGameplay = 3,
  sfxPlayerShooting = 4,
  sfxPlayerLevelUp = 5,
  sfxPlayerCoinCollect = 6,
  sfxPlayerXPCollect = 7,
  sfxPlayerDeath = 8,
  sfxPlayerRevive = 9,
  sfxSnakeSegmentDeath = 10,
  sfxSnakeDeath = 11,
  sfxSnakeReturning = 12,
  sfxSnakeSpawn = 13,
  sfxShotHit = 14,
  sfxShotHitObstacle = 15,
  sfxShotCriticalHit = 16,
  sfxRicochetHit = 17,
  sfxPiercingHit = 18,
  sfxArmoredHit = 19,
  sfxShieldedHit = 20,
  sfxSegmentHeal = 21,
  sfxInvulnerableHit = 22,
  sfxSegmentTurnedInvulnerable = 23,
  sfxSegmentFurious = 24,
  sfxSnakeMovement = 25,
  sfxAmbient = 26,
  sfxStageStart = 27,
  sfxStageComplete = 28,
  sfxLevelComplete = 29,
  sfxReviveOffer = 30,
  sfxLevelFailed = 31,
  sfxButtonClick = 32,
  sfxGlobalUpgradePurchased = 33,
  sfxCoinAcquisition = 34,
  sfxGemAcquisition = 35,
  sfxButtonLockedClick = 36,
  sfxItemAcquisition = 37,
  sfxItemConsumed = 38,
  sfxItemEquipped = 39,
  sfxErrorPopup = 40,
  sfxSuccessPopup = 41,
};
// Values run from 0 to 41 without gaps, which gives 42. A new member has to be added to the enum,
// this count and the name list below.
inline constexpr int kAudioTypeCount = 42;

// A member left out of this list has no name, and AudioTypeName returns "" for it.
COILFIRE_ENUM_NAMES(AudioType, None, voPlayerVoice, bgmMenu, bgmGameplay, sfxPlayerShooting, sfxPlayerLevelUp,
                    sfxPlayerCoinCollect, sfxPlayerXPCollect, sfxPlayerDeath, sfxPlayerRevive, sfxSnakeSegmentDeath,
                    sfxSnakeDeath, sfxSnakeReturning, sfxSnakeSpawn, sfxShotHit, sfxShotHitObstacle, sfxShotCriticalHit,
                    sfxRicochetHit, sfxPiercingHit, sfxArmoredHit, sfxShieldedHit, sfxSegmentHeal, sfxInvulnerableHit,
                    sfxSegmentTurnedInvulnerable, sfxSegmentFurious, sfxSnakeMovement, sfxAmbient, sfxStageStart,
                    sfxStageComplete, sfxLevelComplete, sfxReviveOffer, sfxLevelFailed, sfxButtonClick,
                    sfxGlobalUpgradePurchased, sfxCoinAcquisition, sfxGemAcquisition, sfxButtonLockedClick,
                    sfxItemAcquisition, sfxItemConsumed, sfxItemEquipped, sfxErrorPopup, sfxSuccessPopup)

// The member's name ("" outside the enumeration).
std::string AudioTypeName(AudioType type);

// Flags of the sound manager.
enum class AudioState : int { Disable = 1, Music = 2, SFX = 4 };
constexpr AudioState operator|(AudioState a, AudioState b) {
  return static_cast<AudioState>(static_cast<int>(a) | static_cast<int>(b));
}
// Flips the given bits: Music and SFX together are 6, and 6 ^ 2 leaves 4, SFX alone.
constexpr AudioState operator^(AudioState a, AudioState b) {
  return static_cast<AudioState>(static_cast<int>(a) ^ static_cast<int>(b));
}
// True only if all the asked bits are set: state 6 has SFX (4), but state 2 doesn't have Music |
// SFX (6).
constexpr bool HasFlags(AudioState state, AudioState flags) {
  return (static_cast<int>(state) & static_cast<int>(flags)) == static_cast<int>(flags);
}

}  // namespace game
