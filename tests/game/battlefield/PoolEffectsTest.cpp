// The object pool, the one-shot effects that return to it, the smoke, the sound manager and the counters.
#include "tests/game/battlefield/BattlefieldFixture.h"

#include "engine/render/ParticleSystem.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/battlefield/EffectControl.h"
#include "game/battlefield/SmokeEffect.h"
#include "game/battlefield/TankLabel.h"

using battlefield_test::Battlefield;

namespace {

// Adds no components: the pool tests need only the name, which is what the pool files objects
// under.
const engine::Template kBullet{"Bullet", [](engine::SceneObject&) {}};

// An effect with particles but no audio source, which is why its sound is null later. The
// particles live just 0.1 s to keep the test short, and they do not start when the object is
// merely activated, so EffectControl has to start them.
engine::Template EffectTemplate()
{
    return {"Explosion", [](engine::SceneObject& o) {
                auto* particles = o.AddComponent<engine::ParticleSystem>();
                particles->lifetime = 0.1f;
                particles->playOnEnable = false;
                o.AddComponent<game::EffectControl>();
            }};
}

} // namespace

TEST_F(Battlefield, PoolHandsBackTheFirstReturnedObject)
{
    engine::SceneObject* first = pool->GetBufferObject(kBullet);
    engine::SceneObject* second = pool->GetBufferObject(kBullet);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->name(), "Bullet");

    // Moved away from the origin so that the check for a zero position after the return proves a
    // reset.
    first->transform().SetLocalPosition({30, 40, 0});
    pool->ReturnToBuffer(first);
    pool->ReturnToBuffer(second);
    pool->ReturnToBuffer(second); // a second return does not list it twice
    EXPECT_FALSE(first->activeSelf());
    // The pool keeps one holder object per name beneath itself and hangs returned objects under
    // it.
    EXPECT_EQ(first->parent()->name(), "Bullet");
    EXPECT_EQ(first->parent()->parent(), &pool->sceneObject());
    EXPECT_EQ(first->transform().localPosition(), (engine::Vector3{0, 0, 0}));
    // Three returns were made, but the repeated one does not count.
    EXPECT_EQ(pool->PooledCount("Bullet"), 2);

    // Objects come back in the order they were returned, oldest first.
    EXPECT_EQ(pool->GetBufferObject(kBullet), first);
    EXPECT_FALSE(first->activeSelf()); // the caller activates it
    EXPECT_EQ(pool->GetBufferObject(kBullet), second);
    // Both pooled objects are out again, so this one must be newly built. Had the double return
    // listed the second object twice, it would be handed out here while still in use.
    engine::SceneObject* third = pool->GetBufferObject(kBullet);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
}

TEST_F(Battlefield, PoolTakesWithinOneFrameNeverShareAnObject)
{
    // Takes and returns made while the engine walks the objects (as a firing tank does in its update).
    struct Taker : engine::Component {
        game::BufferManager* pool = nullptr;
        engine::SceneObject* a = nullptr;
        engine::SceneObject* b = nullptr;
        void Update() override
        {
            // Only the first update takes objects, so a and b come from the same frame and stay as
            // they were.
            if (!a) {
                a = pool->GetBufferObject(kBullet);
                b = pool->GetBufferObject(kBullet);
            }
        }
    };
    pool->ReturnToBuffer(pool->GetBufferObject(kBullet));
    // This take receives the object returned on the line above, so the pool ends up with one
    // object rather than two.
    pool->ReturnToBuffer(pool->GetBufferObject(kBullet)); // one object pooled
    auto* taker = engine::CreateObject("Taker")->AddComponent<Taker>();
    taker->pool = pool;
    runner->Run(1);
    ASSERT_NE(taker->a, nullptr);
    // The pool could serve only one of the two takes; the other had to build a new object.
    EXPECT_NE(taker->a, taker->b);
}

TEST_F(Battlefield, RenamedObjectGoesBackUnderItsNewName)
{
    engine::SceneObject* object = pool->GetBufferObject(kBullet);
    object->SetName("Bullet3");
    pool->ReturnToBuffer(object);
    // The name at the time of the return decides where the object is filed, not the template it
    // was made from.
    EXPECT_EQ(pool->PooledCount("Bullet3"), 1);
    EXPECT_EQ(pool->PooledCount("Bullet"), 0);
    EXPECT_NE(pool->GetBufferObject(kBullet), object);
    // A template finds pooled objects by name alone, so a different template called Bullet3
    // receives this one.
    EXPECT_EQ(pool->GetBufferObject({"Bullet3", [](engine::SceneObject&) {}}), object);
}

