#pragma once
// The process-wide application state: where the server is, which company and period are
// open, who is logged in. One instance per process, owned by the main module.
#include <string>

#include "core/base/Date.h"
#include "core/db/Connection.h"

namespace tolvek {

struct AppState {
  std::string app_folder;          // the working directory at start (case kept: Linux paths)
  std::string company_db;          // lower case; "multi" = choose at every start
  // The company database this process itself created (the new company wizard's Finish, also
  // when a later step failed); empty when it created none. Only such a database may be
  // dropped again when the wizard is abandoned.
  std::string created_company_db;
  std::string host;                // empty = connection not set up yet
  std::string port;                // decimal text
  std::string db_user = "root";
  std::string db_password;
  std::string tls_setting;         // "Y", "N" or "" (TlsWanted decides by the host)
  std::string tls_ca_file;
  bool data_folder_flag = false;
  std::string version = "2.00.002";
  std::string product_name = "Accounting System";
  std::string app_title = "Tolvek Accounting System - Free Version";
  std::string help_file = "qorin.chm";
  bool report_english = true;
  std::string user_id;             // empty when nobody is logged in
  int user_number = -1;
  std::string service_password;
  std::string company_name, addr1, addr2;
  int open_period = 0;
  int viewed_period = 0;
  std::string period_name;
  Date period_start, period_end;
  int default_printer = -1;
  bool main_window_ready = false;

  // Screens refuse inserts, edits and deletes while another period than the open one is viewed.
  bool ReadOnly() const { return viewed_period != open_period; }
  bool LoggedIn() const { return !user_id.empty(); }
  unsigned int PortNumber() const;
  // Connection parameters for this state's server and the given database.
  ConnectionParams ServerParams(const std::string& database) const;
  // Resets what a fresh start-up resets (report language, data-folder flag, host).
  void ResetForStart();
  // A path beside the program: application folder + "/" + name.
  std::string FilePath(const std::string& name) const;
  // The company the database belongs to: the name up to its first "_" (archives are base_0nnn).
  std::string BaseCompanyDb() const;
};

// Cuts a database name at its first "_" (the whole name when there is none).
std::string BaseDatabaseName(const std::string& database);

}  // namespace tolvek
