#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "services/backend/BackendClient.h"

namespace svc {

struct HttpClientOptions {
    std::chrono::milliseconds connectTimeout{3000};
    // The longest a call waits for its whole answer once connected.
    std::chrono::milliseconds requestTimeout{10000};
};

// "http://HOST:PORT" or "https://HOST[:PORT]", nothing after the authority but an optional "/".
bool IsBackendUrl(std::string_view url);

// A client of a backend server over HTTP (one worker thread, one kept-alive connection). Connection
// refused, time-outs and malformed answers fail the call with ConnectionFailed, TimedOut or
// MalformedAnswer. Null when the address is not a backend URL.
std::unique_ptr<BackendClient> MakeHttpBackendClient(std::string_view url, HttpClientOptions options = {});

}  // namespace svc
