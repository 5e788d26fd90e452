// The star base: its size by difficulty, destruction, and the repair timeline of its ring.
#include "tests/game/battlefield/BattlefieldFixture.h"

#include "engine/core/Time.h"
#include "game/battlefield/BattleEvents.h"
#include "game/battlefield/EffectControl.h"
#include "game/core/MapCore.h"

using battlefield_test::Battlefield;
using game::Element;
using game::MapData;
using game::StarBase;

namespace {

constexpr int kRock = 0xF0C;
constexpr int kBrick = 0xF01;

/// Records what the base asks of the battle.
class BattleProbe : public game::BattleEvents {
public:
    void DestroyStarBase() override { ++destroyed; }
    game::EffectControl* GetExplosionEffect(int index) override
    {
        explosions.push_back(index);
        return nullptr;
    }
    int destroyed = 0;
    std::vector<int> explosions;
};

class Base : public Battlefield {
protected:
    void SetUp() override
    {
        Battlefield::SetUp();
        // Ring: bricks of look 2, a rock at (1, 1), metal at (4, 4); the base at (2, 2).
        MapData map(6);
        for (int y = 1; y <= 4; ++y) {
            for (int x = 1; x <= 4; ++x) {
                const bool inBase = x >= 2 && x <= 3 && y >= 2 && y <= 3;
                map.ground[static_cast<std::size_t>(y * 6 + x)] = inBase ? 0 : game::MapCore::ELEMENT_BRICK_2;
            }
        }
        map.ground[1 * 6 + 1] = game::MapCore::ELEMENT_ROCK;
        map.ground[4 * 6 + 4] = game::MapCore::ELEMENT_METAL;
        map.others = {{0, 0}, {4, 0}, {0, 4}, {2, 4}, {4, 4}, {2, 2}};
        display->AdjustBoard(6);
        EXPECT_TRUE(display->CreateGameMap(map));
        base = display->starBase;
        rock = display->GetElement(1, 1);
        brick = display->GetElement(1, 2);
        metal = display->GetElement(4, 4);
        runner->Run(1);
    }

    /// Whether the whole ring shows its fortified look.
    bool Fortified() const
    {
        for (const Element* e : base->elements) {
            if (e->data != kRock || e->image->sprite() != Sprite("rock")) {
                return false;
            }
        }
        return true;
    }
    /// Whether the ring shows its restored look: rock where it began as rock, intact bricks elsewhere.
    bool Restored() const
    {
        return rock->data == kRock && rock->image->sprite() == Sprite("rock") && brick->data == kBrick &&
               brick->image->sprite() == Sprite("brick-15") && metal->data == kBrick;
    }
    /// Runs frames and returns the frame numbers (counted from now, 1-based) at which the look changed.
    std::vector<int> LookChanges(int frames)
    {
        std::vector<int> changes;
        bool last = Fortified();
        for (int frame = 1; frame <= frames; ++frame) {
            runner->Run(1);
            if (Fortified() != last) {
                last = !last;
                changes.push_back(frame);
            }
        }
        return changes;
    }

    StarBase* base = nullptr;
    Element* rock = nullptr;
    Element* brick = nullptr;
    Element* metal = nullptr;
};

} // namespace

TEST_F(Base, OneRepairFortifiesForTenSecondsBlinksAndEndsRestored)
{
    base->Repair();
    EXPECT_TRUE(Fortified());
    EXPECT_TRUE(base->isRepairing());

    const std::vector<int> changes = LookChanges(16 * 60);
    // 10 s fortified, then 12 changes every 0.25 s starting with the restored look, then every 0.1 s.
    ASSERT_GE(changes.size(), 14u);
    EXPECT_EQ(changes[0], 600);
    for (std::size_t i = 1; i < 12; ++i) {
        EXPECT_EQ(changes[i] - changes[i - 1], 15) << i;
    }
    EXPECT_EQ(changes[12] - changes[11], 15);
    EXPECT_EQ(changes[13] - changes[12], 6);
    // The fast blinking lasts about 2 seconds, and the ring ends restored.
    EXPECT_NEAR(changes.back() - changes[12], 120, 12);
    EXPECT_LE(changes.back(), 15 * 60 + 12);
    EXPECT_FALSE(base->isRepairing());
    EXPECT_EQ(base->repairTimeLeft(), 0);
    EXPECT_TRUE(Restored());
}

TEST_F(Base, SecondRepairAddsFifteenSecondsToTheSameSequence)
{
    base->Repair();
    runner->Run(150); // 2.5 s
    const float left = base->repairTimeLeft();
    // A ring element lost meanwhile stays lost while fortified ...
    brick->OnBulletHit(game::GameDefine::Direction::UP, 16);
    ASSERT_EQ(brick->data & 0xF00, 0);
    base->Repair();
    EXPECT_EQ(base->repairTimeLeft(), left + 15);
    EXPECT_EQ(brick->data & 0xF00, 0);
    // ... until the next step fortifies the ring again.
    runner->Run(30);
    EXPECT_EQ(brick->data, kRock);
    // One sequence only: the first blink comes 15 s later than it would have.
    const std::vector<int> changes = LookChanges(29 * 60);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes[0], 25 * 60 - 180);
    EXPECT_TRUE(Restored());
}

