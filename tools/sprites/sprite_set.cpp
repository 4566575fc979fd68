/*
 * Collects the drawn pictures and turns each into file bytes. BuildSpriteSet calls the family
 * functions one by one, and files are kept in the order they were added. EncodeSprite runs a
 * picture through StoredPixels before picking the format.
 */
#include "sprites/sprite_set.h"

#include "artlib/image_write.h"

namespace sprites {

void SpriteSet::Add(const std::string& path, art::Pixels pixels, Store store) {
  files_.push_back({path, std::move(pixels), store});
}

SpriteSet BuildSpriteSet() {
  SpriteSet set;
  AddHeroSprites(set);
  AddGolemSprites(set);
  AddPriestSprites(set);
  AddSummonerSprites(set);
  AddScarabSprites(set);
  AddBomberSprites(set);
  AddSmallMonsterSprites(set);
  AddTurretSprites(set);
  AddWeaponSprites(set);
  AddExplosionSprites(set);
  AddParticleSprites(set);
  AddGlowSprites(set);
  AddTreasureSprites(set);
  AddBonusSprites(set);
  AddObjectSprites(set);
  return set;
}

art::Pixels StoredPixels(const SpriteFile& file) {
  // Works on a copy, so the set keeps its pixels as drawn.
  art::Pixels px = file.pixels;
  switch (file.store) {
    case Store::KeyedBmp: art::KeyOnBlack(px, kKeyMinLevel); break;
    case Store::AdditiveBmp: art::FlattenOnBlack(px); break;
    case Store::AlphaTga:
      // Fully transparent pixels store as 0; the rest are never black, so the
      // colour key cannot take them.
      for (uint32_t& p : px.argb) p = art::Alpha(p) == 0 ? 0 : art::LiftColor(p, kKeyMinLevel);
      break;
  }
  return px;
}

std::vector<uint8_t> EncodeSprite(const SpriteFile& file) {
  art::Pixels px = StoredPixels(file);
  // The 24-bit BMP has no room for alpha, so StoredPixels must have dealt with it by now.
  if (file.store == Store::AlphaTga) return art::EncodeTga32(px);
  return art::EncodeBmp(px, 24);
}

}  // namespace sprites
