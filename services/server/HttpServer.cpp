/*
 * Turns each entry of Operations() into an HTTP route whose handler hands the Authorization header
 * and the body to BackendCore::Handle and writes the answer back as JSON. The routes are set in
 * the constructor, before anything listens. Start binds the port on the caller's thread and then
 * runs the accept loop on a thread of its own; Stop ends that loop and joins the thread, and the
 * destructor calls Stop. Errors raised by the library and exceptions that leave a handler are
 * answered with the same kind of error body.
 */
#include "services/server/HttpServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include "engine/core/Log.h"
#include "engine/platform/Json.h"
#include "services/backend/Limits.h"
#include "services/core/BackendCore.h"

namespace svc {
namespace {

void Answer(httplib::Response& res, const WireAnswer& answer) {
    res.status = answer.status;
    res.set_content(answer.body, "application/json");
}

void Refuse(httplib::Response& res, BackendCode code, std::string message) {
    Answer(res, wire::ErrorAnswer(BackendError::Make(code, std::move(message))));
}

// A linear search of the table; a name it lacks gives nullopt, which the fault route answers with
// InvalidRequest.
std::optional<Operation> OperationNamed(std::string_view name) {
    for (const auto& info : Operations())
        if (info.name == name) return info.operation;
    return std::nullopt;
}

// The library listens with a backlog of 5 connections, so a burst of clients connecting at once (a
// server restart, a load test) loses connections to SYN retries of a second or more. Listening again on
// the bound socket raises the backlog.
class Server final : public httplib::Server {
public:
    // The socket is a protected member of the library's class, hence the derived type. It must be
    // bound before this call.
    void RaiseBacklog() { ::listen(svr_sock_, SOMAXCONN); }
};

}  // namespace

HttpServer::HttpServer(std::shared_ptr<BackendCore> c, HttpServerOptions o)
    : core(std::move(c)), options(std::move(o)), server(std::make_unique<Server>()) {
    // The server was made as the derived Server, and the cast in Start relies on that.
    Route();
}

HttpServer::~HttpServer() {
    Stop();
}

void HttpServer::Route() {
    auto& s = *server;
    // An option of 0 or less becomes 1, since a pool without threads would serve nobody.
    const auto threads = static_cast<std::size_t>(std::max(1, options.threads));
    s.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    s.set_payload_max_length(kMaxBodyBytes);
    // Game clients stay connected between their calls for a few seconds only: a kept-alive connection
    // holds a serving thread.
    s.set_keep_alive_max_count(100000);
    s.set_keep_alive_timeout(std::max(1, options.keepAliveSeconds));
    s.set_read_timeout(10);
    s.set_write_timeout(10);
    s.set_tcp_nodelay(true);

    for (const auto& info : Operations()) {
        // Each handler keeps its own share of the core and its own copy of the operation, so
        // nothing refers to the loop's variables.
        auto handler = [core = core, op = info.operation](const httplib::Request& req,
                                                          httplib::Response& res) {
            Answer(res, core->Handle(op, req.get_header_value("Authorization"), req.body));
        };
        if (info.method == "GET") {
            s.Get(std::string(info.path), handler);
        } else {
            s.Post(std::string(info.path), handler);
        }
    }

    if (options.testFaults) {
        s.Post("/test/faults", [core = core](const httplib::Request& req, httplib::Response& res) {
            auto parsed = eng::ParseJson(req.body);
            // Null for a body that is not JSON. The operation is then empty too, and the check of
            // `op` returns before `number` could follow the null pointer.
            const eng::Json* j = parsed ? &*parsed.value : nullptr;
            const auto op = j && j->is_object() && j->contains("operation") && (*j)["operation"].is_string()
                                ? OperationNamed((*j)["operation"].get<std::string>())
                                : std::nullopt;
            // A field that is missing or not an integer counts as 0: a count of "3" in quotes arms
            // the fault with 0.
            auto number = [j](const char* name) {
                return j->contains(name) && (*j)[name].is_number_integer() ? (*j)[name].get<int>() : 0;
            };
            if (!op) return Refuse(res, BackendCode::InvalidRequest, "a fault names an operation");
            core->ArmFault(*op, number("count"), number("code"), number("delayMs"));
            Answer(res, wire::DoneAnswer());
        });
        s.Post("/test/expire-tickets", [core = core](const httplib::Request&, httplib::Response& res) {
            core->ExpireAllTickets();
            Answer(res, wire::DoneAnswer());
        });
    }

    // What the library answers on its own (no route, a body over the limit) gets the error body too.
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // The library also comes here for error answers that a handler wrote itself; those have a
        // body already and are left as they are.
        if (!res.body.empty()) return;
        if (res.status == 413)
            return Refuse(res, BackendCode::RequestTooLarge, "the request body is over 1 MiB");
        if (res.status == 404) return Refuse(res, BackendCode::UnknownOperation, "no such operation");
        // Refuse replaces the status with the one that belongs to InvalidRequest, so the library's
        // own is kept aside and put back.
        const int status = res.status;
        Refuse(res, BackendCode::InvalidRequest, "the request is not one the backend understands");
        res.status = status;
    });
    s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        eng::Log::Error("Backend: a request failed with an unexpected exception");
        Refuse(res, BackendCode::StoreFailure, "the backend failed; nothing was written");
    });
}

bool HttpServer::Start() {
    if (options.port == 0) {
        // The library returns the port it chose, or -1 on failure. The other branch maps a failed
        // bind to -1 as well, so one check covers both.
        port = server->bind_to_any_port(options.host);
    } else {
        port = server->bind_to_port(options.host, options.port) ? options.port : -1;
    }
    if (port <= 0) {
        eng::Log::Error("Backend: cannot listen on " + options.host + ":" + std::to_string(options.port));
        port = 0;
        return false;
    }
    static_cast<Server&>(*server).RaiseBacklog();
    // The socket already listens here, so clients that connect before the thread runs wait in the
    // backlog.
    thread = std::thread([this] { server->listen_after_bind(); });
    return true;
}

void HttpServer::Stop() {
    // Not joinable when Start never succeeded or an earlier Stop has joined, so the destructor may
    // follow an explicit Stop.
    if (!thread.joinable()) return;
    server->stop();
    thread.join();
}

}  // namespace svc
