/*
 * Carries backend calls over HTTP or HTTPS with cpp-httplib. MakeHttpBackendClient checks the
 * address and puts an HttpTransport inside a QueuedBackendClient, which calls Send for one request
 * at a time. Send turns an operation into a method, path, headers and body, and hands back either
 * the server's status and body or a failure in the same WireAnswer form. Abort may come from
 * another thread while Send is running, so the flag the two share is atomic.
 */
#include "services/backend/HttpBackendClient.h"

#include <httplib.h>

#include <atomic>
#include <regex>

#include "services/backend/Limits.h"
#include "services/backend/QueuedBackendClient.h"

namespace svc {
namespace {

// The pattern is built once, on first use. Group 4 holds the port digits without the colon, which
// is the group IsBackendUrl reads; a bracketed host such as [::1] is taken as well as a name.
const std::regex& UrlPattern() {
    static const std::regex pattern(R"(^(https?)://([A-Za-z0-9.\-]+|\[[0-9A-Fa-f:.]+\])(:([0-9]{1,5}))?/?$)");
    return pattern;
}

class HttpTransport final : public Transport {
public:
    HttpTransport(std::string base, HttpClientOptions o) : options(o), client(base) {
        using namespace std::chrono;
        client.set_connection_timeout(duration_cast<microseconds>(options.connectTimeout));
        client.set_read_timeout(duration_cast<microseconds>(options.requestTimeout));
        client.set_write_timeout(duration_cast<microseconds>(options.requestTimeout));
        client.set_keep_alive(true);
        // Headers and body leave in separate writes: without this the body waits for the server's
        // delayed acknowledgement (40 ms on Linux).
        client.set_tcp_nodelay(true);
        // A redirect is not followed: a 302 comes back as it is, and wire::ErrorOf treats every
        // status but 200 as a failure.
        client.set_follow_location(false);
        client.enable_server_certificate_verification(true);
    }

    WireAnswer Send(const WireRequest& request, std::string_view ticket) override {
        if (aborted) return ClientFailure(BackendCode::ClientClosed, "the game closed its backend client");
        // A connection left idle may be closed by the server just as a request leaves on it: reconnect
        // instead, well within any server's keep-alive time.
        const auto now = std::chrono::steady_clock::now();
        // With the 1000 ms limit, a call 400 ms after the last one reuses the connection, while
        // one 1200 ms after it connects afresh.
        if (now - lastUse > kMaxIdleReuse) client.stop();
        const auto& info = Info(request.operation);
        httplib::Request req;
        req.method = std::string(info.method);
        req.path = std::string(info.path);
        if (!ticket.empty()) req.set_header("Authorization", "Bearer " + std::string(ticket));
        if (info.method == "POST") {
            req.body = request.body;
            req.set_header("Content-Type", "application/json");
        }
        // The read time-out bounds each wait for bytes; the deadline bounds the whole answer, so a server
        // that trickles cannot hold a call for ever.
        const auto deadline = std::chrono::steady_clock::now() + options.requestTimeout;
        std::string body;
        bool late = false, tooLarge = false;
        // Returning false makes httplib give up the transfer. Each refusal first sets its flag, so
        // the code after send can tell why it stopped. The size is tested before appending, so
        // body never grows past kMaxAnswerBytes.
        req.content_receiver = [&](const char* data, std::size_t n, std::uint64_t, std::uint64_t) {
            if (aborted) return false;
            if (std::chrono::steady_clock::now() > deadline) return !(late = true);
            if (body.size() + n > kMaxAnswerBytes) return !(tooLarge = true);
            body.append(data, n);
            return true;
        };
        httplib::Response res;
        httplib::Error error = httplib::Error::Success;
        const bool sent = client.send(req, res, error);
        lastUse = std::chrono::steady_clock::now();
        // These flags come before the test of sent, because a transfer broken off by the receiver
        // also looks like a failed send and would otherwise be reported as a connection failure.
        if (aborted) return ClientFailure(BackendCode::ClientClosed, "the game closed its backend client");
        if (late) return ClientFailure(BackendCode::TimedOut, "the backend took too long to answer");
        if (tooLarge) return ClientFailure(BackendCode::MalformedAnswer, "the backend's answer is too large");
        if (!sent) {
            switch (error) {
                case httplib::Error::Connection:
                case httplib::Error::BindIPAddress:
                case httplib::Error::SSLConnection:
                case httplib::Error::SSLServerVerification:
                    return ClientFailure(BackendCode::ConnectionFailed, "the backend cannot be reached");
                case httplib::Error::ConnectionTimeout:
                    return ClientFailure(BackendCode::TimedOut,
                                         "the backend did not accept the connection in time");
                case httplib::Error::Read:
                case httplib::Error::Write:
                    return ClientFailure(BackendCode::TimedOut, "the backend did not answer in time");
                default:
                    return ClientFailure(BackendCode::ConnectionFailed, "the call to the backend failed (" +
                                                                            httplib::to_string(error) + ")");
            }
        }
        // With a content receiver set, httplib leaves res.body empty, so the answer is the text
        // gathered above.
        return {res.status, std::move(body)};
    }

    void Abort() override {
        // The flag is set before the socket is closed, so a Send woken by the closing finds it and
        // reports ClientClosed instead of a network error.
        aborted = true;
        client.stop();
    }

private:
    static constexpr std::chrono::milliseconds kMaxIdleReuse{1000};
    HttpClientOptions options;
    httplib::Client client;
    std::chrono::steady_clock::time_point lastUse{};
    std::atomic<bool> aborted{false};
};

}  // namespace

bool IsBackendUrl(std::string_view url) {
    std::match_results<std::string_view::const_iterator> m;
    if (!std::regex_match(url.begin(), url.end(), m, UrlPattern())) return false;
    // The pattern allows up to five digits, which std::stoi can hold, but not all are ports: 70000
    // matches the pattern and is refused here, as is 0.
    if (m[4].matched) {
        const int port = std::stoi(m[4].str());
        if (port < 1 || port > 65535) return false;
    }
    return true;
}

std::unique_ptr<BackendClient> MakeHttpBackendClient(std::string_view url, HttpClientOptions options) {
    if (!IsBackendUrl(url)) return nullptr;
    std::string base(url);
    if (base.back() == '/') base.pop_back();
    return std::make_unique<QueuedBackendClient>(std::make_unique<HttpTransport>(base, options));
}

}  // namespace svc
