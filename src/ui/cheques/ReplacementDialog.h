#pragma once
// "Entri Data Tolak Giro" `TfAlasanTlkGiro` over the core's ChequeReplacement: the rejected
// cheque, the reason, the replacement cheques (each entered in "Entri/Ubah Data Giro Terima
// Pengganti") and the cash part.
#include <functional>

#include "core/cheques/ChequeReplacement.h"
#include "core/formats/NumberFormats.h"
#include "ui/forms/GuardedDialog.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace tolvek {

class DateEditor;
class DecimalEdit;

class ReplacementChequeDialog : public GuardedDialog {
 public:
  ReplacementChequeDialog(Prompter& prompter, const NumberFormats& formats, const ReplacementCheque& start,
                          std::function<void(const ReplacementCheque&)> apply, QWidget* parent = nullptr);

 private:
  QLineEdit* number_ = nullptr;
  DateEditor* due_ = nullptr;
  DecimalEdit* amount_ = nullptr;
  QLineEdit* note_ = nullptr;
  DateEditor* received_ = nullptr;
  QLineEdit* bank_ = nullptr;
};

class TfAlasanTlkGiro : public GuardedDialog {
 public:
  TfAlasanTlkGiro(ChequeReplacement& model, Prompter& prompter, const NumberFormats& formats,
                  QWidget* parent = nullptr);

  void NewClick();
  void EditClick();
  void DeleteClick();
  void OkClick();

 private:
  void Fill();

  ChequeReplacement& model_;
  const NumberFormats& formats_;
  QLineEdit* reason_ = nullptr;
  QTableWidget* table_ = nullptr;
  QComboBox* cash_account_ = nullptr;
  QLineEdit* voucher_ = nullptr;
  DateEditor* date_ = nullptr;
  DecimalEdit* amount_ = nullptr;
  QLineEdit* note_ = nullptr;
};

}  // namespace tolvek
