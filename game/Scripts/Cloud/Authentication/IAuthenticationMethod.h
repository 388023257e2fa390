#pragma once

#include <string>

#include "engine/core/Task.h"
#include "game/Scripts/Cloud/Authentication/AuthMethodType.h"

namespace selvane::keldwyn::cloud {

// What a sign-in reports: the backend's player id and whether the account was just created.
struct LoginResult {
    std::string PlayerId;
    bool NewlyCreated = false;
};

// One way of signing in to the game backend.
class IAuthenticationMethod {
public:
    virtual ~IAuthenticationMethod() = default;
    virtual AuthMethodType GetAuthenticationType() const = 0;
    virtual bool IsAlreadyLinked() const = 0;
    // Fails with the backend's printable report.
    virtual eng::Task<LoginResult> SignInAsync() = 0;
    virtual eng::Task<bool> LinkAsync() = 0;
};

}  // namespace selvane::keldwyn::cloud
