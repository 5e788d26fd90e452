#include "game/battle/Item.h"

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
    sceneObject().SetActive(true);
    // The engine refuses a sequence on an inactive object: a pool that left it inactive (an inactive
    // parent) gets the item back at once rather than an item that never goes away.
    if (!sceneObject().activeInHierarchy()) {
        Used();
        return;
    }
    StartSequence(CountDown());
}

void Item::Used()
{
    isUnused = false;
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
        picture->color = isFaded ? engine::Color::white() : kFaded;
    }
    isFaded = !isFaded;
}

engine::Sequence Item::CountDown()
{
    isFaded = false;
    counter = kSteadySteps;
    co_await engine::WaitForSeconds{kSteadyWait};
    while (--counter >= 0) {
        co_await engine::WaitForSeconds{kSteadyWait};
    }
    counter = kSlowBlinkSteps;
    co_await engine::WaitForSeconds{kSlowBlinkWait};
    for (;;) {
        --counter;
        Blink();
        if (counter < 0) {
            break;
        }
        co_await engine::WaitForSeconds{kSlowBlinkWait};
    }
    counter = kFastBlinkSteps;
    co_await engine::WaitForSeconds{kFastBlinkWait};
    for (;;) {
        --counter;
        Blink();
        if (counter < 0) {
            break;
        }
        co_await engine::WaitForSeconds{kFastBlinkWait};
    }
    Used();
}

} // namespace game
