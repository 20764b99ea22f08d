/*
 * Checks the ParticleController singleton, which keeps its bursts in groups, oldest first, and a
 * timeStamp used to space requests. AddGroup makes a burst only while there are fewer than 31
 * bursts and at least 60 ms have passed since timeStamp. Update draws every burst in order and
 * then reaps one finished burst. The tests also reach the controller through the success and
 * failure effects, and through player.Think, which queues those effects.
 */
#include "screens/particles/particle_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/graph_mng.h"
#include "engine/mouse.h"
#include "engine/se_controller.h"
#include "engine/sound_mng.h"
#include "model/event.h"
#include "screens/effects/register_faild_particle_effect.h"
#include "screens/effects/register_success_particle_effect.h"
#include "tests/screens/screen_fixture.h"
#include "tests/support/process_state.h"

namespace {

// The burst controller made afresh for each test, over the game's shared objects.
class ParticleControllerTest : public ScreenTest {
  protected:
    // The controller, made now if needed, with the clock moved past its first 60 ms.
    ParticleController& Controller() {
        ParticleController& controller = ParticleController::GetInstance();
        // The controller stamps the time at which it was made, so without this wait its first
        // AddGroup would fall inside 60 ms and be dropped.
        fake().AdvanceClock(kFrameMs);
        return controller;
    }

    static int SuccessImage() { return GraphMng::GetInstance().successParticle; }
    static int FailureImage() { return GraphMng::GetInstance().failureParticle; }

    // A progress above 1 stops every particle, so IsFinished is true at once.
    static std::shared_ptr<ParticleGroupe> FinishedBurst(int image) {
        auto burst = std::make_shared<ParticleGroupe>(image, 0.0f, 0.0f);
        for (const std::shared_ptr<ParticleTest>& particle : burst->particles) {
            particle->progress = 2.0f;
        }
        return burst;
    }

    static std::shared_ptr<ParticleGroupe> RunningBurst(int image) {
        return std::make_shared<ParticleGroupe>(image, 0.0f, 0.0f);
    }

