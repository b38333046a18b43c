#pragma once
// The open-item picker dialog over the core's DocumentPicker, for either side (`TfListAR`,
// `TfListAP`): the filter kind and its text, the open documents with their signed open
// amounts, a tick per row; "Ok" answers the ticked rows, "Cancel" none.
#include <optional>
#include <string>
#include <vector>

#include "core/formats/NumberFormats.h"
#include "core/documents/DocumentPicker.h"
#include "ui/forms/GuardedDialog.h"

class QComboBox;
class QPushButton;
class QTableWidget;

namespace tolvek {

class TfDocumentPicker : public GuardedDialog {
  Q_OBJECT
 public:
  TfDocumentPicker(const PickerSide& side, Connection& db, const NumberFormats& formats, Prompter& prompter,
                   QWidget* parent = nullptr);

  DocumentPicker& Model() { return model_; }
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

  DocumentPicker model_;
  const NumberFormats& formats_;
  QComboBox* kind_ = nullptr;
  QComboBox* text_ = nullptr;
  QTableWidget* grid_ = nullptr;
  QPushButton* ok_ = nullptr;
  bool filling_ = false;
};

// Shows a picker modally, started on a filter; answers the ticked documents on "Ok", nullopt
// on "Cancel". Failures other than refusals are raised to the caller.
std::optional<std::vector<PickerRow>> ChooseDocuments(TfDocumentPicker& picker, PickerFilter kind,
                                                      const std::string& text);

}  // namespace tolvek
