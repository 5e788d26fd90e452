/*
 * Applies bullet hits to one battlefield cell and keeps its picture in step with what is left.
 * OnBulletHit sends hard elements to HitHard, which spends life, and the rest to HitBrick, which
 * clears presence bits in data. Both express destruction the same way: the presence bits go to
 * zero and the picture is removed, while the ground code stays.
 */
#include "game/battlefield/Element.h"

#include <array>
#include <string>

#include "game/battlefield/SoundManager.h"
#include "game/core/MapCore.h"

namespace game {

using GameDefine::Direction;

namespace {

constexpr int kHeavyPower = 10;

// Indexed by ground code minus ELEMENT_ICE, so the order must follow the hard codes.
constexpr std::array<const char*, 4> kWornNames{"ice-1", "rock-1", "metal-1", "gold-1"};

} // namespace

const std::string& Element::BrickPictureName(int presence)
{
    // Built once on first use, so the references handed out stay valid.
    static const std::array<std::string, 16> names = [] {
        std::array<std::string, 16> made;
        for (int m = 0; m < 16; ++m) {
            made[static_cast<std::size_t>(m)] = "brick-" + std::to_string(m);
        }
        return made;
    }();
    return names[static_cast<std::size_t>((presence >> 8) & 15)];
}

void Element::Awake()
{
    if (!image) {
        image = GetComponent<engine::SpriteRenderer>();
    }
}

// Picture -------------------------------------------------------------------------------------------

void Element::ConfigImage(const engine::Sprite* sprite)
{
    if (image) {
        image->SetSprite(sprite);
    }
}

void Element::ConfigAlpha(float a)
{
    if (image) {
        image->color = engine::Color{1, 1, 1, a};
    }
}

const engine::Sprite* Element::Picture(const char* name) const { return atlas ? atlas->GetSprite(name) : nullptr; }

// Queries -------------------------------------------------------------------------------------------

int Element::groundCode() const { return data & MapCore::ELEMENT_MASK; }
int Element::presenceBits() const { return data & MapCore::ELEMENT_PARAMETER; }
bool Element::isHard() const { return MapCore::IsHardElement(groundCode()); }

// Hits ----------------------------------------------------------------------------------------------

int Element::CheckHitLevel(Direction direction, int bulletPower)
{
    if (isHard() || bulletPower >= kHeavyPower) {
        hitLevel = 2;
    } else if (direction != Direction::NONE) {
        // A light bullet is judged by what still stands: going UP it meets 0x300 first, so a brick
        // reduced to 0xC00 reports 1.
        hitLevel = (data & NearHalf(direction)) != 0 ? 2 : 1;
    }
    return hitLevel;
}

void Element::OnBulletHit(Direction direction, int bulletPower)
{
    if (isHard()) {
        HitHard(bulletPower);
    } else {
        HitBrick(direction, bulletPower);
    }
}

void Element::HitBrick(Direction direction, int bulletPower)
{
    if (bulletPower >= kHeavyPower) {
        data &= ~MapCore::ELEMENT_PARAMETER;
    } else if (direction != Direction::NONE) {
        const int near = NearHalf(direction);
        // The far half goes only once the near half is gone entirely. An UP bullet turns 0xF00
        // into 0xC00, picture brick-12; a second one clears 0xC00 and leaves nothing.
        data &= ~((data & near) != 0 ? near : FarHalf(direction));
    }
    const int quarters = (data >> 8) & 15;
    // Only intact bricks show their look; every damaged brick shares one set of pictures.
    ConfigImage(quarters != 0 ? Picture(BrickPictureName(data).c_str()) : nullptr);
}

void Element::HitHard(int bulletPower)
{
    if (bulletPower <= 0) {
        // Power-0 bullets never wear or destroy a hard element, even one a repair left below zero.
        PlayHitSound();
        return;
    }
    const int row = groundCode() - MapCore::ELEMENT_ICE;
    const int half = MapCore::elementLifeHalf[static_cast<std::size_t>(row)];
    const int old = life;
    life = old - bulletPower;
    // Life of exactly 0 survives; the element falls only below zero.
    if (life < 0) {
        data &= ~MapCore::ELEMENT_PARAMETER;
        ConfigImage(nullptr);
        return;
    }
    // True only for the hit that crosses the half mark; other hits it survives just sound. With a
    // half of 5, going from 6 to 4 swaps the picture, 4 to 3 does not.
    if (old >= half && life < half) {
        ConfigImage(Picture(kWornNames[static_cast<std::size_t>(row)]));
        return;
    }
    PlayHitSound();
}

void Element::PlayHitSound()
{
    if (SoundManager* sounds = SoundManager::share()) {
        sounds->PlaySound(SoundManager::kHardElementHit);
    }
}

void Element::ClearGroundElement()
{
    data = 0;
    ConfigImage(nullptr);
    sceneObject().SetName("none");
}

} // namespace game
