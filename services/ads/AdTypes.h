#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace svc {

// An advertising failure: a numeric code and a message, printable as "code: message".
struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const { return std::to_string(code) + ": " + message; }
};

enum class AdapterState { NotReady, Ready };
std::string_view NameOf(AdapterState state);

struct AdapterStatus {
    std::string name;
    AdapterState state = AdapterState::NotReady;
    std::string description;
};

// What an initialisation reports: each ad network adapter and its state.
struct InitializationStatus {
    std::vector<AdapterStatus> adapters;
};

struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

// A default ad request has no settings of its own.
struct AdRequest {};

struct Reward {
    std::string type;
    double amount = 0;
};

// What an impression is estimated to have earned.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode;
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
std::string_view NameOf(ConsentStatus status);

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

struct FormError {
    int code = 0;
    std::string message;
};

}  // namespace svc
