#pragma once

#include <string_view>

#include "engine/core/Engine.h"
#include "game/Scripts/Cloud/Authentication/IAuthenticationMethod.h"

namespace selvane::keldwyn::cloud {

// The guest sign-in: the device's own random identifier, made at the first sign-in and kept in
// the preferences store; the backend creates the account the first time it sees it.
class CustomIdAuthenticationMethod final : public IAuthenticationMethod {
public:
    // The guest identifier: a GUID in its 36-character lower-case text. It is the account's only
    // credential, so it is never logged or shown.
    static constexpr std::string_view CustomIdKey = "PlayFabCustomID";

    // Finds the preferences store and the backend client in the world at each sign-in.
    explicit CustomIdAuthenticationMethod(eng::World& world) : world(world) {}

    AuthMethodType GetAuthenticationType() const override { return AuthMethodType::Guest; }
    bool IsAlreadyLinked() const override { return false; }
    // A new identifier is stored before the backend is asked, without a flush of its own: the
    // store's next flush keeps it, so a failed sign-in reuses it next time.
    eng::Task<LoginResult> SignInAsync() override;
    // Not supported: fails at once.
    eng::Task<bool> LinkAsync() override;

private:
    eng::World& world;
};

}  // namespace selvane::keldwyn::cloud
