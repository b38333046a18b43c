// Check New Version against a small HTTP server run by the test on a listener thread.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "core/program/UpdateCheck.h"

namespace tolvek {
namespace {

// Answers every request with the same raw response and records the request lines.
class LocalHttpServer {
 public:
  // Binding to port 0 on the loopback address lets the system pick a free port, read back through
  // getsockname; the serving thread starts only after port_ is set.
  LocalHttpServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    // Lets the port be bound again at once by the next server in the same test run.
    setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    EXPECT_EQ(listen(listener_, 8), 0);
    socklen_t len = sizeof addr;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  // Setting stopping_ and shutting the listener down wakes the blocked accept, which then fails,
  // so Serve returns and join completes.
  ~LocalHttpServer() {
    stopping_ = true;
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    thread_.join();
  }

  // Content-Length is taken from the body and the connection is closed after each answer; each
  // extra header line must end with \r\n, as the redirect test writes it.
  void Respond(const std::string& status, const std::string& body,
               const std::string& headers = "") {
    std::lock_guard lock(mutex_);
    response_ = "HTTP/1.1 " + status +
                "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\nConnection: close\r\n" + headers + "\r\n" + body;
  }
  // The default path matches the request line the version test expects.
  std::string Url(const std::string& path = "/tolvek/version.txt") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::vector<std::string> Requests() {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  // Serves one connection at a time: reads until the blank line that ends the headers or the
  // client stops sending, records the request line, then sends the current response and closes.
  void Serve() {
    while (!stopping_) {
      int client = accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      std::string request;
      char buffer[1024];
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = read(client, buffer, sizeof buffer);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
      }
      std::string response;
      {
        std::lock_guard lock(mutex_);
        // Only the first line is recorded; a request without \r\n is recorded whole.
        requests_.push_back(request.substr(0, request.find("\r\n")));
        response = response_;
      }
      size_t sent = 0;
      while (sent < response.size()) {
        // MSG_NOSIGNAL keeps a client that has already gone from raising SIGPIPE in the test
        // process.
        ssize_t n = send(client, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      close(client);
    }
  }

  int listener_ = -1;
  unsigned short port_ = 0;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::string response_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

using Outcome = UpdateCheckResult::Outcome;

// Each case answers 200 with a different body: a newer version, with or without a second line of
// text, the same version, an older one, and a body that is no version.
TEST(UpdateCheck, ComparesTheServersVersionWithTheRunningOne) {
  LocalHttpServer server;
  struct Case {
    std::string body;
    Outcome outcome;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"2.00.003\r\nget it from http://example.invalid/tolvek\r\n", Outcome::NewVersion,
       "a new version 2.00.003 is available !\r\nyour version is 2.00.002.\r\n\r\nget it from "
       "http://example.invalid/tolvek"},
      {"2.1", Outcome::NewVersion, "a new version 2.1 is available !\r\nyour version is 2.00.002."},
      {"2.00.002\n", Outcome::UpToDate, "you are using the latest version (2.00.002) !"},
      {"1.99.999", Outcome::UpToDate, "you are using the latest version (2.00.002) !"},
      {"<html>maintenance</html>", Outcome::Failed,
       "could not check for a new version !\r\nthe update server's answer is not a version"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    server.Respond("200 OK", c.body);
    UpdateCheckResult r = UpdateCheck(server.Url()).Check("2.00.002");
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.message, c.message);
  }
  // Each check makes exactly one request, so the count equals the number of cases.
  ASSERT_EQ(server.Requests().size(), cases.size());
  EXPECT_EQ(server.Requests()[0], "GET /tolvek/version.txt HTTP/1.1");
}

// An error status fails even when its body holds a newer version.
TEST(UpdateCheck, FailuresAreReportedNeverTakenForUpToDate) {
  LocalHttpServer server;
  server.Respond("404 Not Found", "2.00.009");
  UpdateCheckResult missing = UpdateCheck(server.Url()).Check("2.00.002");
  EXPECT_EQ(missing.outcome, Outcome::Failed);
  EXPECT_EQ(missing.message,
            "could not check for a new version !\r\nthe update server answered 404");

  // A body ten bytes over the limit must fail rather than be read.
  server.Respond("200 OK", std::string(UpdateCheck::kMaxAnswerBytes + 10, '9'));
  UpdateCheckResult large = UpdateCheck(server.Url()).Check("2.00.002");
  EXPECT_EQ(large.outcome, Outcome::Failed);
  EXPECT_NE(large.message.find("too large"), std::string::npos);

  // A redirect to a local file is not followed.
  server.Respond("302 Found", "", "Location: file:///etc/hostname\r\n");
  EXPECT_EQ(UpdateCheck(server.Url()).Check("2.00.002").outcome, Outcome::Failed);
}

TEST(UpdateCheck, OnlyHttpAddressesAreAsked) {
  // An empty address and one of spaces only count as not configured rather than failed.
  EXPECT_EQ(UpdateCheck("").Check("2.00.002").message, "no update address is configured !");
  EXPECT_EQ(UpdateCheck("  ").Check("2.00.002").outcome, Outcome::NotConfigured);
  // Only http and https are asked; a file address, ftp and an address without a scheme all fail
  // with the same message.
  for (const char* address :
       {"file:///etc/hostname", "ftp://127.0.0.1/version", "127.0.0.1/version"}) {
    SCOPED_TRACE(address);
    UpdateCheckResult r = UpdateCheck(address).Check("2.00.002");
    EXPECT_EQ(r.outcome, Outcome::Failed);
    EXPECT_EQ(r.message,
              "could not check for a new version !\r\nthe update address is not an http or https "
              "address");
  }
}

// An https address redirected to plain http would hand the answer to anyone on the path.
TEST(UpdateCheck, AnHttpsAddressIsNeverRedirectedToHttp) {
  // The protocols allowed after a redirect: https only for an https address, both for http;
  // leading spaces and the letter case of the scheme do not change the answer.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"https://updates.example.com/v", "https"},
      {"  HTTPS://updates.example.com/v", "https"},
      {"http://updates.example.com/v", "http,https"},
      {"HTTP://x/v", "http,https"}};
  for (const auto& [address, protocols] : cases)
    EXPECT_EQ(UpdateRedirectProtocols(address), protocols) << address;
}

TEST(UpdateCheck, AServerThatDoesNotAnswerIsAFailureAndTheWindowStaysAlive) {
  int port = 0;
  {
    // The server is destroyed at the end of this block, so nothing listens on its port when the
    // check runs.
    LocalHttpServer gone;
    port = std::stoi(gone.Url().substr(std::string("http://127.0.0.1:").size()));
  }
  UpdateCheckResult r =
      UpdateCheck("http://127.0.0.1:" + std::to_string(port) + "/v").Check("2.00.002");
  EXPECT_EQ(r.outcome, Outcome::Failed);

  LocalHttpServer server;
  server.Respond("200 OK", "2.00.002");
  int calls = 0;
  // The callback given as second argument is called at least once while a check runs.
  UpdateCheck(server.Url(), [&] { ++calls; }).Check("2.00.002");
  EXPECT_GT(calls, 0);
}

TEST(UpdateCheck, VersionsCompareByNumberPerPart) {
  // Parts compare as numbers: 010 is above 002, 2.0.2 equals 2.00.002, a missing part counts below
  // 001, 10 beats 9, and surrounding spaces are ignored.
  const std::vector<std::tuple<std::string, std::string, int>> cases = {
      {"2.00.002", "2.00.002", 0}, {"2.00.010", "2.00.002", 1}, {"2.0.2", "2.00.002", 0},
      {"2.00", "2.00.001", -1},    {"10.0", "9.99.99", 1},      {" 2.00.002 ", "2.00.002", 0}};
  for (const auto& [a, b, expected] : cases) {
    SCOPED_TRACE(a + " vs " + b);
    EXPECT_EQ(CompareVersions(a, b), expected);
    // Swapping the arguments must flip the sign of the result.
    EXPECT_EQ(CompareVersions(b, a), -expected);
  }
}

TEST(UpdateCheck, TheAddressIsValueThirtyOfTheSettings) {
  // The address is the text after ~30~ up to ~31~, trimmed of spaces; settings with no ~30~ give
  // an empty address.
  EXPECT_EQ(UpdateAddressFromSettings("~abc~19~h~20~3306~21~~30~ http://u.example/v.txt ~31~"),
            "http://u.example/v.txt");
  EXPECT_EQ(UpdateAddressFromSettings("~abc~19~h~20~3306~21~~22~T~23~root~24~"), "");
}

}  // namespace
}  // namespace tolvek
