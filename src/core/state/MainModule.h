#pragma once
// The frame module: the application state and the main server connection, with the small
// server questions every part of the frame asks.
#include <string>

#include "core/base/Prompter.h"
#include "core/db/Connection.h"
#include "core/state/AppState.h"

namespace tolvek {

class MainModule {
 public:
  explicit MainModule(Prompter& prompter) : prompter_(prompter) {}

  AppState& State() { return state_; }
  const AppState& State() const { return state_; }
  // The main connection (mySQLDB): database "mysql" during start-up, the company afterwards.
  Connection& Db() { return db_; }
  Prompter& Ask() { return prompter_; }

  // Points the main connection at the state's server and the given database and opens it.
  void ConnectMain(const std::string& database);
  // A separate short-lived connection answers whether the database exists. A name that cannot
  // be a database answers false; a check that cannot be made (server unreachable, at its
  // connection limit) throws DbError and never answers "does not exist".
  bool DatabaseExists(const std::string& name) const;
  // The folder that holds the given database's data, for the status bar.
  std::string ServerDataFolder(const std::string& database);
  // Ends the session: clears the user, drops this workstation's scratch tables, closes the
  // main connection.
  void UserLogout();

 private:
  Prompter& prompter_;
  AppState state_;
  Connection db_;
};

}  // namespace tolvek
