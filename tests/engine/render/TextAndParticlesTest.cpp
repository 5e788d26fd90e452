// Text pictures, world text and particle bursts.
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Font.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextImage.h"
#include "engine/render/TextMesh.h"
#include "engine/render/RenderFixture.h"

using namespace engine;

// Holds a pixel count shared by the two text tests below. A label left at the world's origin shows
// at the screen's middle, so a test runs Frame first and then counts what the last frame left in
// the band.
class TextTest : public render_test::RenderFixture {
protected:
    /// Lit pixels in a band across the screen's middle.
    int LitPixels()
    {
        // Rows 22 to 41, centred on screen row 32 where the origin falls.
        Texture2D band(64, 20);
        EXPECT_TRUE(band.ReadPixels({0, 22, 64, 20}, 0, 0));
        int lit = 0;
        for (size_t i = 0; i < band.rawPixels().size(); i += 4) {
            // One byte in four is the pixel's red; glyph edges blended to 128 or less over the
            // black background do not count.
            lit += band.rawPixels()[i] > 128 ? 1 : 0;
        }
        return lit;
    }
};

TEST_F(TextTest, ChangedTextShowsInTheSameFrame)
{
    ASSERT_FALSE(Font::path().empty()) << "no font on this machine";
    SceneObject* object = CreateObject("Label");
    auto* text = object->AddComponent<TextMesh>();
    text->text = "i";
    text->size = 16;
    Frame();
    const int thin = LitPixels();
    EXPECT_GT(thin, 0);

    text->text = "WWW";
    Frame();
    const int wide = LitPixels();
    // A picture left over from "i" would give the same count as before and fail here.
    EXPECT_GT(wide, thin * 3);

    text->text.clear();
    Frame();
    EXPECT_EQ(LitPixels(), 0);
}

TEST_F(TextTest, TextImageSizesLinesAndKeepsItsTextureForSameSizedText)
{
    ASSERT_FALSE(Font::path().empty());
    TextImage image;
    image.Set("12", 20);
    ASSERT_TRUE(image.sprite());
    const Vector2 one = image.sizePixels();
    // Kept only to compare addresses. A new texture might reuse a freed address, so the raster
    // count below is checked too: three calls, two distinct texts, two rasters.
    const Texture* first = image.sprite().texture.get();
    image.Set("34", 20);
    image.Set("12", 20); // shown lately: its picture comes back as it was, not drawn again
    EXPECT_EQ(image.sprite().texture.get(), first);
    EXPECT_EQ(image.sizePixels(), one);
    EXPECT_EQ(image.rasterCount(), 2);
    image.Set("12\n12", 20);
    EXPECT_GT(image.sizePixels().y, one.y * 1.8f);
    image.Set("", 20);
    EXPECT_FALSE(image.sprite());
    image.Set("\n", 20);
    EXPECT_FALSE(image.sprite());
    // Both Chinese scripts are drawn, not left as empty boxes (a warning says which package is missing).
    if (Font::coversChinese()) {
        image.Set("坦克大戰 坦克大战", 20);
        // Eight ideographs, each wider than a digit, must exceed four times the width of "12",
        // which is eight digits.
        EXPECT_GT(image.sizePixels().x, one.x * 4);
    }
}

TEST(ParticleSystemTest, BurstFliesFadesAndStops)
{
    Engine engine;
    // Each frame advances 0.1 s: three frames leave the particles inside their 0.5 s lifetime, six
    // take them past it.
    HeadlessRunner runner(engine, 0.1);
    Random::InitState(7);
    SceneObject* object = CreateObject("Explosion");
    object->transform().SetPosition({10, 20});
    auto* burst = object->AddComponent<ParticleSystem>();
    burst->playOnEnable = false;
    burst->count = 8;
    burst->lifetime = 0.5f;
    burst->minSpeed = 10;
    // Equal bounds leave only the direction random, so the distance flown is 10 times the age.
    burst->maxSpeed = 10;
    burst->startColor = {1, 0, 0, 1};
    burst->endColor = {0, 0, 1, 0};
    burst->Play();
    EXPECT_TRUE(burst->isPlaying());
    // Play emits the whole burst at once, before any frame runs.
    EXPECT_EQ(burst->particleCount(), 8);
    runner.Run(3);
    for (const auto& particle : burst->particles()) {
        ASSERT_TRUE(particle.alive);
        const Vector2 from = particle.position - Vector2{10, 20};
        // A frame moves a particle by 1 unit, so a position one frame out of step with its age
        // fails the 0.5 tolerance.
        EXPECT_NEAR(from.Length(), 10 * particle.age, 0.5f);
        const Color now = burst->ColorAt(particle);
        EXPECT_LT(now.a, 1.0f);
        EXPECT_GT(now.a, 0.0f);
    }
    runner.Run(3);
    EXPECT_TRUE(burst->isStopped());
    EXPECT_EQ(burst->particleCount(), 0);
}

