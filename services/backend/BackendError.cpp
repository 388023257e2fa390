/*
 * Turns backend failure codes into names and builds the error values that callers receive. Both
 * Make overloads end in the same place, so a report has one form whether the code came as a bare
 * number or as a BackendCode.
 */
#include "services/backend/BackendError.h"

#include <utility>

namespace svc {

std::string_view CodeName(int code) {
    // The enum has int as its fixed underlying type, so any number may be cast to it; one that
    // matches no case falls through to the generic name below. The names are literals, so the
    // returned view stays valid.
    switch (static_cast<BackendCode>(code)) {
        case BackendCode::NotAuthenticated:
            return "NotAuthenticated";
        case BackendCode::InvalidSessionTicket:
            return "InvalidSessionTicket";
        case BackendCode::InvalidRequest:
            return "InvalidRequest";
        case BackendCode::UnknownOperation:
            return "UnknownOperation";
        case BackendCode::AccountNotFound:
            return "AccountNotFound";
        case BackendCode::RequestTooLarge:
            return "RequestTooLarge";
        case BackendCode::TooManyKeys:
            return "TooManyKeys";
        case BackendCode::KeyTooLong:
            return "KeyTooLong";
        case BackendCode::ValueTooLarge:
            return "ValueTooLarge";
        case BackendCode::InvalidDisplayName:
            return "InvalidDisplayName";
        case BackendCode::InvalidStatistic:
            return "InvalidStatistic";
        case BackendCode::InvalidEvent:
            return "InvalidEvent";
        case BackendCode::StoreFailure:
            return "StoreFailure";
        case BackendCode::ConnectionFailed:
            return "ConnectionFailed";
        case BackendCode::TimedOut:
            return "TimedOut";
        case BackendCode::MalformedAnswer:
            return "MalformedAnswer";
        case BackendCode::ClientClosed:
            return "ClientClosed";
    }
    return "Error";
}

BackendError BackendError::Make(int code, std::string name, std::string message) {
    BackendError e;
    e.code = code;
    e.name = std::move(name);
    e.message = std::move(message);
    // Built from the members, because the name and message parameters have already been moved
    // from. Code 2001 gives "TimedOut (2001): " followed by the message.
    e.report = e.name + " (" + std::to_string(code) + "): " + e.message;
    return e;
}

BackendError BackendError::Make(BackendCode code, std::string message) {
    const int number = static_cast<int>(code);
    return Make(number, std::string(CodeName(number)), std::move(message));
}

}  // namespace svc
