// The battle's impact: the camera's shake at the big moments, explosions drawn at the size of what they
// mark, and their flash; the screen shake option turns shakes and flashes off.
#include "tests/game/battlefield/BattlefieldFixture.h"

#include <cmath>

#include "engine/render/ParticleSystem.h"
#include "game/battlefield/EffectControl.h"
#include "game/battlefield/ScreenShake.h"

using battlefield_test::Battlefield;
using game::ScreenShake;

namespace {

// Adds a camera with a ScreenShake to the battlefield, resting away from the origin so that a
// return to its place differs from a reset to zero.
class Impact : public Battlefield {
protected:
    void SetUp() override
    {
        // Must come first: it creates the engine in which the camera is made.
        Battlefield::SetUp();
        camera = engine::CreateObject("Main Camera");
        // Placed before the shake component is added, so this is the position the component finds.
        camera->transform().SetLocalPosition({5, -3, -10});
        shake = camera->AddComponent<ScreenShake>();
        runner->Run(1);
    }

    /// The largest distance of the camera from its place over `frames`.
    float Farthest(int frames)
    {
        float farthest = 0;
        for (int i = 0; i < frames; ++i) {
            runner->Run(1);
            const engine::Vector3 at = camera->transform().localPosition();
            // The distance is measured sideways and up from the rest point (5, -3), without depth:
            // a camera at (8, 1) is hypot(3, 4) = 5 away. Positions are sampled once per frame,
            // after it has run.
            farthest = std::max(farthest, std::hypot(at.x - 5, at.y + 3));
        }
        return farthest;
    }

    engine::SceneObject* camera = nullptr;
    ScreenShake* shake = nullptr;
};

// The template keeps the picture's pointer, so the atlas has to outlive the objects made from it.
engine::Template FlashingExplosion(const engine::Sprite* picture)
{
    return {"Blast", [picture](engine::SceneObject& o) {
                auto* particles = o.AddComponent<engine::ParticleSystem>();
                particles->lifetime = 0.5f;
                particles->startSize = 10;
                particles->endSize = 2;
                particles->minSpeed = 20;
                particles->maxSpeed = 40;
                // The particles wait for Play, so a test can set the size before the explosion
                // starts.
                particles->playOnEnable = false;
                auto* control = o.AddComponent<game::EffectControl>();
                engine::SceneObject* flash = engine::CreateObject("Flash", &o);
                control->flash = flash->AddComponent<engine::SpriteRenderer>();
                control->flash->SetSprite(picture);
                control->flashSize = 30;
                // The flash starts switched off, and Play is what lights it.
                flash->SetActive(false);
            }};
}

} // namespace

TEST_F(Impact, TheCameraShakesThenStandsExactlyWhereItStood)
{
    // Kick is static and takes just a strength; it reaches the camera's component without a
    // pointer from the caller.
    ScreenShake::Kick(ScreenShake::kBaseFallen);
    EXPECT_TRUE(shake->isShaking());
    const float early = Farthest(9);
    EXPECT_GT(early, ScreenShake::kBaseFallen * 0.3f);
    // With full swing both ways at once the distance is hypot(1, 0.7), about 1.22 times the
    // strength, just under the 1.25 allowed.
    EXPECT_LE(early, ScreenShake::kBaseFallen * 1.25f) << "the swing is its strength sideways, 0.7 of it up";
    const float late = Farthest(9);
    EXPECT_LT(late, early) << "the swing dies away";
    // Together with the two samples above this makes 28 frames, a little under half a second, by
    // which time the shake must be over.
    Farthest(10);
    EXPECT_FALSE(shake->isShaking());
    EXPECT_EQ(camera->transform().localPosition(), (engine::Vector3{5, -3, -10}));
}

TEST_F(Impact, AWeakerKickDuringAStrongShakeIsAbsorbed)
{
    ScreenShake::Kick(ScreenShake::kBaseFallen);
    // Three frames let the strong shake get going, so the weaker kick lands in the middle of it.
    runner->Run(3);
    ScreenShake::Kick(ScreenShake::kPlayerDestroyed);
    EXPECT_GT(Farthest(6), ScreenShake::kPlayerDestroyed) << "the base's shake goes on at its strength";
}

TEST_F(Impact, WithTheOptionOffNothingShakesOrFlashes)
{
    // Goes through the shared game settings, which the fixture resets after the test.
    game::GameControl::share().SetIsScreenShake(false);
    ScreenShake::Kick(ScreenShake::kBaseFallen);
    EXPECT_FALSE(shake->isShaking());
    EXPECT_EQ(Farthest(10), 0.0f);

    auto* blast = pool->GetBufferObject(FlashingExplosion(Sprite("star")))->GetComponent<game::EffectControl>();
    blast->Play(nullptr);
    EXPECT_FALSE(blast->isFlashing());
    EXPECT_TRUE(blast->effect()->isPlaying()) << "the explosion itself still shows";
}

TEST_F(Impact, AnExplosionIsDrawnAtTheSizeOfWhatItMarksAndItsFlashFades)
{
    const engine::Template blastTemplate = FlashingExplosion(Sprite("star"));
    engine::SceneObject* object = pool->GetBufferObject(blastTemplate);
    auto* blast = object->GetComponent<game::EffectControl>();
    blast->SetSize(1.5f);
    blast->Play(nullptr);
    // The factor of 1.5 applies to size and speed alike: 10 becomes 15 and 40 becomes 60.
    EXPECT_FLOAT_EQ(blast->effect()->startSize, 15);
    EXPECT_FLOAT_EQ(blast->effect()->maxSpeed, 60);
    ASSERT_TRUE(blast->isFlashing());
    // Read before a frame has run, so it is the flash's starting size, the reference for the
    // swelling below.
    const float first = blast->flash->size.x;
    runner->Run(6);
    ASSERT_TRUE(blast->isFlashing());
    EXPECT_GT(blast->flash->size.x, first) << "the flash swells";
    EXPECT_LT(blast->flash->color.a, 1.0f) << "and fades";
    // Six and six frames at a sixtieth of a second make the 0.2 seconds after which the flash is
    // off.
    runner->Run(6);
    EXPECT_FALSE(blast->isFlashing()) << "gone after a fifth of a second";

    // The blast switches its object off when it is over, and the wait is bounded so that one that
    // does not end fails the test.
    ASSERT_TRUE(runner->RunUntil([&] { return !object->activeSelf(); }, 60));
    // Back from the pool, the next blast is of the usual size.
    EXPECT_EQ(pool->GetBufferObject(blastTemplate), object);
    blast->Play(nullptr);
    EXPECT_FLOAT_EQ(blast->effect()->startSize, 10);
    // The flash starts at 0.7 of its full size, so 30 gives 21; the earlier factor of 1.5 would
    // have left a trace here.
    EXPECT_FLOAT_EQ(blast->flash->size.x, 30 * 0.7f);
}
