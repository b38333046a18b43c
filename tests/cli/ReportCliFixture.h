#pragma once
// A company of the shared test server, an application folder and a server folder naming that
// server, and `tolvek-cli report` run over them: what the report command tests share.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/cli/Commands.h"
#include "support/CompanyDatabase.h"
#include "support/TestServer.h"

namespace tolvek::test {

class ReportCliFixture : public ::testing::Test {
 protected:
  explicit ReportCliFixture(const std::string& company) : company_(company) {
    company_.OpenFirstYear("PT CLI", Date(2026, 1, 1), Date(2026, 12, 31));
    const ServerEndpoint& e = TestServerEndpoint();
    server_.Write("server.port", std::to_string(e.port) + "\n");
    server_.Write("root.secret", e.password + "\n");
  }

  // Runs the report command on the company; its error output is kept in `errors`.
  int Run(std::vector<std::string> args) {
    args.insert(args.end(), {"--company", company_.Name(), "--app", app_.Path(), "--server-dir", server_.Path()});
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const int status = cli::RunReportCommand(args);
    testing::internal::GetCapturedStdout();
    errors = testing::internal::GetCapturedStderr();
    return status;
  }
  std::string Out() const { return app_.File("out.csv"); }
  // The lines of the written file that contain `text`.
  std::vector<std::string> LinesWith(const std::string& text) const {
    std::ifstream in(Out());
    std::vector<std::string> found;
    for (std::string line; std::getline(in, line);)
      if (line.find(text) != std::string::npos) found.push_back(line);
    return found;
  }

  CompanyDatabase company_;
  AppFolder app_;
  AppFolder server_{false};
  std::string errors;
};

}  // namespace tolvek::test
