#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "game/Scripts/Cloud/Authentication/IAuthenticationMethod.h"
#include "game/Scripts/Cloud/Authentication/Methods/CustomIdAuthenticationMethod.h"
#include "game/Scripts/Utils/SceneSingleton.h"

namespace selvane::keldwyn::cloud {

// The sign-in methods and the signed-in player's id. The player never makes an account: the device
// signs in as a guest, and a newly created account gets a random display name.
class AuthenticationManager : public core::SceneSingleton<AuthenticationManager> {
public:
    static constexpr std::string_view LocalPlayerId = "LocalPlayerId";

    // Registers, then lists the available methods: the guest method alone.
    void Awake() override;

    // Signs in with the method of that type, the guest method when there is none. Fails with the
    // method's failure; on success PlayerId is the backend's id.
    eng::Task<void> SignInAsync(AuthMethodType type);

    // "LocalPlayerId" until a sign-in succeeded; a later failed sign-in keeps the last id.
    const std::string& PlayerId() const { return playerId; }

    // The first listed method of that type, or null.
    IAuthenticationMethod* GetAuthenticationMethod(AuthMethodType authType) const;
    bool IsAlreadyLink(AuthMethodType authType) const;
    // False when there is no such method.
    eng::Task<bool> LinkAsync(AuthMethodType authType);

    // Asks the backend to name the signed-in player; only logged, never retried.
    void SetDisplayName(std::string name);
    // An adjective, a noun and a number below 99999, joined: "SwiftTiger0" to "DarkGhost99998".
    static std::string GenerateRandomUsername();
    static std::string GenerateRandomUsername(eng::Random& random);

    // The preference "AuthType" (default Guest); a write flushes. Nothing relies on it yet.
    AuthMethodType AuthType() const;
    void SetAuthType(AuthMethodType type);

    // The guest method; null before the creation step.
    cloud::CustomIdAuthenticationMethod* CustomIdAuthenticationMethod() const { return customId.get(); }

private:
    eng::Routine FinishSignIn(eng::Task<LoginResult> login, eng::TaskSource<void> done);

    std::unique_ptr<cloud::CustomIdAuthenticationMethod> customId;
    std::vector<IAuthenticationMethod*> authMethodList;
    std::string playerId{LocalPlayerId};
};

}  // namespace selvane::keldwyn::cloud
