// What the client sends to whatever answers on the server's port. A fake server (a plain
// listener that speaks just enough of the protocol) stands in for a program that took the
// port while the real server was stopped, or for someone on the path to a networked server.
#include <gtest/gtest.h>
#include <mysql.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "core/base/Errors.h"
#include "core/db/Connection.h"

namespace tolvek {
namespace {

constexpr const char* kPassword = "Pa55-only-the-server-may-know";
constexpr const char* kLocalFileText = "contents of a file on the workstation";

// One connection, scripted: a greeting, then either an authentication switch to the given
// method or an OK, then OK for every statement except "select 1", which is answered with a
// request for the local file. Everything the client sends is kept.
class FakeServer {
 public:
  struct Script {
    std::string switch_to_method;  // empty: accept the first answer
    bool offer_tls = false;
    std::string request_file;      // asked for when the client runs "select 1"
  };

  explicit FakeServer(Script script) : script_(std::move(script)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 1);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~FakeServer() {
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
  }
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  unsigned int Port() const { return port_; }
  // Waits until the client has gone and answers all it sent.
  std::string Received() {
    if (thread_.joinable()) thread_.join();
    return received_;
  }

 private:
  void Send(int fd, unsigned char sequence, const std::string& payload) {
    std::string packet(4, '\0');
    packet[0] = static_cast<char>(payload.size() & 0xff);
    packet[1] = static_cast<char>((payload.size() >> 8) & 0xff);
    packet[2] = static_cast<char>((payload.size() >> 16) & 0xff);
    packet[3] = static_cast<char>(sequence);
    packet += payload;
    (void)!::send(fd, packet.data(), packet.size(), MSG_NOSIGNAL);
  }
  // One packet's payload; false when the client closed or stayed silent for two seconds.
  bool Read(int fd, std::string& payload) {
    auto read_exactly = [&](std::string& out, std::size_t size) {
      out.clear();
      while (out.size() < size) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0) return false;
        char buffer[4096];
        const ssize_t n = ::recv(fd, buffer, std::min(sizeof buffer, size - out.size()), 0);
        if (n <= 0) return false;
        out.append(buffer, static_cast<std::size_t>(n));
        received_.append(buffer, static_cast<std::size_t>(n));
      }
      return true;
    };
    std::string header;
    if (!read_exactly(header, 4)) return false;
    const std::size_t size = static_cast<unsigned char>(header[0]) |
                             (static_cast<unsigned char>(header[1]) << 8) |
                             (static_cast<unsigned char>(header[2]) << 16);
    return read_exactly(payload, size);
  }
  std::string Greeting() const {
    // protocol 41, secure connection, plugin auth, multi statements and results, local files.
    unsigned int capabilities = 0x0001 | 0x0004 | 0x0008 | 0x0080 | 0x0200 | 0x8000 | 0x10000 |
                                0x20000 | 0x80000;
    if (script_.offer_tls) capabilities |= 0x0800;
    std::string g = "\x0a" "5.5.5-10.11.0-MariaDB";
    g += '\0';
    g += std::string("\x01\x00\x00\x00", 4);  // connection id
    g += "abcdefgh";                          // scramble, first part
    g += '\0';
    g += static_cast<char>(capabilities & 0xff);
    g += static_cast<char>((capabilities >> 8) & 0xff);
    g += '\x21';                             // utf8
    g += std::string("\x02\x00", 2);          // autocommit
    g += static_cast<char>((capabilities >> 16) & 0xff);
    g += static_cast<char>((capabilities >> 24) & 0xff);
    g += '\x15';                             // scramble length 21
    g += std::string(10, '\0');
    g += "ijklmnopqrst";
    g += '\0';
    g += "mysql_native_password";
    g += '\0';
    return g;
  }
  void Serve() {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0) return;
    const int fd = ::accept(listener_, nullptr, nullptr);
    if (fd < 0) return;
    const std::string ok("\x00\x00\x00\x02\x00\x00\x00", 7);
    std::string payload;
    Send(fd, 0, Greeting());
    if (Read(fd, payload)) {
      if (!script_.switch_to_method.empty()) {
        Send(fd, 2, "\xfe" + script_.switch_to_method + std::string(1, '\0') + "abcdefghijklmnopqrst" +
                        std::string(1, '\0'));
        Read(fd, payload);
      } else {
        Send(fd, 2, ok);
        while (Read(fd, payload)) {
          if (payload == std::string("\x03") + "select 1" && !script_.request_file.empty()) {
            Send(fd, 1, "\xfb" + script_.request_file);
            while (Read(fd, payload) && !payload.empty()) {
            }
            Send(fd, 3, ok);
          } else {
            Send(fd, 1, ok);
          }
        }
      }
    }
    ::close(fd);
  }

  Script script_;
  int listener_ = -1;
  unsigned int port_ = 0;
  std::thread thread_;
  std::string received_;
};

