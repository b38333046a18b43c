/*
 * BenchServer decides in its constructor which server to use and keeps that server's connection
 * parameters. Params copies those parameters for one database, and CreateCompany and DropCompany
 * work through them. Seconds times any callable.
 */
#pragma once
// What every benchmark needs: a private database server of its own (or the one named by the
// TOLVEK_TEST_* variables) and company databases built by the real schema builder.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "core/base/Prompter.h"
#include "core/database/SchemaBuilder.h"
#include "core/db/Connection.h"
#include "core/db/Identifier.h"
#include "core/db/PrivateServer.h"
#include "core/state/MainModule.h"

namespace tolvek::bench {

// Errors go to standard error, and each question returns the default answer passed in, so schema
// building never waits for input.
class QuietPrompter : public Prompter {
 public:
  void Inform(const std::string&, const std::string&) override {}
  void Error(const std::string& text, const std::string&) override { std::cerr << text << '\n'; }
  Answer Ask(const std::string&, const std::string&, Buttons, Answer a) override { return a; }
};

class BenchServer {
 public:
  BenchServer() {
    if (const char* port = std::getenv("TOLVEK_TEST_PORT")) {
      params_.host = std::getenv("TOLVEK_TEST_HOST") ? std::getenv("TOLVEK_TEST_HOST") : "127.0.0.1";
      params_.port = static_cast<unsigned>(std::stoul(port));
      params_.user = std::getenv("TOLVEK_TEST_USER") ? std::getenv("TOLVEK_TEST_USER") : "root";
      params_.password = std::getenv("TOLVEK_TEST_PASSWORD") ? std::getenv("TOLVEK_TEST_PASSWORD") : "";
      return;
    }
    std::random_device rd;
    // The random suffix keeps parallel runs in separate folders.
    folder_ = std::filesystem::temp_directory_path() / ("tolvek-bench-" + std::to_string(rd()));
    PrivateServerOptions options;
    options.folder = folder_;
    options.root_password = NewServerPassword();
    server_ = std::make_unique<PrivateServer>(options);
    // Start must follow Initialise, and clients use the port that Start reports.
    server_->Initialise();
    PrivateServerStatus status = server_->Start();
    params_.host = "127.0.0.1";
    params_.port = status.port;
    params_.user = "root";
    params_.password = options.root_password;
  }
  ~BenchServer() {
    // Only a private server is stopped and its folder removed. The error_code overload keeps
    // remove_all from throwing inside a destructor.
    if (server_) {
      server_->Stop();
      std::error_code ec;
      std::filesystem::remove_all(folder_, ec);
    }
  }
  ConnectionParams Params(const std::string& database) const {
    ConnectionParams p = params_;
    p.database = database;
    return p;
  }
  // A fresh company database from the shipped structure files.
  void CreateCompany(const std::string& name) const {
    QuietPrompter prompter;
    // The state is filled in as for a login, with the shipped data folder. Connecting to the mysql
    // database lets the old copy be dropped before SchemaBuilder creates company_db.
    MainModule main(prompter);
    AppState& s = main.State();
    s.app_folder = std::string(TOLVEK_SOURCE_DIR) + "/data";
    s.host = params_.host;
    s.port = std::to_string(params_.port);
    s.db_user = params_.user;
    s.db_password = params_.password;
    s.company_db = name;
    main.ConnectMain("mysql");
    main.Db().Execute("drop database if exists ?", {Ident{name}});
    SchemaBuilder(main).CreateCompanyDatabase("");
  }
  void DropCompany(const std::string& name) const {
    Connection db(Params("mysql"));
    db.Execute("drop database if exists ?", {Ident{name}});
  }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<PrivateServer> server_;
  ConnectionParams params_;
};

template <typename F>
double Seconds(F&& body) {
  // steady_clock is monotonic, so changes to the wall clock don't skew the result.
  auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace tolvek::bench
