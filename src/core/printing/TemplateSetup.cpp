/*
 * Keeps the setupform registry in step with the templates folder and backs the template dialog.
 * File names are stored in upper case and matched to disk by a case-insensitive scan of the
 * folder. TemplateSetup reads its rows on Open, holds edits of one row as pending, and writes them
 * on SavePending or when another row is edited.
 */
#include "core/printing/TemplateSetup.h"

#include <filesystem>

#include "core/base/Errors.h"
#include "core/base/Text.h"
#include "core/printing/TemplateFile.h"

namespace fs = std::filesystem;

namespace tolvek {

std::string TemplateFormName(std::string_view id, std::string_view file_name) {
  // The id is cut off by its length only, without checking the prefix matches; a name shorter than
  // the id gives an empty name.
  std::string name(file_name.substr(std::min(id.size(), file_name.size())));
  // Only the last extension is removed: id "apbuy_" and "apbuy_bill_a4.qr2" give "bill_a4", then
  // "BILL A4".
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  for (char& c : name) {
    if (c == '_') c = ' ';
  }
  return ToUpper(name);
}

// Returns the name as spelled on disk. An unreadable or missing folder, or any error while
// iterating, ends the scan with nullopt; when names differ only in case, the first one found wins.
std::optional<std::string> FindFileIgnoringCase(const std::string& folder, std::string_view file_name) {
  if (file_name.empty()) return std::nullopt;
  const std::string wanted = ToLower(file_name);
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (ToLower(name) == wanted && it->is_regular_file(error)) return name;
  }
  return std::nullopt;
}

// Stale rows are removed first, keyed by id and form name; new files are then looked up by their
// upper-cased name, the form in which they are stored.
void SynchroniseTemplates(Connection& db, const std::string& folder, const std::string& id) {
  Result rows = db.Query("select formname, filename from setupform where id=?", {id});
  for (Row row : rows) {
    if (!FindFileIgnoringCase(folder, row.Text("filename"))) {
      db.Execute("delete from setupform where id=? and formname=?", {id, row.Text("formname")});
    }
  }
  for (const std::string& file : ListTemplateFiles(folder, id)) {
    const std::string stored = ToUpper(file);
    if (!db.Query("select 1 from setupform where id=? and filename=?", {id, stored}).Empty()) continue;
    // "insert ignore": two files differing only in case give one row.
    db.Execute("insert ignore into setupform(id,formname,footnote,formtitle,isselect,filename) "
               "values (?,?,'','',0,?)",
               {id, TemplateFormName(id, file), stored});
  }
}

std::vector<std::string> TemplateTitles(Connection& db, const std::string& id) {
  std::vector<std::string> titles;
  for (Row row : db.Query("select formtitle from setupform where isselect=1 and id=?", {id})) {
    titles.push_back(row.Text("formtitle"));
  }
  return titles;
}

std::string TemplatePathForTitle(Connection& db, const std::string& folder, const std::string& id,
                                 const std::string& title) {
  // Several rows with the same title give only the first row returned.
  Result r = db.Query("select filename from setupform where isselect=1 and id=? and formtitle=? limit 1", {id, title});
  if (r.Empty()) throw UserError(setupform_message::kFileNotFound);
  const std::optional<std::string> file = FindFileIgnoringCase(folder, r.First().Text("filename"));
  if (!file) throw UserError(setupform_message::kFileNotFound);
  return (fs::path(folder) / *file).string();
}

TemplateSetup::TemplateSetup(Connection& db, std::string folder, std::string id)
    : db_(db), folder_(std::move(folder)), id_(std::move(id)) {}

// The folder is synchronised once per object; each Open rereads the rows and drops any pending
// edit unsaved.
void TemplateSetup::Open() {
  if (!synchronised_) SynchroniseTemplates(db_, folder_, id_);
  synchronised_ = true;
  rows_.clear();
  pending_.reset();
  Result r = db_.Query("select id, formname, formtitle, filename, isselect from setupform where id=? order by formname",
                       {id_});
  for (Row row : r) {
    rows_.push_back({row.Text("id"), row.Text("formname"), row.Text("formtitle"), row.Text("filename"),
                     row.Int("isselect") == 1});
  }
}

void TemplateSetup::Edit(size_t row) {
  // The range check comes before saving, so a bad index leaves the pending row untouched.
  if (row >= rows_.size()) throw std::out_of_range("template row");
  // If saving throws, pending_ stays on the old row and the new edit is not applied.
  if (pending_ && *pending_ != row) SavePending();
  pending_ = row;
}

void TemplateSetup::SetSelected(size_t row, bool selected) {
  Edit(row);
  rows_[row].isselect = selected;
}

void TemplateSetup::SetTitle(size_t row, const std::string& title) {
  Edit(row);
  rows_[row].formtitle = Trim(title);
}

void TemplateSetup::SavePending() {
  if (!pending_) return;
  const SetupFormRow& row = rows_[*pending_];
  // Throwing here leaves the row pending and its edits in rows_.
  if (row.isselect && Trim(row.formtitle).empty()) throw UserError(setupform_message::kNoTitle);
  db_.Execute("update setupform set formtitle=?, isselect=? where id=? and formname=?",
              {row.formtitle, int64_t{row.isselect ? 1 : 0}, row.id, row.formname});
  pending_.reset();
}

std::string TemplateSetup::PathOf(size_t row) const {
  const std::string& stored = rows_.at(row).filename;
  const std::optional<std::string> file = FindFileIgnoringCase(folder_, stored);
  // A file missing on disk still yields a path, built from the stored name.
  return (fs::path(folder_) / (file ? *file : stored)).string();
}

}  // namespace tolvek
