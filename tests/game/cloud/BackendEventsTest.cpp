/*
 * Checks that game events and statistics reach the backend with the right names and values, and
 * that the answers only end up in the log. The fake backend keeps each call pending until the test
 * answers it by its index, and a world step then delivers the answers. Two smaller tests cover
 * sending without a backend and the start of the social SDK.
 */
#include <gtest/gtest.h>

#include "game/Scripts/Cloud/Events/PlayFabEvents.h"
#include "game/Scripts/Cloud/Facebook/FacebookController.h"
#include "services/backend/FakeBackendClient.h"
#include "services/social/SocialSdk.h"

namespace selvane::keldwyn::cloud {
namespace {

using svc::Operation;

class BackendEvents : public ::testing::Test {
protected:
    // The world owns the fake and the fixture keeps a plain pointer to it. The backend is provided
    // before the component is added, so it is there however early the component looks for it.
    BackendEvents() {
        backend = &static_cast<svc::FakeBackendClient&>(
            world.Provide<svc::BackendClient>(std::make_unique<svc::FakeBackendClient>()));
        events = &world.Create("Events").Add<PlayFabEvents>();
    }
    eng::World world;
    svc::FakeBackendClient* backend = nullptr;
    PlayFabEvents* events = nullptr;
    eng::LogCapture log;
};

TEST_F(BackendEvents, AVictorySendsItsEventAndBothStatisticsAndOnlyLogsTheAnswers) {
    ASSERT_TRUE(events->SendLevelSuccessEvent(7).Ok());
    ASSERT_TRUE(events->UpdateMaxAdventureLevelStat(7).Ok());
    ASSERT_TRUE(events->UpdateGameCountStat(13).Ok());
    ASSERT_TRUE(events->SendLevelFailedEvent(4).Ok());
    ASSERT_EQ(backend->PendingCount(), 4u);
    // Pending calls stand in the order they were sent: success event, level statistic, game count,
    // failure event.
    const auto& success = backend->Pending(0);
    EXPECT_EQ(success.operation, Operation::WriteEvent);
    EXPECT_EQ(success.name, "level_success");
    EXPECT_EQ(success.body, (svc::EventBody{{"level", std::int64_t{7}}}));
    EXPECT_EQ(backend->Pending(1).statistics.size(), 1u);
    EXPECT_EQ(backend->Pending(1).statistics[0].name, "AdventureMaxLevel");
    EXPECT_EQ(backend->Pending(1).statistics[0].value, 7);
    EXPECT_EQ(backend->Pending(2).statistics[0].name, "GameCount");
    EXPECT_EQ(backend->Pending(2).statistics[0].value, 13);
    EXPECT_EQ(backend->Pending(3).name, "level_failed");
    EXPECT_EQ(backend->Pending(3).body, (svc::EventBody{{"level", std::int64_t{4}}}));

    // Answered in another order than sent; failures are logged and nothing is retried.
    backend->SucceedDone(2);
    // An answered call leaves the pending list and the later ones move down. With the game count
    // gone, index 1 is the level statistic; then index 0 is the success event, and after it index
    // 0 is the failure event.
    backend->Fail(1, svc::BackendCode::InvalidStatistic, "the statistic is refused");
    backend->SucceedDone(0);
    backend->Fail(0, svc::BackendCode::ConnectionFailed, "the server is gone");
    world.Step(0.016f);
    EXPECT_EQ(log.Count("GameCount stats: 13"), 1u);
    EXPECT_EQ(log.Count("SendLevelCompletedEvent Event PlayStream OK"), 1u);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "the statistic is refused"), 1u);
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "(1440)"), 0u) << "a statistic logs the message only";
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "Error PlayFab Event : ConnectionFailed (2000)"), 1u);
    // The history keeps answered calls too, so a retry would make it five.
    EXPECT_EQ(backend->History().size(), 4u);
}

TEST(BackendEventsOffline, ASendWithoutABackendFailsAtOnce) {
    eng::World world;
    auto& events = world.Create("Events").Add<PlayFabEvents>();
    // The returned result already carries the failure; no world step is needed to learn of it.
    EXPECT_FALSE(events.SendLevelSuccessEvent(1).Ok());
    EXPECT_FALSE(events.UpdateGameCountStat(1).Ok());
}

TEST(SocialStart, TheSdkIsStartedThenTheAppReportedActivated) {
    eng::World world;
    auto& sdk = world.Provide(std::make_unique<svc::SocialSdk>());
    world.Create("Social").Add<FacebookController>();
    eng::LogCapture log;
    // Allows up to three steps for the start and stops at the first activation; if none comes, the
    // checks below report it.
    for (int i = 0; i < 3 && sdk.Activations() == 0; ++i)
        world.Step(0.016f);
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(sdk.Activations(), 1);
    EXPECT_EQ(log.Count("FB init start..."), 1u);
    EXPECT_EQ(log.Count("FB init done, activing app..."), 1u);
}

}  // namespace
}  // namespace selvane::keldwyn::cloud
