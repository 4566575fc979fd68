// sprite_set.h -- the play screen's sprite textures as the generator makes
// them: each picture with its path under data/default/textures/ and the way
// it is stored.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "artlib/pixels.h"

namespace sprites {

// How a picture becomes a file.
enum class Store {
  // 24-bit BMP for alpha-blended sprites under the black colour key: the
  // background becomes exactly black, every visible pixel stays above it.
  KeyedBmp,
  // 24-bit BMP drawn with additive blending: composited on black, where black
  // adds nothing.
  AdditiveBmp,
  // 32-bit TGA with its own alpha channel.
  AlphaTga,
};

struct SpriteFile {
  std::string path;  // relative to data/default/textures/, e.g. "weapon/bomb0.bmp"
  art::Pixels pixels;
  Store store;
};

class SpriteSet {
 public:
  void Add(const std::string& path, art::Pixels pixels, Store store);
  const std::vector<SpriteFile>& files() const { return files_; }

 private:
  std::vector<SpriteFile> files_;
};

// Every family of the play screen's sprites, in a fixed order.
void AddHeroSprites(SpriteSet& set);
void AddGolemSprites(SpriteSet& set);
void AddPriestSprites(SpriteSet& set);
void AddSummonerSprites(SpriteSet& set);
void AddScarabSprites(SpriteSet& set);
void AddBomberSprites(SpriteSet& set);
void AddSmallMonsterSprites(SpriteSet& set);
void AddTurretSprites(SpriteSet& set);
void AddWeaponSprites(SpriteSet& set);
void AddExplosionSprites(SpriteSet& set);
void AddParticleSprites(SpriteSet& set);
void AddGlowSprites(SpriteSet& set);
void AddTreasureSprites(SpriteSet& set);
void AddBonusSprites(SpriteSet& set);
void AddObjectSprites(SpriteSet& set);

// The whole set, drawn from scratch. Same result on every call.
SpriteSet BuildSpriteSet();

// The stored file's bytes (the colour-key rule applied for keyed pictures).
std::vector<uint8_t> EncodeSprite(const SpriteFile& file);
// The picture as the game will see it after the store rule (for looking at).
art::Pixels StoredPixels(const SpriteFile& file);

// Lowest channel maximum of a visible pixel in a keyed picture.
constexpr int kKeyMinLevel = 10;

}  // namespace sprites
