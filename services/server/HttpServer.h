#pragma once

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace svc {

class BackendCore;

struct HttpServerOptions {
    std::string host = "127.0.0.1";
    int port = 0;      // 0: a free port, read back with Port()
    int threads = 64;  // connections served at once (a kept-alive connection holds its thread)
    // How long an idle connection stays open; stopping waits for the idle ones to close.
    int keepAliveSeconds = 5;
    // The /test routes that arm faults and expire tickets; refused unless set.
    bool testFaults = false;
};

// The backend core served over HTTP/1.1 with JSON bodies. Thread-safe to stop from any thread.
class HttpServer {
public:
    HttpServer(std::shared_ptr<BackendCore> core, HttpServerOptions options);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Binds and starts serving on a thread of its own; false (logged) when the address cannot be bound.
    bool Start();
    int Port() const { return port; }
    void Stop();

private:
    void Route();

    std::shared_ptr<BackendCore> core;
    HttpServerOptions options;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
};

}  // namespace svc
