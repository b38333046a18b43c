/*
 * Declares the two tracing dialogs. TfPartyHist owns a PartyHistory and exposes its grid.
 * TfPartyDPHist owns a DownPaymentHistory and holds the period controls that its Reload reads. It
 * also keeps references to the PartyInfo, session and prompter for later repaints and export, so
 * all three must outlive the dialog.
 */
#pragma once
// The party lists' tracing dialogs: "Transaction Tracing" (`TfCustHist`, `TfVendorHist`) and
// "DownPayment Tracing" (`TfCustDPHist`, `TfVdrDPHist`) with its month, year and "All
// Transaction" choices.
#include <string>

#include "core/documents/PartyTracing.h"
#include "core/program/Session.h"
#include "ui/forms/GuardedDialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace tolvek {

class DataGrid;

class TfPartyHist : public GuardedDialog {
  Q_OBJECT
 public:
  TfPartyHist(const PartyInfo& info, Session& session, Prompter& prompter, const std::string& id,
              const std::string& name, const std::string& currency, QWidget* parent = nullptr);
  DataGrid* Grid() const { return grid_; }

 private:
  PartyHistory model_;
  DataGrid* grid_ = nullptr;
};

class TfPartyDPHist : public GuardedDialog {
  Q_OBJECT
 public:
  TfPartyDPHist(const PartyInfo& info, Session& session, Prompter& prompter, const std::string& id,
                const std::string& name, QWidget* parent = nullptr);
  DownPaymentHistory& Model() { return model_; }
  DataGrid* Grid() const { return grid_; }

 public slots:
  void ExportClick();

 private:
  void Reload();
  void Show();

  // Kept for the export caption; only the reference is stored.
  const PartyInfo& info_;
  Session& session_;
  Prompter& prompter_;
  // Built in the constructor's initializer list from the session's database, the party code and
  // today's date.
  DownPaymentHistory model_;
  QComboBox* month_ = nullptr;
  QSpinBox* year_ = nullptr;
  QCheckBox* all_ = nullptr;
  QLabel* beginning_caption_ = nullptr;
  QLineEdit* beginning_ = nullptr;
  QLineEdit* balance_ = nullptr;
  DataGrid* grid_ = nullptr;
};

}  // namespace tolvek
