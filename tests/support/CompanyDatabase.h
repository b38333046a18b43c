#pragma once
// Fixtures over the private test server: an application folder holding the shipped files,
// and a company database built by the real schema builder, dropped before and after.
#include <memory>
#include <string>

#include "core/db/Connection.h"
#include "core/state/MainModule.h"
#include "support/ScriptedPrompter.h"

namespace tolvek::test {

// Connection parameters of the test server for a database.
ConnectionParams TestParams(const std::string& database = "mysql");
// The folder with the files that ship beside the program (data/ of the source tree).
std::string ShippedDataFolder();

// A fresh temporary application folder; `with_shipped_files` copies struct.inf, module.inf,
// structview.inf, structfunc.inf and the data folders into it. Removed on destruction.
class AppFolder {
 public:
  explicit AppFolder(bool with_shipped_files = true);
  ~AppFolder();
  AppFolder(const AppFolder&) = delete;
  AppFolder& operator=(const AppFolder&) = delete;
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, const std::string& text) const;

 private:
  std::string path_;
};

// A company database "tst" + name (company names hold no "_": archives are name_0nnn),
// created through the real schema builder; dropped with its archives before and after.
class CompanyDatabase {
 public:
  explicit CompanyDatabase(const std::string& name, bool create = true);
  ~CompanyDatabase();
  const std::string& Name() const { return name_; }
  MainModule& Main() { return *main_; }
  Connection& Db() { return main_->Db(); }
  ScriptedPrompter& Prompts() { return prompter_; }
  AppFolder& Folder() { return folder_; }
  // A company in its first year: the profile row (decimals 2, open period 1), the 50 periods
  // from [start, end], the record-number counters, and a state logged in as ADMIN there.
  void OpenFirstYear(const std::string& company_name, const Date& start, const Date& end);
  // Drops the database and every archive "name_..." of it.
  static void DropWithArchives(const std::string& name);

 private:
  std::string name_;
  AppFolder folder_;
  ScriptedPrompter prompter_;
  std::unique_ptr<MainModule> main_;
};

}  // namespace tolvek::test
