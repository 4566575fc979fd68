// summoner.cpp -- the summoner's states, aura loop and two-pass draw.
#include "world/entity/summoner.h"

#include <cmath>

#include "platform/d3dx8/d3dx8.h"
#include "world/draw/sprite_quads.h"
#include "world/entity/monster_states.h"

namespace {

// The states that play once on the attack sheet; Animate ends them and Render picks their quad
// through AttackSheetQuad.
bool IsAttack(int32_t s) {
  return s == STATE_SHOOTING || s == STATE_STRIKING || s == STATE_SUMMONING;
}

// Takes the id along with the entry, because RestoreTextures finds the body's texture again by
// texture_id.
void UseSlot(Entity* e, const TextureSlot& slot) {
  e->texture = slot.texture;
  e->texture_id = slot.id;
}

// A null registry gives a null entry, which the drawing code tests for before use.
TextureEntry* Find(TextureRegistry* registry, TextureId id) {
  return registry ? registry->FindTexture(id) : nullptr;
}

}  // namespace

// With aura_last_frame at 0 the aura stays on frame 0, since each step to 1 wraps straight back.
Summoner::Summoner()
    : stand_textures{}, attack_textures{}, aura_texture{}, aura_last_frame(0), aura_frame(0),
      aura_period(0), aura_time(0), loop_last_frame(15), attack_last_frame(0), loop_period(0.025f),
      attack_period(0.2f), aura_tint(0xFFFFFFFFu) {}

bool Summoner::SetDirection(uint16_t dir) {
  direction = dir;
  // Each sheet holds four directions: 3 still picks sheet 0, 4 picks sheet 1.
  const int half = dir <= 3 ? 0 : 1;
  switch (state) {
    case STATE_IDLE:
    case STATE_WALKING: texture = stand_textures[half].texture; break;
    case STATE_SHOOTING:
    case STATE_STRIKING: texture = attack_textures[half].texture; break;
    default: break;
  }
  return true;
}

bool Summoner::SetState(int32_t new_state) {
  const int half = direction <= 3 ? 0 : 1;
  switch (new_state) {
    case STATE_IDLE:
    case STATE_WALKING:
      last_frame = loop_last_frame;
      frame_period = loop_period;
      // Tests the state being left, so it must run before state is overwritten below. Going
      // between Idle and Walking keeps the frame, and the loop runs on without a jump.
      if (state == STATE_STRIKING || state == STATE_SHOOTING) frame = 0;
      shot_done = bomb_done = strike_done = summon_done = 0;
      UseSlot(this, stand_textures[half]);
      state = new_state;
      return true;
    case STATE_SHOOTING:
    case STATE_STRIKING:
    case STATE_SUMMONING:
      StartAttack(this, new_state, attack_last_frame, attack_period);
      UseSlot(this, attack_textures[half]);
      return true;
    case STATE_APPEARING: StartAppearing(this); return true;
    // Any other state is only stored; texture, frame and timing stay as they were.
    default: state = new_state; return true;
  }
}

bool Summoner::Animate() {
  // One clock reading serves the whole tick, so the aura and the body are timed against the same
  // moment.
  const float now = ClockNow();
  TickMonsterCall(this, now);
  // The aura has its own clock and keeps turning at its own pace whatever the body's state. It
  // moves at most one frame per call; a late tick is not caught up.
  if (now - aura_time > aura_period) {
    aura_frame += 1;
    if (aura_frame > aura_last_frame) aura_frame = 0;
    aura_time = now;
  }
  TickStatusEffect(now);
  if (now - last_frame_time > frame_period) {
    frame += 1;
    if (frame > last_frame) frame = 0;
    last_frame_time = now;
    // The attack ends as its last frame is reached, not after that frame's period. With last_frame
    // 5, the step from 4 to 5 calls SetState at once, and for Shooting and Striking that puts
    // frame back to 0.
    if (IsAttack(state) && frame == last_frame) SetState(STATE_IDLE);
  }
  return true;
}

