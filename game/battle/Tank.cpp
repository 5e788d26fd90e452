/*
 * Carries out on the scene objects what the rules in TankControl decide, and reports item touches
 * to the battle through its owner. The shield, smoke and flash parts may be absent, so they are
 * tested before use. The sound setting is read in Start and afterwards follows SoundSwitched, so a
 * shot needs no lookup.
 */
#include "game/battle/Tank.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/BattleControl.h"
#include "game/battle/Item.h"
#include "game/battle/TankControl.h"
#include "game/battlefield/SmokeEffect.h"
#include "game/progress/GameControl.h"

namespace game {

bool Tank::isShield() const { return shieldEffect && shieldEffect->activeSelf(); }

void Tank::ConfigImage(const engine::Sprite* sprite)
{
    if (engine::SpriteRenderer* picture = image()) {
        picture->SetSprite(sprite);
    }
}

void Tank::SetMapPosition(engine::Vector3 position) { transform().SetLocalPosition(position); }

void Tank::SetAngle(float value) { transform().SetLocalRotation(value); }

void Tank::PlayFireSound()
{
    if (isSoundOn && sound) {
        sound->Play();
    }
}

void Tank::SoundSwitched(bool on)
{
    isSoundOn = on;
    if (!on && sound && sound->isPlaying()) {
        sound->Stop();
    }
}

void Tank::Shield(bool state)
{
    if (shieldEffect) {
        shieldEffect->SetActive(state);
    }
}

void Tank::Smoke(bool state)
{
    isSmoking = state;
    for (SmokeEffect* smoke : smokeEffect) {
        if (!smoke) {
            continue;
        }
        if (state) {
            smoke->Play();
        } else {
            smoke->Stop();
        }
    }
}

void Tank::HitFlash()
{
    if (!hitFlash || !GameControl::share().isScreenShake()) {
        return;
    }
    // A second hit during the flash restarts the full time. Update relies on this being set only
    // when hitFlash exists, and so uses the pointer unchecked.
    hitFlashLeft = kHitFlashSeconds;
    hitFlash->SetActive(true);
}

void Tank::Update()
{
    if (hitFlashLeft <= 0) {
        return;
    }
    hitFlashLeft -= engine::Time::deltaTime();
    if (hitFlashLeft <= 0) {
        hitFlashLeft = 0;
        hitFlash->SetActive(false);
    }
}

void Tank::Start()
{
    const GameControl& control = GameControl::share();
    isSoundOn = control.IsSoundOn();
    if (control.isEasyShoot()) {
        if (auto* circle = GetComponent<engine::CircleCollider2D>()) {
            circle->radius = kEasyShootRadius;
        }
    }
}

void Tank::OnTriggerEnter(engine::Collider2D& other)
{
    if (!owner || owner->tankSide != GameDefine::TankSide::PLAYER || !owner->battle) {
        return; // enemies never pick up items
    }
    // A collider without an Item is ignored. Used clears isUnused, so an item already taken or
    // expired is not captured again.
    Item* item = other.sceneObject().GetComponent<Item>();
    if (item && item->isUnused) {
        owner->battle->ItemCapture(this, item);
    }
}

} // namespace game