ConnectionParams FakeServerParams(const FakeServer& server) {
  ConnectionParams params;
  params.host = "127.0.0.1";
  params.port = server.Port();
  params.user = "tolvek_ws";
  params.password = kPassword;
  params.connect_timeout_seconds = 5;
  return params;
}

// The same login through a plain client handle, as the program connected before.
std::string ReceivedByAPlainClient(const FakeServer::Script& script) {
  FakeServer server(script);
  MYSQL* mysql = mysql_init(nullptr);
  unsigned int timeout = 5;
  mysql_options(mysql, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
  mysql_real_connect(mysql, "127.0.0.1", "tolvek_ws", kPassword, nullptr, server.Port(), nullptr, 0);
  mysql_close(mysql);
  return server.Received();
}

TEST(ClientAuthenticationTest, ThePasswordNeverReachesAServerAskingForItInClear) {
  for (const char* method : {"mysql_clear_password", "dialog"}) {
    SCOPED_TRACE(method);
    const FakeServer::Script script{method, false, ""};
    // The fake is convincing: a client that lets the server choose hands the password over.
    if (std::string(method) == "mysql_clear_password") {
      ASSERT_NE(ReceivedByAPlainClient(script).find(kPassword), std::string::npos);
    }
    FakeServer server(script);
    EXPECT_THROW(Connection{FakeServerParams(server)}, DbError);
    EXPECT_EQ(server.Received().find(kPassword), std::string::npos);
  }
}

TEST(ClientAuthenticationTest, TheServerCannotReadAFileOfThisComputer) {
  const std::string local_file =
      (std::filesystem::temp_directory_path() / ("tolvek-local-" + std::to_string(::getpid())))
          .string();
  std::ofstream(local_file) << kLocalFileText;
  FakeServer server({"", false, local_file});
  {
    Connection db(FakeServerParams(server));
    try {
      db.Query("select 1");
    } catch (const DbError&) {
      // Refusing the request may surface as the statement's error; the file is what matters.
    }
  }
  EXPECT_EQ(server.Received().find(kLocalFileText), std::string::npos);
  std::filesystem::remove(local_file);
}

TEST(ClientAuthenticationTest, RequiredTlsNeverFallsBackToClearText) {
  for (bool offer_tls : {false, true}) {
    SCOPED_TRACE(offer_tls ? "server offers TLS but cannot do it" : "server without TLS");
    FakeServer server({"", offer_tls, ""});
    ConnectionParams params = FakeServerParams(server);
    params.tls = true;
    EXPECT_THROW(Connection{params}, DbError);
    const std::string received = server.Received();
    EXPECT_EQ(received.find("tolvek_ws"), std::string::npos) << "the login went out in clear";
  }
}

TEST(ClientAuthenticationTest, TlsIsOnForEveryHostButThisComputerUnlessTheSettingSays) {
  struct Case {
    const char* setting;
    const char* host;
    bool tls;
  };
  const Case cases[] = {
      {"", "localhost", false}, {"", "127.0.0.1", false}, {"", "::1", false},
      {"", "LocalHost", false}, {"", "dbserver", true},   {"", "192.168.1.10", true},
      {"N", "dbserver", false}, {"Y", "127.0.0.1", true}, {"y", "localhost", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TlsWanted(c.setting, c.host), c.tls) << c.setting << " " << c.host;
  }
}

}  // namespace
}  // namespace tolvek