TEST_F(Base, RingElementDestroyedWhileFortifiedReturnsAtTheFirstBlink)
{
    base->Repair();
    runner->Run(300);
    brick->OnBulletHit(game::GameDefine::Direction::LEFT, 16);
    rock->life = -1;
    rock->data &= ~0xF00;
    runner->Run(299); // 9.98 s: still fortified, still lost
    EXPECT_EQ(brick->data & 0xF00, 0);
    runner->Run(1);   // 10 s: restored look, whole again
    EXPECT_EQ(brick->data, kBrick);
    EXPECT_EQ(brick->image->sprite(), Sprite("brick-15"));
    EXPECT_EQ(rock->data, kRock);
    EXPECT_EQ(metal->data, kBrick);
    EXPECT_EQ(rock->life, -1); // only picture and code change
    runner->Run(15);  // the next blink is the fortified look
    EXPECT_EQ(brick->data, kRock);
    EXPECT_EQ(brick->image->sprite(), Sprite("rock"));
}

TEST_F(Base, LongFramesKeepTheRepairTimeline)
{
    // Each step is due a fixed time after the one before: however long the frames, the ring stays
    // fortified until 10 s after the repair and blinks from the first frame past it, and the repair ends
    // restored at the first frame past 15.1 s (21 fast blinks from 2 s down to 0).
    for (const double frameSeconds : {1.0 / 120, 1.0 / 60, 0.05, 0.1, 0.25, 1.0 / 3}) {
        SCOPED_TRACE(frameSeconds);
        engine::HeadlessRunner frames(*engineInstance, frameSeconds);
        const int64_t startUs = engine::Time::timeUs();
        base->Repair();
        bool blinking = false;
        for (int frame = 0; frame < static_cast<int>(20 / frameSeconds) && base->isRepairing(); ++frame) {
            frames.Run(1);
            const int64_t elapsedUs = engine::Time::timeUs() - startUs;
            if (elapsedUs < 10'000'000) {
                ASSERT_TRUE(Fortified()) << elapsedUs;
            } else if (!blinking) {
                blinking = true;
                EXPECT_LT(base->repairTimeLeft(), 5.0f) << "the blinking begins in the first frame past 10 s";
            }
            EXPECT_EQ(base->isRepairing(), elapsedUs < 15'100'000) << elapsedUs;
        }
        EXPECT_FALSE(base->isRepairing());
        EXPECT_TRUE(Restored());
    }
}

TEST_F(Base, DestroyedOnceByTheFirstBullet)
{
    BattleProbe battle;
    game::BattleEvents::SetBattle(&battle);
    base->OnBulletHit();
    base->OnBulletHit();
    game::BattleEvents::SetBattle(nullptr);
    EXPECT_TRUE(base->isDestroy());
    EXPECT_EQ(battle.destroyed, 1);
    EXPECT_EQ(battle.explosions, std::vector<int>{4});
    EXPECT_FALSE(base->sceneObject().activeSelf());
    // Its wreck stands where it stood, at its size.
    ASSERT_NE(base->wreck, nullptr);
    EXPECT_TRUE(base->wreck->activeInHierarchy());
    EXPECT_EQ(base->wreck->transform().localPosition(), base->transform().localPosition());
    EXPECT_EQ(base->wreck->transform().localScale(), base->transform().localScale());
    EXPECT_EQ(base->wreck->GetComponent<engine::SpriteRenderer>()->sprite(), Sprite("star-broken"));
}

TEST_F(Base, EnemyHitsOnTheRingSoundTheAlarmAtMostEveryThreeSeconds)
{
    auto* alarm = engine::CreateObject("Alarm", &sounds->sceneObject())->AddComponent<engine::AudioSource>();
    alarm->clip = nullptr;
    sounds->sound = {nullptr, nullptr, nullptr, nullptr, alarm};
    runner->Run(1);
    EXPECT_FALSE(base->isUnderFire(8'000'000));

    base->RingHit(display->GetElement(0, 0)); // not the ring: nothing
    EXPECT_FALSE(base->isUnderFire(8'000'000));
    EXPECT_EQ(LoggedCount("no clip"), 0);

    base->RingHit(brick);
    EXPECT_TRUE(base->isUnderFire(8'000'000));
    EXPECT_EQ(LoggedCount("no clip to play"), 1) << "the alarm was asked for";
    runner->Run(60);
    base->RingHit(rock);
    EXPECT_EQ(LoggedCount("no clip to play"), 1) << "one second later: no second alarm";
    runner->Run(2 * 60 + 1);
    base->RingHit(metal);
    EXPECT_EQ(LoggedCount("no clip to play"), 2) << "three seconds later it sounds again";
    runner->Run(9 * 60);
    EXPECT_FALSE(base->isUnderFire(8'000'000));
}

TEST_F(Battlefield, StarBaseSizeFollowsTheDifficulty)
{
    struct Case { int difficulty; float scale; };
    for (const Case& c : {Case{0, 0.75f}, Case{1, 1.1f}, Case{2, 1.1f}, Case{3, 0.75f}, Case{4, 0.75f}}) {
        game::GameControl::share().SetDifficulty(c.difficulty);
        StarBase* base = display->AddStarBase({2, 2}, false);
        runner->Run(1);
        EXPECT_EQ(base->transform().localScale(), (engine::Vector3{c.scale, c.scale, c.scale})) << c.difficulty;
    }
}
