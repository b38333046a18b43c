#pragma once
// The account picker `TfGLACCLookUp` ("Lookup Perkiraan") that every module opens to ask for
// a detail account: the core's AccountPicker in a grid ("Account No.", "Account Name") with a
// search box that positions on the first code starting with the typed text. Double click,
// Enter or "Select" chooses the current account.
#include <QDialog>
#include <optional>
#include <string>

#include "core/ledger/AccountLookup.h"

class QLineEdit;
class QTableWidget;

namespace tolvek {

class TfGLACCLookUp : public QDialog {
  Q_OBJECT
 public:
  // Lists the detail accounts positioned on `code` (partial match); query failures are raised.
  TfGLACCLookUp(Connection& db, const std::string& code, QWidget* parent = nullptr);

  // Runs the picker modally; answers the chosen code, or nullopt on Cancel or an empty list.
  static std::optional<std::string> Choose(Connection& db, const std::string& code, QWidget* parent = nullptr);

  AccountPicker& Model() { return model_; }
  // The current account (after "Select": the chosen one).
  std::optional<std::string> Chosen() const { return model_.Select(); }

 public slots:
  void btnSelectClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowPosition();

  AccountPicker model_;
  QLineEdit* search_;
  QTableWidget* grid_;
};

}  // namespace tolvek
