/*
 * Tests one praise from Show to hiding: text choice, scale animation, hide time and sound. The
 * fixture wires a FeedbackText to an inactive label and an audio source, and the headless platform
 * advances time frame by frame, 60 to the second. Since nothing moves between RunFrames calls,
 * scale and visibility can be checked at exact frames, also when a second praise interrupts the
 * first.
 */
#include "Framework/UI/FeedbackText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/Headless/HeadlessPlatform.h"
#include "Framework/Main/BusSystem.h"

namespace Src::Framework::UI {
namespace {

using Main::BusSystem;

class FeedbackTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        BusSystem::ResetForTests();
        label = &world.CreateObject("Praise").AddComponent<Engine::Render::TextLabel>();
        label->Object().SetActive(false);
        Engine::SceneObject& host = world.CreateObject("FeedbackText");
        sound = &host.AddComponent<Engine::Audio::AudioSource>(
            Engine::Audio::MakeClip("praise", std::vector<std::int16_t>(500), 1000));
        feedback = &host.AddComponent<FeedbackText>();
        feedback->Texts = {"Great!", "Nice!", "Super!"};
        feedback->Label = label;
        feedback->Sound = sound;
    }
    void TearDown() override {
        BusSystem::ResetForTests();
        Engine::Random::Seed(Engine::Random::DefaultSeed);
    }

    float LabelScale() const { return label->Object().LocalScale().x; }
    bool LabelShown() const { return label->Object().ActiveSelf(); }

    Engine::World world;
    // Holds a reference to the world, so it must be declared after it.
    Engine::Platform::Headless::HeadlessPlatform platform{world};
    Engine::Render::TextLabel* label = nullptr;
    Engine::Audio::AudioSource* sound = nullptr;
    FeedbackText* feedback = nullptr;
};

struct Moment {
    int frame;  // after Show, at 60 frames a second
    float scale;
    bool shown;
};

TEST_F(FeedbackTextTest, APraisePopsInSettlesSwellsShrinksAndIsHiddenAfterThreeSeconds) {
    // Frames are counted from Show: the peak of 1.2 comes at 12 (0.2 s), rest at 21 (0.35 s), and
    // the label goes at 180 (3 s).
    const Moment moments[] = {
        {0, 0.0f, true},      {12, 1.2f, true},   {21, 1.0f, true}, {117, 1.0f, true},
        {123, 1.1f, true},    {136, 0.0f, true},  {179, 0.0f, true}, {180, 0.0f, false},
    };
    feedback->Show();
    int frame = 0;
    for (const Moment& moment : moments) {
        SCOPED_TRACE("frame " + std::to_string(moment.frame));
        // Runs just the difference to the previous moment, such as 21 - 12 = 9 frames, so the
        // table must stay in ascending order.
        platform.RunFrames(moment.frame - frame);
        frame = moment.frame;
        EXPECT_NEAR(LabelScale(), moment.scale, 0.01f);
        EXPECT_EQ(LabelShown(), moment.shown);
    }
}

TEST_F(FeedbackTextTest, ASecondPraiseStartsOverWithANewTextAndItsOwnHideTime) {
    Engine::Random::Seed(42);
    const int firstPick = Engine::Random::Range(0, 3);
    const int secondPick = Engine::Random::Range(0, 3);
    // Seeding again replays the two draws above inside Show. This holds as long as each Show makes
    // exactly one draw over the three texts.
    Engine::Random::Seed(42);

    feedback->Show();
    EXPECT_EQ(label->Text(), feedback->Texts[static_cast<std::size_t>(firstPick)]);
    platform.RunFrames(60);
    ASSERT_NEAR(LabelScale(), 1.0f, 1e-4f);

    feedback->Show();
    EXPECT_FLOAT_EQ(LabelScale(), 0.0f);
    EXPECT_EQ(label->Text(), feedback->Texts[static_cast<std::size_t>(secondPick)]);
    // 2.26 s after the first praise its pop-out would have left nothing; the second is still settled.
    platform.RunFrames(76);
    EXPECT_NEAR(LabelScale(), 1.0f, 1e-4f);
    // The first praise's hide time fell at frame 120 of the second one. A label still shown at
    // frame 179 proves that the old hide was dropped.
    platform.RunFrames(179 - 76);
    EXPECT_TRUE(LabelShown());
    platform.RunFrames(1);
    EXPECT_FALSE(LabelShown());
}

TEST_F(FeedbackTextTest, EveryTextOfTheListCanBeDrawn) {
    std::set<std::string> seen;
    // The chance that 60 even draws miss a given one of three texts is (2/3)^60, about 3 in 100
    // billion.
    for (int praise = 0; praise < 60; ++praise) {
        feedback->Show();
        seen.insert(label->Text());
    }
    EXPECT_EQ(seen, std::set<std::string>(feedback->Texts.begin(), feedback->Texts.end()));
}

TEST_F(FeedbackTextTest, ThePraiseSoundFollowsTheSoundSwitch) {
    for (bool audioOn : {true, false}) {
        SCOPED_TRACE(audioOn ? "sound on" : "sound off");
        // Without this, the play recorded in the sound-on round would be counted in the sound-off
        // round, which expects none.
        platform.Audio().Clear();
        BusSystem::IsAudioOn = audioOn;

        feedback->Show();

        EXPECT_TRUE(LabelShown());
        EXPECT_EQ(platform.Audio().Played().size(), audioOn ? 1u : 0u);
        EXPECT_EQ(platform.Audio().PlayingClip(sound) != nullptr, audioOn);
    }
}

}  // namespace
}  // namespace Src::Framework::UI
