#pragma once
// Company databases from the structure files beside the program: creation, single-table
// recreation, the built-in upgrades, emptying and rebuilding, and table maintenance.
#include <string>

#include "core/base/Prompter.h"
#include "core/state/MainModule.h"

namespace tolvek {

// "module.inf" as it is run: every row receives the trailing value 1 for `defvalue`.
std::string ApplyModuleReplacements(const std::string& module_script);
// "struct.inf" as the new company wizard runs it (engine and column type replacements).
std::string ApplyCreateReplacements(const std::string& struct_script);

class SchemaBuilder {
 public:
  explicit SchemaBuilder(MainModule& main) : main_(main) {}

  // Creates the state's company database and its tables and rights catalogue, and switches
  // the main connection to it. folder empty = the server's data folder. Fails, touching
  // nothing, when the database exists; once created it is named in created_company_db.
  void CreateCompanyDatabase(const std::string& folder);
  // One table's create statement from "struct.inf" (joined on one line, no final ";"),
  // empty when the file or the table is missing.
  std::string TableCreateStatement(const std::string& table) const;
  // The column upgrades run at every login on the main connection.
  void ApplyBuiltInUpgrades();
  // Drops a database and creates it empty again.
  void RecreateDatabase(const std::string& name);
  // Empty All Datas: rebuilds the company from the structure files. The caller then ends
  // the process. Throws UserError when "struct.inf" is missing.
  void EmptyAllTables();
  // Optimizing All Datas; ask = confirm first and report at the end. False when declined.
  bool OptimizeTables(bool ask, Progress& progress);
  // The automatic optimization at login.
  void QuickOptimize(Progress& progress);

 private:
  struct TableStatus {
    std::string name, engine, create_options;
  };
  std::vector<TableStatus> MaintainedTables();
  void NormaliseTable(const TableStatus& table);
  // Normalises every maintained table and runs the statements on it (errors ignored).
  void MaintainTables(const std::vector<std::string>& statements, Progress& progress);
  void CreateDatabaseStatement(const std::string& name);
  MainModule& main_;
};

}  // namespace tolvek
