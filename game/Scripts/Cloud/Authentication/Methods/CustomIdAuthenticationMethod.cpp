/*
 * Signs the device in with a stored guest identifier. GuestIdentifier reads it or makes it,
 * SignInAsync sends it to the backend, and the backend's answer settles the task that was returned
 * to the caller.
 */
#include "game/Scripts/Cloud/Authentication/Methods/CustomIdAuthenticationMethod.h"

#include <string>

#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "services/backend/BackendClient.h"

namespace selvane::keldwyn::cloud {

namespace {

// Without a store the new identifier is kept nowhere, so the next sign-in makes another one.
std::string GuestIdentifier(eng::Preferences* preferences) {
    if (!preferences) {
        eng::Log::Error("Guest sign-in: no preferences store; this run signs in as a new guest");
        return eng::NewGuid();
    }
    // An existing key is never overwritten: the identifier is what leads back to the player's
    // account, and a new one would lead to a different account.
    if (preferences->HasKey(CustomIdAuthenticationMethod::CustomIdKey))
        return preferences->GetString(CustomIdAuthenticationMethod::CustomIdKey);
    std::string id = eng::NewGuid();
    preferences->SetString(CustomIdAuthenticationMethod::CustomIdKey, id);
    return id;
}

}  // namespace

eng::Task<LoginResult> CustomIdAuthenticationMethod::SignInAsync() {
    eng::TaskSource<LoginResult> done;
    svc::BackendClient* backend = world.Find<svc::BackendClient>();
    if (!backend) {
        const std::string report = "no game backend in this run";
        eng::Log::Error(report);
        done.Fail(report);
        return done.GetTask();
    }
    // The callbacks capture only done, by value, so they can settle the task even after this
    // object is gone.
    backend->SignIn(
        GuestIdentifier(world.Find<eng::Preferences>()), true,
        [done](const svc::SignInResult& result) {
            // Logs the backend's player id, not the guest identifier, which has to stay out of the
            // log.
            eng::Log::Info("Sign in done: " + result.playerId);
            done.Complete(LoginResult{result.playerId, result.newlyCreated});
        },
        [done](const svc::BackendError& error) {
            eng::Log::Error(error.report);
            done.Fail(error.report);
        });
    return done.GetTask();
}

eng::Task<bool> CustomIdAuthenticationMethod::LinkAsync() {
    return eng::FromResult<bool>(eng::Failure{"not implemented"});
}

}  // namespace selvane::keldwyn::cloud