TEST(ParticleSystemTest, LoopStreamsUntilStopAndFreezesWithTime)
{
    Engine engine;
    HeadlessRunner runner(engine, 0.1);
    SceneObject* object = CreateObject("Smoke");
    auto* smoke = object->AddComponent<ParticleSystem>();
    smoke->loop = true;
    smoke->count = 4;
    smoke->lifetime = 0.4f;
    // Two seconds is five lifetimes, so the four particles counted below are replacements, not the
    // first ones.
    runner.Run(20);
    EXPECT_TRUE(smoke->isPlaying());
    EXPECT_EQ(smoke->particleCount(), 4);

    Time::SetTimeScale(0);
    // A copy, since the live particles are compared with it after the frozen frames.
    const std::vector<ParticleSystem::Particle> frozen = smoke->particles();
    runner.Run(5);
    for (size_t i = 0; i < frozen.size(); ++i) {
        EXPECT_EQ(smoke->particles()[i].age, frozen[i].age);
    }
    // Time must run again before Stop is tested, or the living particles would never age out.
    Time::SetTimeScale(1);

    smoke->Stop();
    // 0.6 s, longer than the 0.4 s lifetime of a particle still alive at Stop.
    runner.Run(6);
    EXPECT_TRUE(smoke->isStopped());
    // Taken out of the pool again, it comes back quiet and restarts with Play.
    object->SetActive(false);
    // Set while the object is inactive, because enabling it would otherwise start the loop again.
    smoke->playOnEnable = false;
    object->SetActive(true);
    EXPECT_TRUE(smoke->isStopped());
}

TEST(SpriteAtlasTest, ParsesTheIndexAndSkipsWhatIsNoSprite)
{
    // No native texture is needed: parsing uses just the 64 x 32 size, to check bounds.
    auto texture = std::make_shared<Texture>(nullptr, 64, 32);
    // Fields are name, x, y, width, height, pivot x, pivot y and pixels per unit. Only brick0-15
    // and Tank1 are kept, the latter despite its carriage return. "outside" ends at 50 + 24 = 74,
    // past 64; "flat" has no width; in "far", x plus width exceeds the int range, so a wrapped sum
    // would look as if it fitted.
    const char* index = "# Battle\n"
                        "brick0-15 0 0 24 24 0.5 0.5 2\n"
                        "\n"
                        "Tank1 24 0 24 24 0.5 0.25 2\r\n"
                        "broken 1 2 three 4 0.5 0.5 1\n"
                        "outside 50 0 24 24 0.5 0.5 1\n"
                        "flat 0 0 0 8 0.5 0.5 1\n"
                        "far 2147483000 0 2000 24 0.5 0.5 1\n";
    auto atlas = SpriteAtlas::FromIndex(index, texture);
    EXPECT_EQ(atlas->spriteCount(), 2);
    const Sprite* tank = atlas->GetSprite("Tank1");
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->rect, (RectInt{24, 0, 24, 24}));
    EXPECT_FLOAT_EQ(tank->pivot.y, 0.25f);
    // 24 pixels at 2 per unit make 12 units.
    EXPECT_EQ(tank->size(), (Vector2{12, 12}));
    EXPECT_EQ(tank->texture, texture);
    EXPECT_EQ(atlas->GetSprite("Tank99"), nullptr);
    EXPECT_EQ(atlas->GetSprite("outside"), nullptr);
    EXPECT_EQ(SpriteAtlas::Load("NoSuchAtlas"), nullptr);
}

TEST(SpriteAtlasTest, GeneratedAtlasesLoadOnTheDevice)
{
    Engine engine;
    // The device has to exist before Load, which makes the native texture checked at the end.
    HeadlessBackend backend(engine, BackendOptions{.width = 32, .height = 32, .software = true, .audio = false});
    auto battle = SpriteAtlas::Load("Battle");
    if (!battle) {
        GTEST_SKIP() << "the art generator has not written the atlases";
    }
    EXPECT_EQ(SpriteAtlas::Load("Battle"), battle); // loaded once, shared
    const Sprite* tank = battle->GetSprite("Tank1");
    ASSERT_NE(tank, nullptr);
    EXPECT_NE(tank->texture->native(), nullptr);
}
