/*
 * Drives the match state machine frame by frame and checks when it moves from Starting to Running
 * and on to Victory or Defeat. Match builds a complete scene whose two sides can be switched to
 * fallen through a flag, and it records each state the manager enters. Tests change a flag, the
 * pause or the speed, then step the world, because the outcome is judged during a frame and not at
 * the call. Speed and pause meet in one value, the world's time scale.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "game/Scripts/Game/Camera/CameraController.h"
#include "game/Scripts/Game/GameManager/GameManager.h"
#include "game/Scripts/Game/PlayerStructures/Spawner.h"
#include "tests/support/Frames.h"

namespace {

using namespace selvane::keldwyn::core;
using EState = GameManager::EState;

// The flag can only take life away: the base check still has to pass, so this side counts as
// fallen without a spawner even while alive is true.
struct ScriptedHuman : HumanPlayerManager {
    bool alive = true;
    bool IsAlive() const override { return alive && HumanPlayerManager::IsAlive(); }
};
// The base check is left out here, so the flag alone decides and no orc units or buildings have to
// be placed.
struct ScriptedOrc : OrcPlayerManager {
    bool alive = true;
    bool IsAlive() const override { return alive; }
};

// A human side without a spawner has fallen.
void AddHumanSpawner(eng::World& world) {
    eng::Object& spawner = world.Create("HumanSpawner");
    spawner.SetTag("Spawner");
    spawner.Add<Spawner>().team = Team::Human;
}

// A battle scene with scripted sides, a placed level and a camera.
struct Match {
    // The world owns the objects; the raw pointers below borrow from it and are valid only as long
    // as this world lives.
    eng::World world;
    GameManager* manager = nullptr;
    ScriptedHuman* human = nullptr;
    ScriptedOrc* orc = nullptr;
    CameraController* camera = nullptr;
    std::vector<EState> entered;
    static constexpr float kFrame = 0.05f;

    explicit Match(bool withWaves = true, std::function<void(GameManager&)> configure = {}) {
        // Holding the batch open until the constructor ends lets the manager start with its
        // references already wired. Whatever configure changes is in place by then too.
        eng::World::Batch batch(world);
        camera = &world.Create("Camera").Add<CameraController>();
        eng::Object& parent = world.Create("Level");
        auto& level = world.Create("Level1", &parent).Add<LevelManager>();
        // Without this definition the level is still found, but there is nothing to beat, so a
        // fallen orc side does not bring a victory.
        if (withWaves) level.waveSO = std::make_shared<const WaveSO>();
        eng::Object& root = world.Create("GameManager");
        manager = &root.Add<GameManager>();
        auto& counters = root.Add<GameMetadataManager>();
        human = &world.Create("Human").Add<ScriptedHuman>();
        human->team = Team::Human;
        AddHumanSpawner(world);
        orc = &world.Create("Orc").Add<ScriptedOrc>();
        orc->team = Team::Orc;
        auto& waves = world.Create("Waves").Add<WaveManager>();
        manager->humanPlayer = human;
        manager->orcPlayer = orc;
        manager->gameMetadataManager = &counters;
        manager->levelParent = &parent;
        manager->waveManager = &waves;
        // Subscribing inside the batch means that Starting is recorded as well. The handler keeps
        // this pointer, so a Match has to stay where it was built and must not be copied or moved.
        manager->OnStateEnterEvent.Add([this](EState s) { entered.push_back(s); });
        if (configure) configure(*manager);
    }
    void Frames(int n) { test_support::StepFrames(world, n, kFrame); }
};

TEST(GameManager, StartsAndEntersRunningAfterAQuarterSecondOfGameTime) {
    eng::LogCapture log;
    Match m;
    m.Frames(1);
    EXPECT_EQ(m.manager->CurrentState(), EState::Starting);
    EXPECT_TRUE(log.Contains("Changed game state from <None> to <Starting>."));
    EXPECT_TRUE(log.Contains("New time scale: 1"));
    m.Frames(3);  // 0.2 s of game time
    EXPECT_EQ(m.manager->CurrentState(), EState::Starting);
    // The first frame enters Starting and the wait is counted from there: five more frames of 0.05
    // s make up the quarter second, so Running is reached with the sixth.
    m.Frames(2);
    EXPECT_TRUE(m.manager->IsRunning());
    EXPECT_TRUE(log.Contains("Changed game state from <Starting> to <Running>."));
    EXPECT_EQ(m.entered, (std::vector<EState>{EState::Starting, EState::Running}));
    EXPECT_NE(m.manager->LevelManager(), nullptr) << "the placed level is used";
    EXPECT_NE(m.manager->WaveManager()->WaveSO(), nullptr) << "and its waves handed over";
}

TEST(GameManager, StaysInStartingWhilePausedAndGoesOnOnceThePauseEnds) {
    Match m;
    m.Frames(1);
    m.manager->SetPauseCount(1);
    EXPECT_EQ(m.world.TimeScale(), 0);
    // Twenty frames are a full second of real time, four times the wait. The state holds because
    // the wait counts scaled time, which stands still at scale 0.
    m.Frames(20);
    EXPECT_EQ(m.manager->CurrentState(), EState::Starting);
    m.manager->SetPauseCount(0);
    m.Frames(6);
    EXPECT_TRUE(m.manager->IsRunning());
}

TEST(GameManager, PauseCountAndSpeedLevelDriveTheTimeScale) {
    eng::LogCapture log;
    Match m;
    m.Frames(1);
    log.Clear();
    m.manager->SetTimeScaleLevel(1);  // unchanged: no log, no write
    EXPECT_EQ(log.Count("New time scale: "), 0u);
    m.manager->SetTimeScaleLevel(2);
    EXPECT_EQ(m.world.TimeScale(), 2);
    // There are two speeds, and asking for the one after the last wraps round to 1. A caller can
    // therefore pass the current level plus one to cycle through them.
    m.manager->SetTimeScaleLevel(3);
    EXPECT_EQ(m.manager->TimeScaleLevel(), 1);
    EXPECT_EQ(m.world.TimeScale(), 1);

    m.manager->SetPauseCount(2);
    m.manager->SetTimeScaleLevel(2);
    EXPECT_EQ(m.world.TimeScale(), 0) << "stored, held by the pause";
    m.manager->SetPauseCount(0);
    EXPECT_EQ(m.world.TimeScale(), 2);

    log.Clear();
    // A negative count is clamped to 0, so an extra release cannot leave the counter below zero
    // and swallow the next pause. The scale is written again even so, which the log line shows.
    m.manager->SetPauseCount(-1);
    EXPECT_EQ(m.manager->PauseCount(), 0);
    EXPECT_EQ(log.Count("New time scale: 2"), 1u) << "applied again although nothing changed";
}

TEST(GameManager, RunningEndsInDefeatOrVictory) {
    struct Case {
        const char* what;
        bool humanAlive, orcAlive, waves, surrender;
        EState expected;
    };
    // The first case fixes the order of the checks: the human side is looked at before the orc
    // side, so losing both at once is a defeat. The surrender case shows that giving up loses even
    // with both sides alive.
    const Case cases[] = {
        {"both sides down in one frame", false, false, true, false, EState::Defeat},
        {"human side down", false, true, true, false, EState::Defeat},
        {"orc side beaten", true, false, true, false, EState::Victory},
        {"surrender", true, true, true, true, EState::Defeat},
        {"no wave definition: nothing to beat", true, false, false, false, EState::Running},
        {"both alive", true, true, true, false, EState::Running},
    };
    for (const Case& c : cases) {
        Match m(c.waves);
        m.Frames(6);
        ASSERT_TRUE(m.manager->IsRunning()) << c.what;
        EXPECT_TRUE(m.camera->ManualMoveEnabled) << c.what;
        m.human->alive = c.humanAlive;
        m.orc->alive = c.orcAlive;
        if (c.surrender) m.manager->Surrender();
        m.Frames(1);
        EXPECT_EQ(m.manager->CurrentState(), c.expected) << c.what;
        EXPECT_EQ(m.manager->HasSurrender(), c.surrender) << c.what;
        EXPECT_EQ(m.camera->ManualMoveEnabled, c.expected == EState::Running) << c.what;
    }
}

TEST(GameManager, ASurrenderDuringStartingIsADefeatInTheFirstRunningFrame) {
    Match m;
    m.Frames(1);
    m.manager->Surrender();
    // These five frames end with the step that enters Running. The outcome is not judged in that
    // same step, so the stored surrender takes effect one frame later.
    m.Frames(5);
    EXPECT_EQ(m.entered, (std::vector<EState>{EState::Starting, EState::Running}));
    m.Frames(1);
    EXPECT_EQ(m.entered.back(), EState::Defeat);
}

TEST(GameManager, AResultStateResetsSpeedAndPauseAndIsFinal) {
    Match m;
    m.Frames(6);
    m.manager->SetTimeScaleLevel(2);
    m.manager->SetPauseCount(1);  // a pausing screen still open
    m.orc->alive = false;
    // The pause holds the time scale at 0 here, yet the victory is still found, so the check for
    // an outcome must not depend on game time passing.
    m.Frames(1);
    EXPECT_EQ(m.manager->CurrentState(), EState::Victory);
    EXPECT_EQ(m.manager->PauseCount(), 0);
    EXPECT_EQ(m.manager->TimeScaleLevel(), 1);
    EXPECT_EQ(m.world.TimeScale(), 1);
    EXPECT_TRUE(m.manager->BlockWorldClick);
    // The result state has already reset the count to 0, so this late release asks for -1 and
    // relies on the clamp.
    m.manager->SetPauseCount(m.manager->PauseCount() - 1);  // the screen closes later
    EXPECT_EQ(m.manager->PauseCount(), 0);
    m.human->alive = false;
    m.Frames(3);
    EXPECT_EQ(m.entered.back(), EState::Victory);
    eng::LogCapture log;
    m.manager->ChangeGameState(EState::Victory);
    EXPECT_TRUE(log.Lines().empty()) << "a change to the current state is silent";
}

TEST(GameManager, GetPlayerByTeamGivesTheOrcSideForOrcAndTheHumanSideOtherwise) {
    Match m;
    // No frame has been stepped yet: the lookup needs only the two player references, not a
    // started match.
    EXPECT_EQ(m.manager->GetPlayerByTeam(Team::Orc), m.orc);
    EXPECT_EQ(m.manager->GetPlayerByTeam(Team::Human), m.human);
    EXPECT_EQ(m.manager->GetPlayerByTeam(Team::None), m.human);
    EXPECT_EQ(m.manager->GetMainTeam(), Team::Human);
}

TEST(GameManager, AMissingLevelIsAnErrorAndNeverAVictory) {
    eng::LogCapture log;
    eng::World world;
    GameManager* manager = nullptr;
    {
        eng::World::Batch batch(world);
        manager = &world.Create("GameManager").Add<GameManager>();
        auto& orc = world.Create("Orc").Add<ScriptedOrc>();
        orc.team = Team::Orc;
        orc.alive = false;
        manager->orcPlayer = &orc;
        manager->humanPlayer = &world.Create("Human").Add<ScriptedHuman>();
        manager->HumanPlayer()->team = Team::Human;
        AddHumanSpawner(world);
        manager->waveManager = &world.Create("Waves").Add<WaveManager>();
        // The source is set last in the batch, yet the error names level 7, so the level is looked
        // up when the batch closes. No level parent is given here, which leaves the id as the way
        // to find one.
        manager->levelIdSource = [] { return 7; };
    }
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Levels/Level7"), 1u);
    EXPECT_EQ(manager->LevelManager(), nullptr);
    // Half a second is enough to reach Running and judge the outcome several times. The orc side
    // is down throughout, so a missing level must block the victory.
    test_support::StepFrames(world, 10, 0.05f);
    EXPECT_TRUE(manager->IsRunning());
}

}  // namespace
