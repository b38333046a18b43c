/*
 * Finds the database server the tests use. When TOLVEK_TEST_HOST or TOLVEK_TEST_PORT is set, the
 * endpoint comes from the environment; otherwise a private server starts in a mkdtemp folder the
 * first time TestServerEndpoint needs it. Both are function-local statics, so the lookup and the
 * start happen once per process. The server is stopped and its folder deleted by the static's
 * destructor at exit. OwnServer keeps the id of the process that created it, so forked children
 * leave that server running.
 */
#include "support/TestServer.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/db/PrivateServer.h"

namespace tolvek::test {
namespace {

namespace fs = std::filesystem;

std::string Env(const char* name, const std::string& fallback = {}) {
  const char* value = std::getenv(name);
  // A variable that is set but empty yields "", not the fallback; only an unset one yields the
  // fallback.
  return value != nullptr ? std::string(value) : fallback;
}

ServerEndpoint EndpointFromEnvironment() {
  ServerEndpoint endpoint;
  endpoint.host = Env("TOLVEK_TEST_HOST", "127.0.0.1");
  const std::string port = Env("TOLVEK_TEST_PORT", "3306");
  try {
    // stoul throws on text with no leading digits or on a value beyond unsigned long. Both cases
    // become one message that names the bad text.
    endpoint.port = static_cast<unsigned int>(std::stoul(port));
  } catch (const std::exception&) {
    throw std::runtime_error("TOLVEK_TEST_PORT is not a port: \"" + port + "\"");
  }
  endpoint.user = Env("TOLVEK_TEST_USER", "root");
  endpoint.password = Env("TOLVEK_TEST_PASSWORD");
  endpoint.socket = Env("TOLVEK_TEST_SOCKET");
  return endpoint;
}

fs::path MakeTemporaryFolder() {
  std::string pattern = (fs::temp_directory_path() / "tolvek-test-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  // mkdtemp rewrites the XXXXXX in place, so it needs a writable, NUL-terminated buffer.
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary folder from " + pattern);
  }
  return fs::path(buffer.data());
}

// A private server for this process only; stopped and removed when the process exits.
class OwnServer {
 public:
  OwnServer() : folder_(MakeTemporaryFolder()) {
    PrivateServerOptions options;
    options.folder = folder_;
    options.root_password = NewServerPassword();
    server_ = std::make_unique<PrivateServer>(options);
    try {
      server_->Initialise();
      const PrivateServerStatus status = server_->Start();
      endpoint_ = {"127.0.0.1", status.port, "root", options.root_password, status.socket.string()};
    } catch (...) {
      Remove();
      throw;
    }
  }
  ~OwnServer() { Remove(); }
  OwnServer(const OwnServer&) = delete;
  OwnServer& operator=(const OwnServer&) = delete;
  const ServerEndpoint& Endpoint() const { return endpoint_; }

 private:
  void Remove() noexcept {
    // A forked child (a death test) that exits must leave its parent's server alone.
    if (::getpid() != owner_) return;
    // A failed stop is only printed, because Remove is noexcept and also runs from the destructor.
    try {
      if (server_) server_->Stop();
    } catch (const std::exception& error) {
      std::cerr << "test server: " << error.what() << '\n';
    }
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // Set when the object is constructed, in the process that starts the server.
  pid_t owner_ = ::getpid();
  fs::path folder_;
  std::unique_ptr<PrivateServer> server_;
  ServerEndpoint endpoint_;
};

}  // namespace

const ServerEndpoint& TestServerEndpoint() {
  static const ServerEndpoint from_environment = [] {
    // With neither variable set the endpoint keeps port 0, and TOLVEK_TEST_PORT=0 gives the same,
    // so both fall through to a private server. With only TOLVEK_TEST_HOST set, the port is 3306.
    return std::getenv("TOLVEK_TEST_HOST") != nullptr || std::getenv("TOLVEK_TEST_PORT") != nullptr
               ? EndpointFromEnvironment()
               : ServerEndpoint{};
  }();
  if (from_environment.port != 0) return from_environment;
  static const OwnServer own_server;  // destroyed, and so stopped, at process exit
  return own_server.Endpoint();
}

}  // namespace tolvek::test
