/*
 * Signs the player in through one of the listed methods and keeps the resulting player id.
 * SignInAsync picks the method and starts its request, and the FinishSignIn routine waits for the
 * result, names a new account, stores the id and only then completes the caller's task. Awake must
 * come first, because it creates the guest method that the list and the fallback rely on.
 */
#include "game/Scripts/Cloud/Authentication/AuthenticationManager.h"

#include <array>

#include "engine/platform/Preferences.h"
#include "game/Scripts/Utils/Constants.h"
#include "services/backend/BackendClient.h"

namespace selvane::keldwyn::cloud {

namespace {

constexpr std::array<std::string_view, 6> kAdjectives{"Swift", "Silent", "Mighty", "Crazy", "Happy", "Dark"};
constexpr std::array<std::string_view, 6> kNouns{"Tiger", "Wolf", "Eagle", "Ninja", "Wizard", "Ghost"};
constexpr int kNumberBound = 99999;

}  // namespace

void AuthenticationManager::Awake() {
    SceneSingleton::Awake();
    customId = std::make_unique<cloud::CustomIdAuthenticationMethod>(GetWorld());
    // The list holds plain pointers; customId owns the object and has to live as long as the list
    // is used.
    authMethodList = {customId.get()};
}

IAuthenticationMethod* AuthenticationManager::GetAuthenticationMethod(AuthMethodType authType) const {
    for (IAuthenticationMethod* method : authMethodList)
        if (method->GetAuthenticationType() == authType) return method;
    return nullptr;
}

bool AuthenticationManager::IsAlreadyLink(AuthMethodType authType) const {
    const IAuthenticationMethod* method = GetAuthenticationMethod(authType);
    return method && method->IsAlreadyLinked();
}

eng::Task<bool> AuthenticationManager::LinkAsync(AuthMethodType authType) {
    IAuthenticationMethod* method = GetAuthenticationMethod(authType);
    return method ? method->LinkAsync() : eng::FromResult<bool>(false);
}

eng::Task<void> AuthenticationManager::SignInAsync(AuthMethodType type) {
    eng::TaskSource<void> done;
    IAuthenticationMethod* method = GetAuthenticationMethod(type);
    // A type without a listed method, such as Facebook, signs in as a guest instead of failing.
    // The check after it catches a call made before Awake.
    if (!method) method = customId.get();
    if (!method) {
        done.Fail("the sign-in manager has not been created");
        return done.GetTask();
    }
    // The result is taken on the main loop by a routine of this manager, which stops with it.
    if (StartRoutine(FinishSignIn(method->SignInAsync(), done)) == 0)
        done.Fail("the sign-in manager is not active");
    return done.GetTask();
}

// Login and done are taken by value, because the coroutine goes on after SignInAsync has returned
// and needs its own copies.
eng::Routine AuthenticationManager::FinishSignIn(eng::Task<LoginResult> login, eng::TaskSource<void> done) {
    co_await eng::WaitFor(login);
    const eng::Result<LoginResult>& result = login.Outcome();
    if (!result.Ok()) {
        done.Fail(result.Error());
        co_return;
    }
    // The name is only requested, not awaited, so a failure to set it does not fail the sign-in.
    if (result.Value().NewlyCreated) {
        eng::Log::Info("New cloud player account.");
        SetDisplayName(GenerateRandomUsername());
    }
    // Stored before the task completes, so whoever waits for it already reads the new id. The
    // failure path above leaves the previous id alone.
    playerId = result.Value().PlayerId;
    done.Complete(eng::Done());
}

void AuthenticationManager::SetDisplayName(std::string name) {
    svc::BackendClient* backend = GetWorld().Find<svc::BackendClient>();
    if (!backend) {
        eng::Log::Error("no game backend in this run: the display name is not set");
        return;
    }
    // Neither callback captures this, so the answer may come after the manager is gone.
    backend->SetDisplayName(
        std::move(name), [](const std::string& kept) { eng::Log::Info("Display name set to: " + kept); },
        [](const svc::BackendError& error) { eng::Log::Error(error.report); });
}

std::string AuthenticationManager::GenerateRandomUsername() {
    return GenerateRandomUsername(eng::Random::Global());
}

// The upper bounds are exclusive: indexes run from 0 to 5 and the number from 0 to 99998. Draws of
// 0, 1 and 42 give "SwiftWolf42". There are 6 x 6 x 99999 = 3,599,964 combinations and nothing
// here checks for repeats, so the name must not serve as a key.
std::string AuthenticationManager::GenerateRandomUsername(eng::Random& random) {
    const auto adjective = kAdjectives[static_cast<std::size_t>(random.Range(0, int(kAdjectives.size())))];
    const auto noun = kNouns[static_cast<std::size_t>(random.Range(0, int(kNouns.size())))];
    const int number = random.Range(0, kNumberBound);
    return std::string(adjective) + std::string(noun) + std::to_string(number);
}

// The default 1 is AuthMethodType::Guest, used both without a store and without a stored value.
AuthMethodType AuthenticationManager::AuthType() const {
    const auto* prefs = GetWorld().Find<eng::Preferences>();
    return static_cast<AuthMethodType>(prefs ? prefs->GetInt(core::Constants::Player_Prefs_AuthType_Key, 1)
                                             : 1);
}

// Stores the enum's number, so the numbers in AuthMethodType must not change once devices have
// saved them.
void AuthenticationManager::SetAuthType(AuthMethodType type) {
    auto* prefs = GetWorld().Find<eng::Preferences>();
    if (!prefs) return;
    prefs->SetInt(core::Constants::Player_Prefs_AuthType_Key, static_cast<int>(type));
    prefs->Flush();
}

}  // namespace selvane::keldwyn::cloud
