#pragma once
// The print-template registry `setupform` and the model of the template dialog `TfSetupForm`
// ("Select Forms"): one row per template file of a kind, kept in step with the files of the
// templates folder, with the tick and title under which a template is offered for printing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/db/Connection.h"

namespace tolvek {

namespace setupform_message {
inline constexpr const char* kNoTitle = "please enter form title !";
inline constexpr const char* kFileNotFound = "template file not found !";
}  // namespace setupform_message

struct SetupFormRow {
  std::string id;
  std::string formname;
  std::string formtitle;
  std::string filename;
  bool isselect = false;
};

// The form name of a template file: the name after the template id, without its extension,
// "_" read as a blank, in upper case ("apbuy_BILL_A4.qr2" gives "BILL A4").
std::string TemplateFormName(std::string_view id, std::string_view file_name);

// The file of a folder whose name equals `file_name` without regard to case; nullopt when
// there is none.
std::optional<std::string> FindFileIgnoringCase(const std::string& folder, std::string_view file_name);

// Brings the rows of a template id in step with the files: removes the rows whose file is gone
// and adds an unticked, untitled row for every new file.
void SynchroniseTemplates(Connection& db, const std::string& folder, const std::string& id);

// The titles offered in the print list of a template id ("isselect=1 and id=..."), in table order.
std::vector<std::string> TemplateTitles(Connection& db, const std::string& id);

// The full path of the template chosen by its title; throws UserError "template file not
// found !" when no row has that title or its file is missing.
std::string TemplatePathForTitle(Connection& db, const std::string& folder, const std::string& id,
                                 const std::string& title);

// The template dialog's model for one template id.
class TemplateSetup {
 public:
  TemplateSetup(Connection& db, std::string folder, std::string id);

  static constexpr const char* kCaption = "Select Forms";
  static constexpr const char* kLabel = "Choose Form To Print";

  // Synchronises the registry (first activation only) and reads the rows of the id.
  void Open();
  const std::vector<SetupFormRow>& Rows() const { return rows_; }
  const std::string& Id() const { return id_; }

  // Edits of a row are held until SavePending; editing another row saves the pending one first.
  void SetSelected(size_t row, bool selected);
  void SetTitle(size_t row, const std::string& title);
  // Writes the pending row; throws UserError "please enter form title !" for a ticked row
  // without a title (the row stays pending).
  void SavePending();
  bool HasPending() const { return pending_.has_value(); }
  // The file of a row (templates folder + file name as it exists on disk, or the stored name).
  std::string PathOf(size_t row) const;

 private:
  void Edit(size_t row);

  Connection& db_;
  std::string folder_, id_;
  bool synchronised_ = false;
  std::vector<SetupFormRow> rows_;
  std::optional<size_t> pending_;
};

}  // namespace tolvek