    std::vector<int> DrawnParticleImages() {
        std::vector<int> images;
        for (const kit::DrawCall& call : fake().draws()) {
            if (call.kind == kit::DrawKind::RotoZoom) {
                images.push_back(call.handle);
            }
        }
        return images;
    }
};

TEST_F(ParticleControllerTest, AtMost31BurstsLiveAndAFurtherRequestLeavesTheTimeStamp) {
    ParticleController& controller = Controller();
    for (int request = 0; request < 40; ++request) {
        fake().AdvanceClock(kFrameMs);
        controller.AddGroup(SuccessImage(), 10.0f, 10.0f);
    }
    // Forty requests against the cap leave exactly 31 bursts.
    ASSERT_EQ(controller.groups.size(), 31u);

    const int stamp = controller.timeStamp;
    fake().AdvanceClock(10);
    controller.AddGroup(SuccessImage(), 10.0f, 10.0f);
    EXPECT_EQ(controller.groups.size(), 31u);
    // A request refused at the cap leaves timeStamp as it was, even though it came only 10 ms
    // later.
    EXPECT_EQ(controller.timeStamp, stamp);

    controller.groups.front() = FinishedBurst(SuccessImage());
    controller.RemoveFinishedGroup();
    fake().AdvanceClock(kFrameMs);
    controller.AddGroup(SuccessImage(), 10.0f, 10.0f);
    // Reaping one finished burst frees a place, and the next request fills the list back to 31.
    EXPECT_EQ(controller.groups.size(), 31u);
}

TEST_F(ParticleControllerTest, TheSixtyMillisecondRuleDropsAsTheSoundEffectsDo) {
    struct Request {
        int at;
        bool made;
        int stamp;
    };
    // Starting from 1000: at 1030 and at 1080 the request comes less than 60 ms after the stamp,
    // so it is dropped and moves the stamp to its own time. From 1140 on, each request is at least
    // 60 ms after 1080, so it is made and the stamp stays at 1080.
    const Request requests[] = {
        {1030, false, 1030}, {1080, false, 1080}, {1140, true, 1080},
        {1141, true, 1080},  {1150, true, 1080},
    };
    fake().SetClock(1000);
    ParticleController& controller = ParticleController::GetInstance();
    // Forgetting the sound controller makes it anew at 1000 as well, so both controllers start
    // from the same time and must drop the same requests.
    ForgetInstance<SeController>();
    SeController& sounds = SeController::GetInstance();
    const int sound = SoundMng::GetInstance().GetHandle(SoundMng::kSuccessSe);
    ASSERT_EQ(controller.timeStamp, 1000);

    for (const Request& request : requests) {
        fake().SetClock(request.at);
        const std::size_t bursts = controller.groups.size();
        controller.AddGroup(SuccessImage(), 0.0f, 0.0f);
        EXPECT_EQ(controller.groups.size() > bursts, request.made) << "at " << request.at;
        EXPECT_EQ(controller.timeStamp, request.stamp) << "at " << request.at;

        const std::size_t copies = sounds.Copies().size();
        // A played sound shows up as one more entry in Copies().
        sounds.Play(sound);
        EXPECT_EQ(sounds.Copies().size() > copies, request.made) << "at " << request.at;
    }
}

TEST_F(ParticleControllerTest, OnlyTheOldestFinishedBurstIsReapedAtATime) {
    ParticleController& controller = Controller();
    const auto a = RunningBurst(SuccessImage());
    const auto b = FinishedBurst(SuccessImage());
    const auto c = FinishedBurst(FailureImage());
    const auto d = RunningBurst(FailureImage());
    const auto empty = std::make_shared<ParticleGroupe>(SuccessImage(), 0.0f, 0.0f);
    empty->particles.clear();
    // The empty burst counts as finished because it has no running particle.
    controller.groups = {a, b, c, d, empty};

    using Bursts = std::vector<std::shared_ptr<ParticleGroupe>>;
    controller.RemoveFinishedGroup();
    // Each call removes only the first finished burst in order, so b goes before c, and the
    // running bursts stay.
    EXPECT_EQ(controller.groups, (Bursts{a, c, d, empty}));
    controller.RemoveFinishedGroup();
    EXPECT_EQ(controller.groups, (Bursts{a, d, empty}));
    controller.RemoveFinishedGroup();
    EXPECT_EQ(controller.groups, (Bursts{a, d}));
    controller.RemoveFinishedGroup();
    EXPECT_EQ(controller.groups, (Bursts{a, d}));
}

TEST_F(ParticleControllerTest, EachFrameDrawsTheBurstsOldestFirstAndReapsOne) {
    ParticleController& controller = Controller();
    const auto older = RunningBurst(SuccessImage());
    const auto newer = RunningBurst(FailureImage());
    for (const auto& burst : {older, newer}) {
        for (const std::shared_ptr<ParticleTest>& particle : burst->particles) {
            // Both bursts get the same 60-frame lifetime so that they finish on the same update.
            particle->lifetime = 60;
            particle->step = 1.0f / 60.0f;
        }
    }
    controller.groups = {older, newer};

    fake().ClearDraws();
    controller.Update();
    // One Update draws all ten of the older burst's particles before any of the newer burst's.
    std::vector<int> expected(10, SuccessImage());
    expected.insert(expected.end(), 10, FailureImage());
    EXPECT_EQ(DrawnParticleImages(), expected);

    for (int frame = 2; frame <= 60; ++frame) {
        controller.Update();
    }
    // After 60 updates the float steps have not passed 1, so both bursts still run, matching the
    // 61 draws of a 60-frame particle.
    EXPECT_EQ(controller.groups.size(), 2u);
    controller.Update();
    // Both bursts finish on the 61st update, but only the older one is reaped then; the newer one
    // goes on the next update.
    ASSERT_EQ(controller.groups.size(), 1u);
    EXPECT_EQ(controller.groups.front(), newer);
    controller.Update();
    EXPECT_TRUE(controller.groups.empty());
}

TEST_F(ParticleControllerTest, TheBurstEffectsMakeTheirBurstAtTheCursorWithTheirSound) {
    struct EffectCase {
        const char* what;
        bool success;
        int image;
        int sound;
    };
    const EffectCase cases[] = {
        {"success", true, SuccessImage(), SoundMng::kSuccessSe},
        {"failure", false, FailureImage(), SoundMng::kFailureSe},
    };
    for (const EffectCase& c : cases) {
        // Each case starts from a new controller with no bursts.
        ForgetInstance<ParticleController>();
        ParticleController& controller = Controller();
        fake().ClearSoundCalls();
        mouseX = 321;
        mouseY = 234;
        if (c.success) {
            // The effect is only constructed here; effects.Run below is what makes the burst at
            // the cursor set above and plays the sound.
            new RegisterSuccessParticleEffect();
        } else {
            new RegisterFaildParticleEffect();
        }
        effects.Run();
        ASSERT_EQ(controller.groups.size(), 1u) << c.what;
        for (const std::shared_ptr<ParticleTest>& particle : controller.groups[0]->particles) {
            EXPECT_EQ(particle->image, c.image) << c.what;
            EXPECT_EQ(particle->x, 321.0f) << c.what;
            EXPECT_EQ(particle->y, 234.0f) << c.what;
        }
        EXPECT_EQ(PlayedEffects(), std::vector<int>{c.sound}) << c.what;
    }
}

TEST_F(ParticleControllerTest, TheSoundIsAskedForEvenWhenNoBurstIsMade) {
    ParticleController& controller = Controller();
    for (int i = 0; i < 31; ++i) {
        // Filling the list to 31 puts the controller at its cap.
        controller.groups.push_back(RunningBurst(SuccessImage()));
    }
    new RegisterFaildParticleEffect();
    effects.Run();
    // The burst is refused at the cap, yet the failure sound is still played.
    EXPECT_EQ(controller.groups.size(), 31u);
    EXPECT_EQ(PlayedEffects(), std::vector<int>{SoundMng::kFailureSe});

    // A controller that the effect itself makes drops its first request by the 60 ms rule.
    ForgetInstance<ParticleController>();
    fake().ClearSoundCalls();
    // This wait comes before any controller exists, so it does not help the one the effect makes.
    fake().AdvanceClock(kFrameMs);
    new RegisterSuccessParticleEffect();
    effects.Run();
    // The effect made the controller itself, and that controller's first request fell inside the
    // 60 ms rule.
    ASSERT_NE(ParticleController::instance, nullptr);
    EXPECT_TRUE(ParticleController::instance->groups.empty());
    EXPECT_EQ(PlayedEffects(), std::vector<int>{SoundMng::kSuccessSe});
}

TEST_F(ParticleControllerTest, ADeductionQueuesTheBurstThatItsEventsForetell) {
    struct ThinkCase {
        const char* what;
        int first;
        int second;
        int day;
        bool occurred;
        bool success;
    };
    // A success needs the event's two sources in either order, a day on or after minimumDay, and
    // an event that has not yet occurred; day 2 against minimumDay 2 already qualifies.
    const ThinkCase cases[] = {
        {"the pair of a due event", 1, 2, 2, false, true},
        {"the pair in the other order", 2, 1, 3, false, true},
        {"before the event's day", 1, 2, 1, false, false},
        {"an event that occurred", 1, 2, 2, true, false},
        {"another pair", 1, 3, 2, false, false},
    };
    for (const ThinkCase& c : cases) {
        events.eventData.clear();
        Vosh::sp<Event> event(new Event);
        event->id = 10;
        event->sourceA = 1;
        event->sourceB = 2;
        event->minimumDay = 2;
        event->occurred = c.occurred;
        events.eventData.emplace(event->id, event);
        // Each case starts with an empty deduction history and its own day.
        player.deductionHistory.clear();
        player.dayCounter = c.day;

        player.Think(c.first, c.second);
        ASSERT_EQ(effects.Queued().size(), 1u) << c.what;
        Effect* queued = effects.Queued().front().Get();
        EXPECT_EQ(dynamic_cast<RegisterSuccessParticleEffect*>(queued) != nullptr, c.success)
            << c.what;
        EXPECT_EQ(dynamic_cast<RegisterFaildParticleEffect*>(queued) != nullptr, !c.success)
            << c.what;
        // Running the queued effect before the next case lets each case expect exactly one queued
        // effect.
        effects.Run();
    }
}

}  // namespace
