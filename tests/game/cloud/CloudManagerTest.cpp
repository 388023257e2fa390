/*
 * Drives CloudManager from start-up to a return from the background, against a backend whose calls
 * wait for the test's answers. The start-up tests sign in, answer the time and save reads, and
 * compare the recorded progress, errors and hand-overs. Later groups check which backend codes
 * cause a new sign-in, when a pending save is uploaded, and how long a pause must last before the
 * session is refreshed. Time moves only as the tests step frames or advance the manual clock, so
 * delays are counted in frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/cloud/CloudWorld.h"

namespace selvane::keldwyn::cloud {
namespace {

using namespace std::chrono_literals;
using svc::BackendCode;
using svc::Operation;
using testing::CloudWorld;

// More than a year after the fixture's device clock, which starts in March 2025, so a session date
// close to it can only come from the server's answer.
const eng::UtcTime kServerTime = eng::FromUnixSeconds(1'800'000'000);

// Sets just the two values the tests look at: saveId decides which save is the newer one, and gold
// shows which one was kept.
core::Save CloudSave(int saveId, int gold) {
    core::Save save;
    save.MetaData.saveId = saveId;
    save.PlayerData.inventory.gold = gold;
    return save;
}

// The start-up chain as the loading page runs it, with what it hands over recorded.
class StartupChain : public ::testing::Test {
protected:
    // The listeners are added before a test calls StartProcess, because the first progress value
    // is reported before that call returns and a later listener would miss it.
    void SetUp() override {
        env.Frame();  // first frames: the save controller and the session listen to the bridge
        env.cloud->OnLoadingUpdateEvent.Add([this](float v) { progress.push_back(v); });
        env.cloud->OnLoadingErrorEvent.Add([this](const std::string& m) { errors.push_back(m); });
        env.cloud->OnSaveFetchedEvent.Add([this](const core::Save&) { handedOver.push_back("save"); });
        env.cloud->OnServerDateFetchedEvent.Add([this](eng::UtcTime) { handedOver.push_back("date"); });
    }
    // Frames until the chain has asked for the call, then answers it.
    bool Answer(Operation operation, const std::function<void(std::size_t)>& answer) {
        // Gives up with false once the frame limit is reached, so a call that is never made fails
        // the test instead of hanging it.
        if (!env.FramesUntil([&] { return env.Pending(operation).has_value(); })) return false;
        // The index is looked up at the moment of answering, since it is only good until another
        // pending call is answered.
        answer(*env.Pending(operation));
        return true;
    }
    // The chain reports 1.0 last whether it succeeded or failed, so that value marks the end in
    // both cases.
    bool Ended() {
        return env.FramesUntil([&] { return !progress.empty() && progress.back() == 1.0f; });
    }

    CloudWorld env;
    eng::LogCapture log;
    std::vector<float> progress;
    std::vector<std::string> errors;
    std::vector<std::string> handedOver;
};

TEST_F(StartupChain, SignsInThenHandsTheNewerSaveOverBeforeTheServerTime) {
    // The local save gets some gold of its own, so the final 900 shows that the cloud save
    // replaced it and was not added to it, which would give 905.
    env.saves->AddGold(5);
    env.saves->Save(false);  // local saveId 1
    env.cloud->StartProcess();
    EXPECT_EQ(env.cloud->LoadingValue(), 0.2f) << "before StartProcess returns";
    ASSERT_TRUE(Answer(Operation::SignIn, [&](std::size_t i) {
        env.backend->SucceedSignIn(i, {"P1", false});
    }));
    // The save is answered first and the time is held back, to show that one finished read alone
    // hands nothing over.
    ASSERT_TRUE(Answer(Operation::ReadPlayerData, [&](std::size_t i) {
        env.backend->SucceedReadPlayerData(i, {{"SaveData", CloudSave(7, 900).ToJson()}, {"Other", "x"}});
    }));
    EXPECT_EQ(handedOver.size(), 0u) << "nothing before both reads are in";
    ASSERT_TRUE(Answer(Operation::GetServerTime,
                       [&](std::size_t i) { env.backend->SucceedServerTime(i, kServerTime); }));
    ASSERT_TRUE(Ended());

    // 0.2 comes at the start, 0.4 once the sign-in is answered, 0.6 on the way through the reads
    // and 1.0 at the end.
    EXPECT_EQ(progress, (std::vector<float>{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_EQ(handedOver, (std::vector<std::string>{"save", "date"}));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(env.saves->Gold(), 900) << "adopted: 7 > 1";
    EXPECT_EQ(env.authentication->PlayerId(), "P1");
    EXPECT_EQ(env.cloud->GetPlayerId(), "P1");
    EXPECT_LT(env.session->Date() - kServerTime, 1s) << "the server's time is the game clock";
    EXPECT_EQ(log.Count("Cloud process error: "), 0u);
}

// One row per outcome of the chain: which calls fail, what the backend holds, and the progress,
// hand-overs and error expected from that.
struct FailureCase {
    const char* name;
    bool signInFails;
    bool timeFails;
    bool saveFails;
    const char* saveData;  // the "SaveData" text the backend holds; null: none
    std::vector<float> progress;
    std::vector<std::string> handedOver;
    const char* error;  // in the one "Cloud process error: " line, or null for none
};

class StartupChainCases : public StartupChain, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(StartupChainCases, EndsAtOneAndHandsOverNothingAfterAFailure) {
    const FailureCase& c = GetParam();
    env.cloud->StartProcess();
    ASSERT_TRUE(Answer(Operation::SignIn, [&](std::size_t i) {
        c.signInFails ? env.backend->Fail(i, BackendCode::ConnectionFailed, "sign-in down")
                      : env.backend->SucceedSignIn(i, {"P1", false});
    }));
    // After a failed sign-in the chain asks for neither read. Waiting for them here would run into
    // the frame limit, so they are skipped and their request counts are checked to be zero further
    // down.
    if (!c.signInFails) {
        // The opposite order to the successful run above: here the time is answered before the
        // save, so the chain has to cope with either one arriving first.
        ASSERT_TRUE(Answer(Operation::GetServerTime, [&](std::size_t i) {
            c.timeFails ? env.backend->Fail(i, BackendCode::StoreFailure, "time down")
                        : env.backend->SucceedServerTime(i, kServerTime);
        }));
        ASSERT_TRUE(Answer(Operation::ReadPlayerData, [&](std::size_t i) {
            if (c.saveFails) {
                env.backend->Fail(i, BackendCode::StoreFailure, "data down");
            } else {
                svc::PlayerData data;
                // Without a text the answer is a success with no "SaveData" entry. That means a
                // player with no cloud save yet, which is no error: the date is still handed over.
                if (c.saveData) data["SaveData"] = c.saveData;
                env.backend->SucceedReadPlayerData(i, data);
            }
        }));
    }
    ASSERT_TRUE(Ended());
    EXPECT_EQ(progress, c.progress);
    EXPECT_EQ(handedOver, c.handedOver);
    EXPECT_EQ(env.saves->Gold(), 0) << "the local save stays";
    if (!c.error) {
        EXPECT_EQ(log.Count("Cloud process error: "), 0u);
        EXPECT_TRUE(errors.empty());
        return;
    }
    // Exactly one line, even when both reads fail; the row for that case expects the time's
    // message in it.
    ASSERT_EQ(log.Count(eng::LogLevel::Error, "Cloud process error: "), 1u);
    for (const eng::LogLine& line : log.Lines()) {
        if (line.text.starts_with("Cloud process error: ")) {
            EXPECT_NE(line.text.find(c.error), std::string::npos) << line.text;
        }
    }
    // The loading page's listener hears of the failure once as well, with the same cause as the
    // log line.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    if (c.signInFails) {
        EXPECT_EQ(env.Requests(Operation::GetServerTime), 0u);
        EXPECT_EQ(env.Requests(Operation::ReadPlayerData), 0u);
        // The id stays at its local default because no account was reached.
        EXPECT_EQ(env.authentication->PlayerId(), "LocalPlayerId");
    }
}

// Progress skips 0.6 only when the sign-in fails; a failed read still passes it. The two damaged
// saves differ in kind: one is valid JSON with a word where saveId needs a number, the other is
// not JSON at all, and both end in the same message. The row names become test names, so they must
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupChainCases,
    ::testing::Values(
        FailureCase{"SignInFails", true, false, false, nullptr, {0.2f, 0.4f, 1.0f}, {}, "sign-in down"},
        FailureCase{"NoCloudSave", false, false, false, nullptr, {0.2f, 0.4f, 0.6f, 1.0f}, {"date"}, nullptr},
        FailureCase{"TimeFails", false, true, false, nullptr, {0.2f, 0.4f, 0.6f, 1.0f}, {}, "time down"},
        FailureCase{"SaveFails", false, false, true, nullptr, {0.2f, 0.4f, 0.6f, 1.0f}, {}, "data down"},
        FailureCase{"BothFailTheTimeIsReported",
                    false,
                    true,
                    true,
                    nullptr,
                    {0.2f, 0.4f, 0.6f, 1.0f},
                    {},
                    "time down"},
        FailureCase{"UnreadableCloudSave",
                    false,
                    false,
                    false,
                    "{\"MetaData\": {\"saveId\": \"nine\"}}",
                    {0.2f, 0.4f, 0.6f, 1.0f},
                    {},
                    "the cloud save cannot be read"},
        FailureCase{"NotJsonCloudSave",
                    false,
                    false,
                    false,
                    "{not json",
                    {0.2f, 0.4f, 0.6f, 1.0f},
                    {},
                    "the cloud save cannot be read"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupChain, AnUnreadableCloudSaveIsLoggedAsAFailedReadAndNeverAdopted) {
    env.cloud->StartProcess();
    ASSERT_TRUE(Answer(Operation::SignIn, [&](std::size_t i) {
        env.backend->SucceedSignIn(i, {"P1", false});
    }));
    ASSERT_TRUE(Answer(Operation::GetServerTime,
                       [&](std::size_t i) { env.backend->SucceedServerTime(i, kServerTime); }));
    // With saveId 50 against a local 0 this save would win if it were accepted, and its 9999 gold
    // would show. Cutting the text in half leaves JSON that is never closed.
    std::string damaged = CloudSave(50, 9999).ToJson();
    damaged.resize(damaged.size() / 2);
    ASSERT_TRUE(Answer(Operation::ReadPlayerData, [&](std::size_t i) {
        env.backend->SucceedReadPlayerData(i, {{"SaveData", damaged}});
    }));
    ASSERT_TRUE(Ended());
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "GetPlayerSave failed: the cloud save cannot be read"), 1u);
    EXPECT_EQ(env.saves->MetaData().saveId, 0);
    EXPECT_EQ(env.saves->Gold(), 0);
    EXPECT_EQ(env.Requests(Operation::SignIn), 1u) << "not a backend code: no new sign-in";
}

// Codes 1074 and 1100 on the time read, the save read or an upload start one new sign-in; the
// failed request is not sent again. Other codes start nothing.
struct SignInRuleCase {
    Operation failing;
    int code;
};

class NewSignInRule : public StartupChain, public ::testing::WithParamInterface<SignInRuleCase> {};

// Runs the start-up chain with one operation failing with the given code, then counts sign-ins:
// the first one, plus one more for a session code. An upload is tested after the chain has ended,
// so in those rows both reads succeed.
TEST_P(NewSignInRule, OnlyTheSessionCodesSignInAgainAndNothingIsResent) {
    const auto [failing, code] = GetParam();
    const bool signsIn = code == 1074 || code == 1100;
    env.cloud->StartProcess();
    ASSERT_TRUE(Answer(Operation::SignIn, [&](std::size_t i) {
        env.backend->SucceedSignIn(i, {"P1", false});
    }));
    for (const Operation read : {Operation::GetServerTime, Operation::ReadPlayerData})
        ASSERT_TRUE(Answer(read, [&](std::size_t i) {
            if (read == failing) {
                env.backend->Fail(i, code);
            } else if (read == Operation::GetServerTime) {
                env.backend->SucceedServerTime(i, kServerTime);
            } else {
                // An empty answer is enough here: it counts as having no cloud save and lets the
                // chain finish without an error.
                env.backend->SucceedReadPlayerData(i, {});
            }
        }));
    ASSERT_TRUE(Ended());
    if (failing == Operation::WritePlayerData) {
        // The upload leaves only after its delay of 1 s, about 60 frames, which is well inside the
        // 600 frames that Answer waits.
        env.cloud->SetSavePlayerData("{\"a\":1}");
        ASSERT_TRUE(Answer(Operation::WritePlayerData, [&](std::size_t i) { env.backend->Fail(i, code); }));
    }
    // Two seconds of frames, twice the upload delay, so a request sent again would have time to
    // show up.
    env.Frames(120);
    EXPECT_EQ(env.Requests(Operation::SignIn), signsIn ? 2u : 1u);
    EXPECT_EQ(env.Requests(failing), 1u) << "never sent again";
    if (signsIn) {
        // The renewed sign-in is made to fail too. The count must stay at two, or a backend that
        // is down would be asked to sign in over and over.
        env.backend->Fail(*env.Pending(Operation::SignIn), BackendCode::ConnectionFailed, "still down");
        env.Frames(3);
        EXPECT_EQ(log.Count(eng::LogLevel::Error, "Authentication error: "), 1u);
        EXPECT_EQ(env.Requests(Operation::SignIn), 2u) << "the rule never calls itself";
    }
}

// Gives the readable part of a test name, as in "TimeReadCode1074". Operations without a case
// share "Other", so two of them with the same code would give clashing test names.
std::string OperationName(Operation operation) {
    switch (operation) {
        case Operation::GetServerTime:
            return "TimeRead";
        case Operation::ReadPlayerData:
            return "SaveRead";
        case Operation::WritePlayerData:
            return "Upload";
        default:
            return "Other";
    }
}

// Each of the three operations is run with both session codes and with one other code, which must
// leave the sign-in count at one.
INSTANTIATE_TEST_SUITE_P(Codes, NewSignInRule,
                         ::testing::Values(SignInRuleCase{Operation::GetServerTime, 1074},
                                           SignInRuleCase{Operation::GetServerTime, 1100},
                                           SignInRuleCase{Operation::GetServerTime, 1500},
                                           SignInRuleCase{Operation::ReadPlayerData, 1074},
                                           SignInRuleCase{Operation::ReadPlayerData, 1100},
                                           SignInRuleCase{Operation::ReadPlayerData, 2000},
                                           SignInRuleCase{Operation::WritePlayerData, 1074},
                                           SignInRuleCase{Operation::WritePlayerData, 1100},
                                           SignInRuleCase{Operation::WritePlayerData, 1400}),
                         [](const auto& info) {
                             return OperationName(info.param.failing) + "Code" +
                                    std::to_string(info.param.code);
                         });

// The pending upload: the newest text leaves once, 1 s of game time after the last hand-over.
class Upload : public ::testing::Test {
protected:
    void SetUp() override { env.Frame(); }
    // Reads the history and not the pending list, so it covers uploads already answered as well as
    // those still waiting. A write without a "SaveData" entry makes at() throw and fails the test.
    std::vector<std::string> Uploaded() const {
        std::vector<std::string> texts;
        for (const auto& request : env.backend->History())
            if (request.operation == Operation::WritePlayerData) texts.push_back(request.data.at("SaveData"));
        return texts;
    }
    CloudWorld env;
};

TEST_F(Upload, ThreeSavesCloseTogetherUploadOnlyTheLastOneASecondAfterIt) {
    // The texts are handed over at frames 0, 24 and 48, and each one replaces the last and
    // restarts the delay. Were it not restarted, an upload would be due at frame 60, long before
    // the check at frame 102 that expects none.
    for (const char* text : {"first", "second", "third"}) {
        env.cloud->SetSavePlayerData(text);
        env.Frames(24);  // 0.4 s
    }
    env.Frames(30);  // 0.9 s after the third
    EXPECT_TRUE(Uploaded().empty());
    // That makes 61 frames since the third text, just past the full second.
    env.Frames(7);
    EXPECT_EQ(Uploaded(), (std::vector<std::string>{"third"}));
    EXPECT_TRUE(env.cloud->PendingSave().empty());
    env.Frames(120);
    EXPECT_EQ(Uploaded().size(), 1u);
}

TEST_F(Upload, ASaveOfTheControllerLeavesWithItsJsonAndIsLoggedOnceAccepted) {
    eng::LogCapture log;
    env.saves->AddGold(12);
    env.saves->Save(false);
    // Taken before any frame runs, so the upload is compared with the save exactly as it was
    // written.
    const std::string saved = env.saves->LocalSave().ToJson();
    // 62 frames are about 1.03 s, just enough for the delay to run out.
    env.Frames(62);
    ASSERT_EQ(Uploaded(), (std::vector<std::string>{saved}));
    env.backend->SucceedDone(*env.Pending(Operation::WritePlayerData));
    env.Frame();
    EXPECT_EQ(log.Count("Save uploaded successfully!"), 1u);
}

TEST_F(Upload, ClearedOrEmptyPendingSavesNeverLeave) {
    env.cloud->SetSavePlayerData("dropped");
    // Half a second, so the text is still waiting when it is cleared.
    env.Frames(30);
    env.cloud->ClearCacheSave();
    env.cloud->ForceSave();  // nothing pending: nothing to send
    env.Frames(180);
    EXPECT_TRUE(Uploaded().empty());
}

TEST_F(Upload, AForcedSaveLeavesOnTheNextFrameEvenWhenTheGameIsPaused) {
    // At time scale 0 frames still run but game time stands still, so the one-second delay cannot
    // run out.
    env.world.SetTimeScale(0);
    env.cloud->SetSavePlayerData("paused");
    env.Frames(120);
    EXPECT_TRUE(Uploaded().empty()) << "a plain hand-over waits for game time";
    env.saves->Save(true);
    const std::string saved = env.saves->LocalSave().ToJson();
    env.Frame();
    // Only the forced save has left: it took the place of the waiting "paused" text, which is not
    // sent on its own.
    EXPECT_EQ(Uploaded(), (std::vector<std::string>{saved}));
}

TEST(UploadWithoutBackend, IsLoggedAndDropped) {
    eng::World world;
    auto& cloud = world.Create("Cloud").Add<CloudManager>();
    eng::LogCapture log;
    cloud.SetSavePlayerData("{}");
    cloud.ForceSave();
    world.Step(0.016f);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Cloud save error: "), 1u);
    // The failed text is not kept for another try; the pending save is empty after the one step.
    EXPECT_TRUE(cloud.PendingSave().empty());
}

// A return after more than 30 minutes in the background starts the run again.
struct PauseCase {
    const char* name;
    std::chrono::milliseconds away;
    const char* storedDate;  // replaces what the pause wrote; null keeps it
    bool refreshed;
};

class LongPause : public ::testing::TestWithParam<PauseCase> {};

TEST_P(LongPause, RefreshesOnlyAfterMoreThanThirtyMinutesAway) {
    const PauseCase& c = GetParam();
    CloudWorld env;
    env.Frame();
    int refreshes = 0;
    env.cloud->OnSessionRefreshed.Add([&] { ++refreshes; });
    eng::LogCapture log;
    env.application->SetPaused(true);
    // Must come after the pause, which writes its own date and would overwrite this one, and
    // before the return, which reads it.
    if (c.storedDate) env.preferences->SetString("LastPauseDate", c.storedDate);
    env.clock->Advance(c.away);
    env.application->SetPaused(false);
    EXPECT_EQ(refreshes, c.refreshed ? 1 : 0);
    EXPECT_EQ(log.Count("Session refreshed."), c.refreshed ? 1u : 0u);
}

// The limit itself does not count as longer, although the stored date has lost its fraction of a
// second. A clock set back gives a negative time away. A date in any other form, even one that
// only adds milliseconds, leads to no refresh despite three hours away.
INSTANTIATE_TEST_SUITE_P(Cases, LongPause,
                         ::testing::Values(PauseCase{"ExactlyThirtyMinutes", 30min, nullptr, false},
                                           PauseCase{"ThirtyMinutesAndASecond", 30min + 1s, nullptr, true},
                                           PauseCase{"ClockSetBack", -2h, nullptr, false},
                                           PauseCase{"UnreadableDate", 3h, "27/12/2026 20:00:00", false},
                                           PauseCase{"DateWithMilliseconds", 3h, "2025-03-14T09:26:53.589Z",
                                                     false},
                                           PauseCase{"ADayAway", 24h, nullptr, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LongPauseDate, IsWrittenAtStartAndOnEveryPauseInWholeSecondsAndFlushed) {
    CloudWorld env;
    const auto& prefs = *env.preferences;
    EXPECT_EQ(prefs.GetString("LastPauseDate"), "2025-03-14T09:26:53Z") << "the start counts as a pause";
    const int flushes = env.preferences->flushes;
    env.clock->Advance(45min + 500ms);
    env.application->SetPaused(true);
    // 45 minutes after 09:26:53 is 10:11:53. The fraction dropped from the first date plus the
    // extra 500 ms passes the next whole second, which gives :54.
    EXPECT_EQ(prefs.GetString("LastPauseDate"), "2025-03-14T10:11:54Z");
    // One flush for each pause makes the date permanent before the application stays in the
    // background.
    EXPECT_EQ(env.preferences->flushes, flushes + 1);
    env.application->SetPaused(false);
    EXPECT_EQ(prefs.GetString("LastPauseDate"), "2025-03-14T10:11:54Z") << "a resume writes nothing";
    // Writing a date and reading it back loses only the part below a second, hence the floor on
    // the expected side.
    EXPECT_EQ(CloudManager::ParsePauseDate(CloudManager::FormatPauseDate(core::testing::TestTime())),
              std::chrono::floor<std::chrono::seconds>(core::testing::TestTime()));
}

}  // namespace
}  // namespace selvane::keldwyn::cloud
