#pragma once
// The salesman dialog `TfSALES_In` ("Edit Sales Rep. Record") and the base-currency dialog
// `TfChooseCurrency` ("Select Currency").
#include <QDialog>
#include <optional>
#include <string>
#include <vector>

#include "core/documents/References.h"
#include "ui/forms/GuardedDialog.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace tolvek {

class LookupEdit;

class TfSALES_In : public GuardedDialog {
  Q_OBJECT
 public:
  // `row`: the salesman to edit; nullopt appends a new one. `db` serves the account pickers
  // and property 8104 ("sales type"): the accounts are enabled only when it is "3".
  TfSALES_In(References& refs, Connection& db, Prompter& prompter, const std::optional<RefRow>& row,
             QWidget* parent = nullptr);

  static constexpr const char* kCaption = "Edit Sales Rep. Record";

  bool Dirty() const { return dirty_; }
  bool SavedAny() const { return saved_any_; }
  QLineEdit* Field(const char* column) const;

 public slots:
  void ApplyClick();
  void CancelClick();

 private:
  void Show(const RefRow& row);
  void Changed();
  void PickInto(LookupEdit* edit);

  References& refs_;
  Connection& db_;
  RefRow row_;
  std::optional<RefRow> original_;
  QLineEdit* id_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* address_ = nullptr;
  QLineEdit* phone_ = nullptr;
  LookupEdit* saleacc_ = nullptr;
  LookupEdit* rsaleacc_ = nullptr;
  QPushButton* apply_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool dirty_ = false;
  bool loading_ = false;
  bool saved_any_ = false;
};

class TfChooseCurrency : public QDialog {
  Q_OBJECT
 public:
  TfChooseCurrency(const std::vector<std::string>& codes, QWidget* parent = nullptr);
  std::string Chosen() const;
  QListWidget* List() const { return list_; }

  // Runs the dialog: the chosen code, nullopt on Cancel.
  static std::optional<std::string> Choose(const std::vector<std::string>& codes, QWidget* parent);

 private:
  QListWidget* list_ = nullptr;
};

}  // namespace tolvek