TEST_F(Battlefield, EffectWithoutSoundReturnsToThePoolWhenItsParticlesStop)
{
    const engine::Template explosion = EffectTemplate();
    engine::SceneObject* object = pool->GetBufferObject(explosion);
    auto* effect = object->GetComponent<game::EffectControl>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->sound(), nullptr);

    engine::SceneObject* tank = engine::CreateObject("Tank");
    tank->transform().SetPosition({24, -12, 0});
    // Play activates the pooled object, which was handed out inactive, and puts it where the tank
    // is.
    effect->Play(tank);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(object->transform().position(), (engine::Vector3{24, -12, 0}));
    runner->Run(1);
    tank->transform().SetPosition({36, -12, 0});
    runner->Run(1);
    EXPECT_EQ(object->transform().position(), (engine::Vector3{36, -12, 0})); // follows after the frame's updates

    // At 60 frames a second the limit is one second, ten times the particle lifetime, so an effect
    // that never finishes fails here instead of hanging the test.
    ASSERT_TRUE(runner->RunUntil([&] { return !object->activeSelf(); }, 60));
    // The effect went back by itself: nothing in the test returned it.
    EXPECT_EQ(object->parent()->name(), "Explosion");
    EXPECT_EQ(pool->PooledCount("Explosion"), 1);
    EXPECT_EQ(pool->GetBufferObject(explosion), object);
}

TEST_F(Battlefield, SmokeLoopsUntilStoppedThenDiesOut)
{
    engine::SceneObject* object = engine::CreateObject("Smoke");
    // Starts inactive so that the check after Play shows that Play itself activates it.
    object->SetActive(false);
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->lifetime = 0.1f;
    auto* smoke = object->AddComponent<game::SmokeEffect>();
    smoke->Play();
    EXPECT_TRUE(object->activeSelf());
    EXPECT_TRUE(particles->loop);
    // Half a second is five particle lifetimes, so only looping can keep the smoke alive this
    // long.
    runner->Run(30);
    EXPECT_TRUE(particles->isPlaying());
    // Stop ends the looping and lets the particles already in the air fade. Unlike the one-shot
    // effect, the smoke's object stays active afterwards.
    smoke->Stop();
    EXPECT_FALSE(particles->loop);
    runner->Run(30);
    EXPECT_TRUE(particles->isStopped());
    EXPECT_TRUE(object->activeSelf());
}

TEST_F(Battlefield, SoundWithoutAnEntryIsLoggedOnlyWhileSoundIsOn)
{
    auto* first = sounds->sceneObject().AddComponent<engine::AudioSource>();
    auto* second = sounds->sceneObject().AddComponent<engine::AudioSource>();
    // Two entries make 0 and 1 the valid indexes, so 2 and -1 below lie just past either end.
    sounds->sound = {first, second};
    runner->Run(1);
    sounds->PlaySound(2);
    sounds->PlaySound(-1);
    EXPECT_EQ(LoggedCount("No this Sound"), 2);

    // Sound off: the manager made after the change says nothing at all.
    game::GameControl::share().SetIsSoundOn(false);
    // The setting is read when a manager starts, so changing it has no effect on the running one
    // and a fresh manager is needed.
    auto* silent = engine::CreateObject("Silent")->AddComponent<game::SoundManager>();
    runner->Run(1);
    lines.clear();
    silent->PlaySound(2);
    // This manager was given no entries, so with sound on even index 0 would be logged.
    silent->PlaySound(0);
    EXPECT_TRUE(lines.empty());
    // Effects made while sound is off keep no sound, though they carry a source.
    const engine::Template noisy{"Noisy", [](engine::SceneObject& o) {
                                     o.AddComponent<engine::AudioSource>();
                                     o.AddComponent<game::EffectControl>();
                                 }};
    // This object is not returned to the pool. If it were, the take after sound is switched on
    // would get the same effect back, still without its sound, instead of building a new one.
    EXPECT_EQ(pool->GetBufferObject(noisy)->GetComponent<game::EffectControl>()->sound(), nullptr);
    game::GameControl::share().SetIsSoundOn(true);
    EXPECT_NE(pool->GetBufferObject(noisy)->GetComponent<game::EffectControl>()->sound(), nullptr);
}

TEST_F(Battlefield, CounterLabelHidesAtZeroAndBelow)
{
    engine::SceneObject* object = engine::CreateObject("Counter");
    auto* label = object->AddComponent<game::TankLabel>();
    label->amount = engine::CreateObject("Amount", object)->AddComponent<engine::UILabel>();
    label->image = engine::CreateObject("Icon", object)->AddComponent<engine::UISprite>();
    struct Case { int number; bool shown; const char* text; };
    // Shown and hidden values alternate, so the label must also reappear after being hidden: 12
    // follows 0. Hiding clears the text too, and a negative number is treated like zero.
    for (const Case& c : {Case{2, true, "2"}, Case{0, false, ""}, Case{12, true, "12"}, Case{-3, false, ""}}) {
        label->ConfigAmount(c.number);
        EXPECT_EQ(label->amount->sceneObject().activeSelf(), c.shown) << c.number;
        EXPECT_EQ(label->amount->text(), c.text) << c.number;
    }
}
