// The creation sequence and the three hero kinds: where they stand, which
// cells they take, what they are made of, and what a wrong kind gives.
#include <gtest/gtest.h>

#include "app/game_app.h"
#include "support/level_fixture.h"
#include "world/entity/hero_unit.h"
#include "support/world_fixture.h"

namespace {

// A GameApp with an 8 x 8 map of free cells and the hero's sheets in its
// registry (entries without textures: only the lookups count here).
class HeroFactoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenTestMap(app.level_map, 8, 8);
    AddTextureEntryRange(app.texture_registry, 500, 515);
  }
  void TearDown() override {
    DeleteEntities(app);
    app.hero = nullptr;  // the level clearing of the app's end reads it
  }
  bool Free(int column, int row) { return app.level_map.IsFree(column, row); }
  TextureEntry* Tex(TextureId id) { return app.texture_registry.FindTexture(id); }

  GameApp app;
};

TEST_F(HeroFactoryTest, TheHeroStandsOnItsCellAndTakesIt) {
  HeroUnit* h = app.CreateHero(7, 3.0f, 5.0f);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(app.hero, h);
  // Its shadow follows it and comes first in the list.
  ASSERT_EQ(app.entity_list.size(), 2u);
  EXPECT_EQ(app.entity_list[1], h);
  ASSERT_NE(h->shadow, nullptr);
  EXPECT_EQ(app.entity_list[0], h->shadow);
  EXPECT_EQ(h->shadow->kind, 15);
  EXPECT_EQ(h->shadow->leader, h);
  EXPECT_EQ(h->shadow->darken, 1);
  EXPECT_FLOAT_EQ(h->pos.x, 96);
  EXPECT_FLOAT_EQ(h->pos.y, -160);
  EXPECT_FLOAT_EQ(h->pos.z, 64);
  EXPECT_FLOAT_EQ(h->target_pos.z, 64);
  EXPECT_EQ(h->cell.column, 3);
  EXPECT_EQ(h->cell.row, 5);
  EXPECT_EQ(h->target_cell.column, 3);
  EXPECT_EQ(h->prev_cell.row, 5);  // a first arrival releases only this cell
  EXPECT_FALSE(Free(3, 5));
  EXPECT_TRUE(Free(4, 5));
  EXPECT_TRUE(Free(3, 6));

  EXPECT_STREQ(h->name, "Dravonik");
  EXPECT_EQ(h->kind, 7);
  EXPECT_EQ(h->side, SIDE_HERO);
  EXPECT_EQ(h->state, STATE_IDLE);
  EXPECT_EQ(h->texture, Tex(508));
  EXPECT_EQ(h->walk_textures[5].texture, Tex(505));
  EXPECT_EQ(h->shoot_textures[5].id, 512);
  EXPECT_EQ(h->bomb_texture.texture, Tex(514));
  EXPECT_EQ(h->death_texture.texture, Tex(515));
  EXPECT_EQ(h->registry, &app.texture_registry);
  EXPECT_EQ(h->quad_buffer, &app.sprite_quads[3]);
  EXPECT_EQ(h->death_quads, &app.sprite_quads[4]);
  EXPECT_EQ(h->screen_centred, 1);
  EXPECT_EQ(h->custom_render, 1);
  EXPECT_EQ(h->tracks_cells, 1);
  EXPECT_EQ(h->damage_class, DAMAGE_ANY);
  EXPECT_EQ(h->lives, 3);
  EXPECT_EQ(h->max_lives, 5);
  EXPECT_FLOAT_EQ(h->hp, 100);
  EXPECT_FLOAT_EQ(h->base_speed, 1.5f);
  EXPECT_FLOAT_EQ(h->attack_range, 9);
  EXPECT_EQ(h->missile_kind, 9);
  EXPECT_EQ(h->freezable, 1);
  EXPECT_EQ(h->poisonable, 1);
  EXPECT_EQ(h->midas_able, 0);
  EXPECT_FLOAT_EQ(h->effect_duration, 4.0f);
  EXPECT_FLOAT_EQ(h->launch_offsets[6].y, 24);
  // Standing, shooting, bombing and dying frames of the hero.
  EXPECT_EQ(h->last_frame, 7u);
  EXPECT_FLOAT_EQ(h->frame_period, 0.19f);
  EXPECT_EQ(h->bomb_last_frame, 15u);
  EXPECT_FLOAT_EQ(h->bomb_period, 0.05f);
  EXPECT_FLOAT_EQ(h->shoot_period, 0.08f);
  EXPECT_FLOAT_EQ(h->death_period, 0.1f);
}

TEST_F(HeroFactoryTest, TheControlModeAtCreationChoosesTheBomb) {
  app.control_mode = CONTROL_KEYBOARD;
  HeroUnit* keys = app.CreateHero(7, 1, 1);
  app.control_mode = CONTROL_MOUSE;
  HeroUnit* mouse = app.CreateHero(7, 2, 2);
  EXPECT_EQ(keys->bomb_kind, 143);
  EXPECT_EQ(keys->owns_bombs, 142u);
  EXPECT_EQ(mouse->bomb_kind, 11);
  EXPECT_EQ(mouse->owns_bombs, 0u);
  // Two hero records: `hero` names the second, both stay in the list.
  EXPECT_EQ(app.hero, mouse);
  EXPECT_EQ(app.entity_list.size(), 4u);  // each after its shadow
}

