/*
 * Checks signing in as a guest: a random identifier is created and kept in the preferences, sent
 * to the backend, and used again on later tries. The tests start a sign-in task, inspect the
 * pending request, answer it and step frames until the task ends, then look at the player id, the
 * log and any follow-up request. The last test checks the random names given to new accounts.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "tests/game/cloud/CloudWorld.h"

namespace selvane::keldwyn::cloud {
namespace {

using svc::BackendCode;
using svc::Operation;
using testing::CloudWorld;

constexpr std::string_view kIdKey = CustomIdAuthenticationMethod::CustomIdKey;

class GuestSignIn : public ::testing::Test {
protected:
    void SetUp() override { env.Frame(); }
    // Signs in, answers with the given outcome, and runs the frames the answer takes.
    eng::Result<void> SignIn(const std::function<void(std::size_t)>& answer,
                             AuthMethodType type = AuthMethodType::Guest) {
        // The request is already pending when SignInAsync returns, so the next line can use its
        // index without waiting for a frame.
        const eng::Task<void> task = env.authentication->SignInAsync(type);
        answer(*env.Pending(Operation::SignIn));
        env.FramesUntil([&] { return task.Finished(); }, 10);
        // A task still running after ten frames is turned into a failure, so the caller sees a
        // failed check and does not read an outcome that is not there.
        return task.Finished() ? task.Outcome() : eng::Result<void>(eng::Failure{"did not finish"});
    }
    CloudWorld env;
    eng::LogCapture log;
};

TEST_F(GuestSignIn, AFirstStartStoresARandomIdentifierBeforeAskingAndNeverLogsIt) {
    ASSERT_FALSE(env.preferences->HasKey(kIdKey));
    const int flushes = env.preferences->flushes;
    const eng::Task<void> task = env.authentication->SignInAsync(AuthMethodType::Guest);
    ASSERT_TRUE(env.preferences->HasKey(kIdKey)) << "stored before the backend is asked";
    const std::string id = env.preferences->GetString(kIdKey);
    // The form of a random version 4 UUID: the third group starts with 4 and the fourth with 8, 9,
    // a or b.
    EXPECT_TRUE(std::regex_match(
        id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << id;
    const auto& request = env.backend->Pending(*env.Pending(Operation::SignIn));
    EXPECT_EQ(request.customId, id);
    EXPECT_TRUE(request.createAccount);
    EXPECT_EQ(env.preferences->flushes, flushes) << "kept by the store's next flush, not one of its own";

    env.backend->SucceedSignIn(*env.Pending(Operation::SignIn), {"NEW-PLAYER", true});
    env.FramesUntil([&] { return task.Finished(); }, 10);
    ASSERT_TRUE(task.Outcome().Ok());
    EXPECT_EQ(env.authentication->PlayerId(), "NEW-PLAYER");
    EXPECT_EQ(log.Count("Sign in done: NEW-PLAYER"), 1u);
    EXPECT_EQ(log.Count("New cloud player account."), 1u);
    // The display name is requested only after an answer that marks the account as newly created.
    const auto name = env.Pending(Operation::SetDisplayName);
    ASSERT_TRUE(name) << "a new account is named";
    // An adjective, a noun and a number of at most five digits without leading zeros, such as
    // "DarkWolf0".
    EXPECT_TRUE(std::regex_match(
        env.backend->Pending(*name).name,
        std::regex("(Swift|Silent|Mighty|Crazy|Happy|Dark)(Tiger|Wolf|Eagle|Ninja|Wizard|Ghost)"
                   "(0|[1-9][0-9]{0,4})")));
    for (const eng::LogLine& line : log.Lines())
        EXPECT_EQ(line.text.find(id), std::string::npos) << line.text;
}

TEST_F(GuestSignIn, AFailedSignInKeepsTheIdentifierAndTheLocalIdForTheNextTry) {
    EXPECT_EQ(env.authentication->PlayerId(), "LocalPlayerId");
    const eng::Result<void> failed =
        SignIn([&](std::size_t i) { env.backend->Fail(i, BackendCode::ConnectionFailed, "no network"); });
    ASSERT_FALSE(failed.Ok());
    EXPECT_NE(failed.Error().find("no network"), std::string::npos) << "the backend's report";
    EXPECT_EQ(log.Count(eng::LogLevel::Error, "no network"), 1u);
    EXPECT_EQ(env.authentication->PlayerId(), "LocalPlayerId");
    const std::string id = env.preferences->GetString(kIdKey);

    ASSERT_TRUE(SignIn([&](std::size_t i) { env.backend->SucceedSignIn(i, {"P7", false}); }).Ok());
    // The second try sends the identifier stored by the first, so a failed start does not leave
    // the player with a different account later.
    EXPECT_EQ(env.backend->History().back().customId, id);
    EXPECT_EQ(env.authentication->PlayerId(), "P7");
    EXPECT_FALSE(env.Pending(Operation::SetDisplayName)) << "an existing account keeps its name";

    // A third sign-in fails after a good one, to show that the player id is replaced only on
    // success.
    ASSERT_FALSE(SignIn([&](std::size_t i) { env.backend->Fail(i, BackendCode::StoreFailure); }).Ok());
    EXPECT_EQ(env.authentication->PlayerId(), "P7") << "a later failure keeps the last id";
}

TEST_F(GuestSignIn, ATypeWithoutAMethodSignsInAsAGuest) {
    // There is no method for this type, so the sign-in below has to fall back to the guest one.
    EXPECT_EQ(env.authentication->GetAuthenticationMethod(AuthMethodType::Facebook), nullptr);
    ASSERT_TRUE(SignIn(
                    [&](std::size_t i) {
                        env.backend->SucceedSignIn(i, {"P2", false});
                    },
                    AuthMethodType::Facebook)
                    .Ok());
    EXPECT_EQ(env.authentication->PlayerId(), "P2");
    EXPECT_FALSE(env.authentication->IsAlreadyLink(AuthMethodType::Guest));
    const eng::Task<bool> link = env.authentication->LinkAsync(AuthMethodType::Guest);
    // Linking ends at once, without a frame, and its outcome is a failure, which is not the same
    // as a successful answer of false.
    ASSERT_TRUE(link.Finished());
    EXPECT_FALSE(link.Outcome().Ok()) << "linking is not supported";
}

TEST(RandomUsername, DrawsEveryWordAndNumbersBelowTheBound) {
    // A fixed seed makes the 2000 draws the same on each run, so the checks on them cannot fail by
    // chance.
    eng::Random random(7);
    std::set<std::string> adjectives, nouns;
    const std::regex form(
        "(Swift|Silent|Mighty|Crazy|Happy|Dark)(Tiger|Wolf|Eagle|Ninja|Wizard|Ghost)(0|[1-9][0-9]*)");
    int highest = 0;
    for (int i = 0; i < 2000; ++i) {
        const std::string name = AuthenticationManager::GenerateRandomUsername(random);
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(name, parts, form)) << name;
        adjectives.insert(parts[1]);
        nouns.insert(parts[2]);
        highest = std::max(highest, std::stoi(parts[3]));
    }
    EXPECT_EQ(adjectives.size(), 6u);
    EXPECT_EQ(nouns.size(), 6u);
    // The bound itself is excluded, so 99998 is the highest number allowed. The check after it
    // makes sure the draws also reach the top tenth of the range, which a smaller bound would
    // miss.
    EXPECT_LT(highest, 99999);
    EXPECT_GT(highest, 90000);
}

}  // namespace
}  // namespace selvane::keldwyn::cloud
