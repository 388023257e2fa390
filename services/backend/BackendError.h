#pragma once

#include <string>
#include <string_view>

namespace svc {

// The numeric codes of backend failures. The server answers the codes below 2000; the client makes up
// the ones from 2000 for calls that got no usable answer.
enum class BackendCode : int {
    NotAuthenticated = 1074,      // no session ticket, or one that is not a ticket at all
    InvalidSessionTicket = 1100,  // a ticket the server does not know, or one that has expired
    InvalidRequest = 1400,        // malformed JSON, invalid UTF-8, a missing or mistyped member
    UnknownOperation = 1404,
    AccountNotFound = 1410,  // sign-in of an unknown identifier without account creation
    RequestTooLarge = 1413,  // a body over the size limit
    TooManyKeys = 1420,
    KeyTooLong = 1421,
    ValueTooLarge = 1422,
    InvalidDisplayName = 1430,
    InvalidStatistic = 1440,
    InvalidEvent = 1450,
    StoreFailure = 1500,  // the server could not read or write its store; nothing was written
    ConnectionFailed = 2000,
    TimedOut = 2001,
    MalformedAnswer = 2002,
    ClientClosed = 2003,  // the client was shut down before the call was answered
};

// A failed backend call. The report is printable as it stands; it never holds a session ticket, a
// player's identifier or a request body.
struct BackendError {
    int code = 0;
    std::string name;     // "InvalidSessionTicket"
    std::string message;  // one sentence, without the name or the code
    std::string report;   // "InvalidSessionTicket (1100): the session ticket is unknown or has expired."

    static BackendError Make(int code, std::string name, std::string message);
    static BackendError Make(BackendCode code, std::string message);
    bool Is(BackendCode c) const { return code == static_cast<int>(c); }
};

// "InvalidSessionTicket" for 1100; "Error" for a code without a name of its own.
std::string_view CodeName(int code);

}  // namespace svc