TEST_F(HeroFactoryTest, TheGhostPassesCellsAndLeavesTheHeroAlone) {
  HeroUnit* h = app.CreateHero(7, 3, 5);
  HeroUnit* g = app.CreateHero(8, 3, 5);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(app.hero, h);
  EXPECT_FALSE(Free(3, 5));
  // The ghost has no shadow.
  ASSERT_EQ(app.entity_list.size(), 3u);
  EXPECT_EQ(app.entity_list[2], g);
  EXPECT_EQ(g->shadow, nullptr);

  // On a free cell it never writes the flag.
  HeroUnit* g2 = app.CreateHero(8, 6, 6);
  EXPECT_TRUE(Free(6, 6));
  EXPECT_EQ(g2->passes_cells, 1);

  EXPECT_STREQ(g->name, "Dravonik Ghost");
  EXPECT_EQ(g->side, SIDE_HERO);
  EXPECT_EQ(g->damage_class, DAMAGE_NONE);
  EXPECT_EQ(g->explosion_kind, 17);
  EXPECT_EQ(g->additive, 1);
  EXPECT_EQ(g->ai_kind, AI_FLEEING_WANDERER);
  EXPECT_EQ(g->screen_centred, 0);
  EXPECT_EQ(g->death_quads, nullptr);
  EXPECT_FLOAT_EQ(g->hp, 50);
  EXPECT_EQ(g->lives, 1);
  // It keeps the walking frames at creation: Idle only changes its state.
  EXPECT_EQ(g->state, STATE_IDLE);
  EXPECT_EQ(g->last_frame, 15u);
  EXPECT_FLOAT_EQ(g->frame_period, 0.025f);
  EXPECT_EQ(g->idle_last_frame, 15u);
  EXPECT_EQ(g->death_last_frame, 4u);
  EXPECT_EQ(g->texture, nullptr);
}

TEST_F(HeroFactoryTest, TheAntiDravonikFightsForTheMonsters) {
  HeroUnit* a = app.CreateAntiDravonik(2.5f, 4.75f, 94, 1);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(app.hero, nullptr);
  EXPECT_FALSE(Free(2, 4));
  EXPECT_FLOAT_EQ(a->pos.x, 80);
  EXPECT_FLOAT_EQ(a->pos.y, -152);
  EXPECT_STREQ(a->name, "AntiDravonik");
  EXPECT_EQ(a->side, SIDE_MONSTERS);
  EXPECT_EQ(a->respawns, 1);
  EXPECT_EQ(a->alpha, 150);
  EXPECT_EQ(a->tint, 0xFF120000u);
  EXPECT_EQ(a->saved_tint, 0xFF120000u);
  EXPECT_EQ(a->freezable + a->poisonable + a->midas_able + a->hazard_able, 0);
  EXPECT_EQ(a->ai_kind, AI_RANGED);
  EXPECT_EQ(a->base_ai_kind, AI_RANGED);
  EXPECT_FLOAT_EQ(a->sight_range, 11);
  EXPECT_FLOAT_EQ(a->attack_range, 7);
  EXPECT_EQ(a->debris_kind, 30);
  EXPECT_EQ(a->custom_render, 0);
  EXPECT_EQ(a->lives, 1);
  EXPECT_EQ(a->max_lives, 5);
  EXPECT_EQ(a->texture, Tex(508));
  EXPECT_EQ(a->death_quads, &app.sprite_quads[4]);
  EXPECT_EQ(app.CreateAntiDravonik(1, 1, 94, 0)->respawns, 0);
}

TEST_F(HeroFactoryTest, AKindAFunctionDoesNotMakeGivesNothing) {
  EXPECT_EQ(app.CreateHero(94, 1, 1), nullptr);
  EXPECT_EQ(app.CreateAntiDravonik(1, 1, 7, 1), nullptr);
  EXPECT_TRUE(app.entity_list.empty());
  EXPECT_TRUE(Free(1, 1));
  EXPECT_EQ(app.hero, nullptr);
}

TEST_F(HeroFactoryTest, TheLevelLoaderCreatesBothHeroKinds) {
  EXPECT_TRUE(app.PlaceLevelObject(FixtureObject(7, 3, 5)));
  EXPECT_TRUE(app.PlaceLevelObject(FixtureObject(94, 6, 2)));
  ASSERT_EQ(app.entity_list.size(), 4u);
  EXPECT_EQ(app.entity_list[1], app.hero);
  EXPECT_EQ(app.entity_list[3]->kind, 94);
  EXPECT_EQ(app.entity_list[3]->respawns, 1);
  // The AntiDravonik's red glow rides in its shadow slot.
  EXPECT_EQ(app.entity_list[2], app.entity_list[3]->shadow);
  EXPECT_EQ(app.entity_list[2]->kind, 153);
  EXPECT_EQ(app.entity_list[2]->tint, 0xFFFF0000u);  // the level's AntiDravonik comes back
}

TEST_F(HeroFactoryTest, TheSequenceTakesTheWholeFootprintOnTheMap) {
  Entity* wall = new Entity();
  app.PlaceNewEntity(wall, 132, "WALL", 6.0f, 7.0f, 0, &app.sprite_quads[12]);
  wall->footprint = {2, 1};
  EXPECT_EQ(app.AddNewEntity(wall), wall);
  EXPECT_FALSE(Free(6, 7));
  EXPECT_FALSE(Free(7, 7));
  EXPECT_TRUE(Free(6, 6));
  EXPECT_EQ(wall->quad_buffer, &app.sprite_quads[12]);
  EXPECT_EQ(wall->registry, &app.texture_registry);

  // A footprint reaching past the map takes only the cells inside it.
  Entity* edge = new Entity();
  app.PlaceNewEntity(edge, 132, "WALL", 7.0f, 0.0f, 0, nullptr);
  edge->footprint = {2, 1};
  app.AddNewEntity(edge);
  EXPECT_FALSE(Free(7, 0));
  EXPECT_EQ(app.entity_list.size(), 2u);
}

}  // namespace
