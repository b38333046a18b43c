/*
 * Derives connection parameters, file paths and the base company name from the text fields of the
 * application state.
 */
#include "core/state/AppState.h"

#include <charconv>

namespace tolvek {

unsigned int AppState::PortNumber() const {
  unsigned int value = 0;
  auto [p, ec] = std::from_chars(port.data(), port.data() + port.size(), value);
  // A port that does not parse, is 0 or is above 65535 falls back to 3306. from_chars stops at the
  // first non-digit, so "3307x" still reads as 3307 and "" reads as 3306.
  if (ec != std::errc() || value == 0 || value > 65535) return 3306;
  return value;
}

ConnectionParams AppState::ServerParams(const std::string& database) const {
  ConnectionParams p;
  p.host = host;
  p.port = PortNumber();
  p.user = db_user;
  p.password = db_password;
  p.tls = TlsWanted(tls_setting, host);
  p.tls_ca_file = tls_ca_file;
  p.database = database;
  return p;
}

void AppState::ResetForStart() {
  report_english = true;
  data_folder_flag = false;
  host.clear();
}

std::string AppState::FilePath(const std::string& name) const {
  if (app_folder.empty()) return name;
  // The separator is added only when it is missing: "/opt/t/" and "/opt/t" with "a" both give
  // "/opt/t/a", and an empty folder gives the bare name.
  if (app_folder.back() == '/') return app_folder + name;
  return app_folder + "/" + name;
}

std::string BaseDatabaseName(const std::string& database) {
  size_t cut = database.find('_');
  // "acme_2_x" gives "acme" because the cut is at the first "_".
  return cut == std::string::npos ? database : database.substr(0, cut);
}

std::string AppState::BaseCompanyDb() const { return BaseDatabaseName(company_db); }

}  // namespace tolvek