void Summoner::DrawAura(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) {
  SetTintMaterial(device, aura_tint);
  D3DXMATRIX scaling, translation, world;
  D3DXMatrixScaling(&scaling, 1.4f, 1.4f, 1.0f);
  // Floored to whole units, then shifted 10 units down the map, where y falls as rows grow.
  D3DXMatrixTranslation(&translation, std::floor(pos.x - view_shift.x + centre_offset.x),
                        std::floor(pos.y - view_shift.y + centre_offset.y) - 10.0f, depth);
  // Scaling comes first, so only the quad grows; the other order would also multiply the position
  // by 1.4, moving x 100 to 140.
  D3DXMatrixMultiply(&world, &scaling, &translation);
  device->SetTransform(D3DTS_WORLD, &world);
  device->SetTexture(0, aura_texture.texture ? aura_texture.texture->texture : nullptr);
  first_vertex = aura_frame * 6;
  // Blending stays enabled after this pass, and the body pass relies on it: Render sets only the
  // blend factors again.
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  device->SetStreamSource(0, buffer, sizeof(SpriteVertex));
  device->SetVertexShader(kSpriteFvf);
  // A missing aura texture draws nothing; the body is drawn as usual.
  if (aura_texture.texture && aura_texture.texture->texture) {
    device->DrawPrimitive(D3DPT_TRIANGLELIST, UINT(first_vertex), 2);
  }
}

bool Summoner::Render(IDirect3DDevice8* device, IDirect3DVertexBuffer8* buffer) {
  if (!device) return false;
  device->SetRenderState(D3DRS_LIGHTING, TRUE);
  // Drawn before the body so that it lies underneath, and before the body's texture check, so the
  // aura shows even when Render returns false.
  DrawAura(device, buffer);
  // Appearing uses the first attack sheet whatever the direction or the current texture.
  TextureEntry* body = state == STATE_APPEARING ? attack_textures[0].texture : texture;
  if (!body || !body->texture) return false;
  device->SetTexture(0, body->texture);
  SetTintMaterial(device, tint);
  // Both factors are set again because DrawAura leaves them at one and one, which would make every
  // body additive.
  device->SetRenderState(D3DRS_SRCBLEND, additive ? D3DBLEND_ONE : D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, additive ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  SetWorldTransform(device);
  if (state == STATE_APPEARING) {
    // Vertex 78 starts quad 13 of the sheet, as 13 * 6 = 78. It replaces the aura's value, since
    // both passes share first_vertex.
    first_vertex = 78;
  } else if (state == STATE_IDLE || state == STATE_WALKING || IsAttack(state)) {
    first_vertex = AttackSheetQuad(this) * 6;
  }
  device->SetStreamSource(0, buffer, sizeof(SpriteVertex));
  device->SetVertexShader(kSpriteFvf);
  device->DrawPrimitive(D3DPT_TRIANGLELIST, UINT(first_vertex), 2);
  return true;
}

// Clears the entries but keeps the ids, from which RestoreTextures finds them again. It releases
// nothing itself.
bool Summoner::DropTextures() {
  texture = nullptr;
  for (TextureSlot& s : stand_textures) s.texture = nullptr;
  for (TextureSlot& s : attack_textures) s.texture = nullptr;
  aura_texture.texture = nullptr;
  // Clears the buffer inside the reference, so everything that shares this reference loses it too;
  // RestoreTextures does not refill it.
  if (quad_buffer) quad_buffer->buffer = nullptr;
  return true;
}

bool Summoner::RestoreTextures() {
  texture = Find(registry, texture_id);
  for (TextureSlot& s : stand_textures) s.texture = Find(registry, s.id);
  for (TextureSlot& s : attack_textures) s.texture = Find(registry, s.id);
  aura_texture.texture = Find(registry, aura_texture.id);
  return true;
}
