/*
 * Checks when waves start and end, how their soldiers are spread over time, and how wave kills
 * decide the match. SetUp hooks listeners onto the wave manager that write announcements, spawn
 * times and soldier descriptions into lists. Each timed test fills waveSO, calls Run to enter the
 * match and fix the zero point of the clock, steps time, and compares the lists with the expected
 * schedule. Every Orc spawner places each wave in full, so the expected soldier counts multiply by
 * the number of spawners.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/Scripts/Game/GameManager/Players/PlayerHealth/PlayerWaveBossHealth.h"
#include "tests/game/sides/SidesFixture.h"

namespace sides_test {
namespace {

using core::ESoliderType;
using core::WaveCharacter;

class Waves : public Battle {
protected:
    // Runs before each test body, so every test here starts with a human spawner; without one the
    // match would end in Defeat.
    void SetUp() override {
        AddSpawner(Team::Human);
        waves->OnNewWaveEvent.Add([this](int index) { newWaves.push_back({index, Now()}); });
        waves->OnSoldierSpawn.Add([this](core::SoldierController& s) {
            spawns.push_back(Now());
            Describe(s, "spawn");
        });
        waves->OnBossSpawnedEvent.Add([this](core::SoldierController& s) { Describe(s, "boss"); });
    }
    // Seconds since the match entered Running.
    float Now() const { return static_cast<float>(world.GetTime().time) - runningAt; }
    // The text is built while the event is being raised, so it shows what the soldier already had
    // at that moment. Later changes to it would not appear.
    void Describe(core::SoldierController& s, const std::string& what) {
        events.push_back(what + (s.IsBoss() ? " B" : "") + " armor" + std::to_string(s.GetArmor()));
    }
    // Must come before any timed step: until it sets runningAt, Now counts from the start of the
    // world, Starting phase included.
    void Run() {
        ToRunning();
        runningAt = static_cast<float>(world.GetTime().time);
    }

    float runningAt = 0;
    std::vector<std::pair<int, float>> newWaves;
    std::vector<float> spawns;
    std::vector<std::string> events;
};

TEST_F(Waves, WavesStartAfterTheDelayThenEveryWaveDurationAndTheLoopEndsAfterTheLast) {
    AddSpawner(Team::Orc);
    waveSO->startingDuration = 5;
    waveSO->waveDuration = 30;
    for (int i = 0; i < 3; ++i)
        waveSO->waves.push_back({{WaveCharacter{ESoliderType::Archer, 1, false, false, 0}}, 1});
    Run();
    EXPECT_FALSE(waves->IsRunning());
    Seconds(5.1f);
    EXPECT_TRUE(waves->IsRunning());
    Seconds(90);
    // Progress is measured up to the start of the last wave, not its end: 90 s over 30 x (3 - 1) =
    // 60 s gives 1.5.
    EXPECT_NEAR(waves->GetTimeProgression(), 1.5f, 0.01f);
    Seconds(1);
    EXPECT_FALSE(waves->IsRunning());
    ASSERT_EQ(newWaves.size(), 3u);
    // The first wave waits for startingDuration and the others follow every 30 s. The last one
    // still gets its full 30 s, so the loop ends near 95 s.
    const float starts[] = {5, 35, 65};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(newWaves[i].first, i);
        EXPECT_NEAR(newWaves[i].second, starts[i], 2 * kFrame);
    }
    EXPECT_EQ(waves->GetOrcCount(), 3);
}

TEST_F(Waves, AWaveSpreadsItsSpawnsEvenlyAndGivesBossEliteAndArmourBeforeAnnouncing) {
    AddSpawner(Team::Orc);
    waveSO->startingDuration = 1;
    waveSO->waveDuration = 30;
    // The wave's 10 s are shared by 3 + 1 + 1 = 5 soldiers, one every 2 s. With the 1 s delay they
    // appear at 1, 3, 5, 7 and 9 s.
    waveSO->waves.push_back({{WaveCharacter{ESoliderType::Archer, 3, false, false, 2},
                              WaveCharacter{ESoliderType::Knight, 1, false, true, 0},
                              WaveCharacter{ESoliderType::Knight, 1, true, true, 1}},
                             10});
    Run();
    Seconds(12);
    ASSERT_EQ(spawns.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(spawns[i], 1 + 2.0f * i, 2 * kFrame) << i;
    // Five soldiers give six entries, because the boss raises both events, the boss event first.
    // Its flag and armour already show in both, so listeners may rely on them.
    const std::vector<std::string> expected{"spawn armor2", "spawn armor2",  "spawn armor2",
                                            "spawn armor0", "boss B armor1", "spawn B armor1"};
    EXPECT_EQ(events, expected);
    const auto& soldiers = orc->GetSoldiers();
    ASSERT_EQ(soldiers.size(), 5u);
    EXPECT_TRUE(soldiers[4]->IsBoss());
    EXPECT_NEAR(soldiers[4]->GetHealth(), 100 * 6.0f, 0.01f);
    // The fourth soldier is elite but no boss, and its base attack speed is 1, so the elite factor
    // of 1.5 shows directly.
    EXPECT_NEAR(soldiers[3]->GetAttackSpeed(), 1.5f, 1e-4f);
    EXPECT_EQ(waves->GetBossCount(), 1);
}

TEST_F(Waves, AnEmptyWaveIsAnnouncedAndSpawnsNothing) {
    AddSpawner(Team::Orc);
    waveSO->startingDuration = 1;
    waveSO->waveDuration = 10;
    waveSO->waves.push_back({{WaveCharacter{ESoliderType::Archer, 0, false, false, 0}}, 5});
    // This archer is still owed, which keeps the Orc side from losing at once. Its wave is due at
    // 11 s, long after the checks below.
    waveSO->waves.push_back({{WaveCharacter{ESoliderType::Archer, 1, false, false, 0}}, 5});
    Run();
    Seconds(1.2f);
    EXPECT_EQ(newWaves.size(), 1u);
    EXPECT_TRUE(spawns.empty());
    EXPECT_TRUE(waves->IsRunning());
    EXPECT_NEAR(waves->GetTimeProgression(), waves->CurrentTime() / 10, 1e-5f);
}

TEST_F(Waves, ALevelWithoutWaveSoldiersIsWonInTheFirstRunningFrame) {
    AddSpawner(Team::Orc);
    waveSO->startingDuration = 1;
    Run();
    Frames(1);
    EXPECT_EQ(manager->CurrentState(), EState::Victory);
    // Steps past the 1 s delay at which waves would have begun, showing that the finished match
    // never starts them.
    Seconds(2);
    EXPECT_FALSE(waves->IsRunning());
    EXPECT_TRUE(newWaves.empty());
}

TEST_F(Waves, TheOrcSideIsBeatenAfterEveryWaveSoldierOfEverySpawnerDied) {
    AddSpawner(Team::Orc, {0, 0, 100});
    AddSpawner(Team::Orc, {50, 0, 100});
    waveSO->startingDuration = 0.5f;
    waveSO->waves.push_back({{WaveCharacter{ESoliderType::Spear, 4, false, false, 0},
                              WaveCharacter{ESoliderType::Mage, 1, true, false, 0}},
                             1});
    waveSO->waves.push_back({{WaveCharacter{ESoliderType::Archer, 5, false, false, 0}}, 1});
    waveSO->waveDuration = 2;
    Run();
    Seconds(5);
    // Each spawner places 4 + 1 + 5 = 10 soldiers, so two spawners make 20.
    EXPECT_EQ(orc->MaxOrcCount(), 20);
    ASSERT_EQ(spawns.size(), 20u);
    // Works on a copy, because deaths take soldiers out of the side's own list. The loop then
    // spares the last one: 19 of 20 killed is 0.95, and the match has to go on until the twentieth
    // dies.
    std::vector<eng::Ref<core::SoldierController>> all(orc->GetSoldiers().begin(), orc->GetSoldiers().end());
    for (std::size_t i = 0; i + 1 < all.size(); ++i)
        Kill(all[i]->Owner());
    Frames(2);
    EXPECT_EQ(orc->OrcWaveKill(), 19);
    EXPECT_NEAR(orc->GetOrcKillRatio(), 0.95f, 1e-5f);
    EXPECT_EQ(manager->CurrentState(), EState::Running);
    Kill(all.back()->Owner());
    Frames(2);
    EXPECT_EQ(manager->CurrentState(), EState::Victory);
}

TEST_F(Waves, WaveSoldiersAFallenOrcSpawnerOwedStopCounting) {
    core::Spawner& doomed = AddSpawner(Team::Orc, {0, 0, 100});
    AddSpawner(Team::Orc, {50, 0, 100});
    waveSO->startingDuration = 0.5f;
    waveSO->waveDuration = 5;
    waveSO->waves.push_back({{WaveCharacter{ESoliderType::Spear, 2, false, false, 0}}, 1});
    waveSO->waves.push_back({{WaveCharacter{ESoliderType::Spear, 3, false, false, 0}}, 1});
    Run();
    // At 2 s the first wave is complete, 2 soldiers from each of two spawners, and the second is
    // not due until 5.5 s. The spawner therefore falls while still owing 3.
    Seconds(2);
    ASSERT_EQ(spawns.size(), 4u);
    Kill(doomed.Owner());
    Frames(2);
    EXPECT_EQ(orc->MaxOrcCount(), 7);  // 10, less the 3 the fallen spawner never placed
    // The second wave now comes from the remaining spawner only: 4 + 3 = 7 soldiers, the same as
    // the lowered total, so killing them all can still win.
    Seconds(6);
    EXPECT_EQ(spawns.size(), 7u);
    std::vector<eng::Ref<core::SoldierController>> all(orc->GetSoldiers().begin(), orc->GetSoldiers().end());
    for (auto& soldier : all)
        Kill(soldier->Owner());
    Frames(2);
    EXPECT_EQ(manager->CurrentState(), EState::Victory);
}

TEST_F(Waves, TheBossBarCountsBossesOncePerDefinitionAndLosesAPointPerBossDeath) {
    AddSpawner(Team::Orc, {0, 0, 100});
    AddSpawner(Team::Orc, {50, 0, 100});
    waveSO->startingDuration = 0.5f;
    waveSO->waves.push_back({{WaveCharacter{ESoliderType::Knight, 2, true, false, 0}}, 1});
    core::PlayerWaveBossHealth* bar = nullptr;
    {
        eng::World::Batch batch(world);
        bar = &world.Create("BossBar").Add<core::PlayerWaveBossHealth>();
        // The bar is read after it reaches zero, so its object must survive that.
        bar->destroyOnDeath = false;
    }
    Run();
    // The bar counts the 2 bosses written in the wave, while two spawners will place 4.
    EXPECT_FLOAT_EQ(bar->MaxValue(), 2);
    EXPECT_FLOAT_EQ(bar->CurrentValue(), 2);
    Seconds(2);
    ASSERT_EQ(orc->GetSoldiers().size(), 4u);
    std::vector<eng::Ref<core::SoldierController>> all(orc->GetSoldiers().begin(), orc->GetSoldiers().end());
    Kill(all[0]->Owner());
    Frames(2);
    EXPECT_FLOAT_EQ(bar->CurrentValue(), 1);
    // The first boss is already gone, so its reference tests false and has to be skipped. Three
    // more deaths meet a bar with one point left, which stops at 0 and does not go negative.
    for (auto& soldier : all)
        if (soldier) Kill(soldier->Owner());
    Frames(2);
    EXPECT_FLOAT_EQ(bar->CurrentValue(), 0);  // half the bosses empty it; the rest are ignored
}

TEST_F(Waves, ABossBarWithoutBossesIsDeadAtItsFirstFrame) {
    core::PlayerWaveBossHealth* bar = nullptr;
    {
        eng::World::Batch batch(world);
        bar = &world.Create("BossBar").Add<core::PlayerWaveBossHealth>();
        bar->destroyOnDeath = false;
    }
    bool died = false;
    // Attached after the batch has closed but before any frame, so the callback sees the death
    // only because it happens in the first frame and not during creation.
    bar->OnDeath().Add([&] { died = true; });
    Frames(1);
    EXPECT_TRUE(died);
}

}  // namespace
}  // namespace sides_test
