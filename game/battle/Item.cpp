#include "game/battle/Item.h"

#include "engine/core/Time.h"
#include "game/battlefield/BufferManager.h"

namespace game {

void Item::ConfigImage(const engine::Sprite* sprite)
{
    if (engine::SpriteRenderer* picture = image()) {
        picture->SetSprite(sprite);
    }
}

void Item::StartCountDown()
{
    _isFaded = false;
    blinks = 0;
    startUs = engine::Time::timeUs();
    counting = true;
    sceneObject().SetActive(true);
}

void Item::Update()
{
    if (!counting) {
        return;
    }
    // A long frame may hold several blinks; each still happens, and the end comes on time.
    const int64_t elapsed = engine::Time::timeUs() - startUs;
    while (elapsed >= BlinkTimeUs(blinks)) {
        Blink();
        if (++blinks == kSlowBlinks + kFastBlinks) {
            Used();
            return;
        }
    }
}

void Item::Used()
{
    isUnused = false;
    counting = false;
    _isFaded = false;
    if (engine::SpriteRenderer* picture = image()) {
        picture->color = engine::Color::white();
    }
    // The pool files objects by name and the battle renamed this one after its code.
    sceneObject().SetName(poolName);
    if (BufferManager* pool = BufferManager::share()) {
        pool->ReturnToBuffer(&sceneObject());
    } else {
        sceneObject().SetActive(false);
    }
}

void Item::Blink()
{
    if (engine::SpriteRenderer* picture = image()) {
        picture->color = _isFaded ? engine::Color::white() : kFaded;
    }
    _isFaded = !_isFaded;
}

} // namespace game
