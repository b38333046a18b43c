#pragma once
// "Receivable Note" `TfListAR` over the core's ReceivablePicker: the filter kind and its text,
// the open invoices and credit notes with their signed open amounts, a tick per row; "Ok"
// answers the ticked rows, "Cancel" none. The customer payment screen calls
// ChooseReceivables.
#include <optional>
#include <string>
#include <vector>

#include "core/formats/NumberFormats.h"
#include "core/receivables/ReceivablePicker.h"
#include "ui/forms/GuardedDialog.h"

class QComboBox;
class QPushButton;
class QTableWidget;

namespace tolvek {

class TfListAR : public GuardedDialog {
  Q_OBJECT
 public:
  TfListAR(Connection& db, const NumberFormats& formats, Prompter& prompter, QWidget* parent = nullptr);

  ReceivablePicker& Model() { return model_; }
  QComboBox* FilterKind() const { return kind_; }
  QComboBox* FilterText() const { return text_; }
  QTableWidget* Grid() const { return grid_; }
  // Starts on a filter (the payment screen's customer name, say); an empty text lists
  // nothing until one is chosen, unless the kind is "<All>".
  void StartWith(PickerFilter kind, const std::string& text);

 public slots:
  void KindChanged(int index);
  void TextChosen(int index);
  void OkClick();

 private:
  void Filled();
  void Ticked(int row, bool selected);

  ReceivablePicker model_;
  const NumberFormats& formats_;
  QComboBox* kind_ = nullptr;
  QComboBox* text_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QPushButton* ok_ = nullptr;
  bool filling_ = false;
};

// Shows the picker modally over `parent`; answers the ticked documents on "Ok", nullopt on
// "Cancel". Failures other than refusals are raised to the caller.
std::optional<std::vector<PickerRow>> ChooseReceivables(Connection& db, const NumberFormats& formats,
                                                        Prompter& prompter, QWidget* parent = nullptr,
                                                        PickerFilter kind = PickerFilter::Customer,
                                                        const std::string& text = {});

}  // namespace tolvek
