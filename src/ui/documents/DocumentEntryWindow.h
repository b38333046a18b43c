#pragma once
// The document entry screens over the core's DocumentEntry: the receivable invoice
// `TfARSAL_In`, the credit note `TfCN_In`, the bill `TfAPBUY_In` and the debit note
// `TfAPDN_In`, one view for the four kinds. The document's fields, the party and account
// pickers, the "Account" group and the information panel on the shared entry frame.
#include <QWidget>
#include <memory>

#include "core/program/Session.h"
#include "core/documents/DocumentEntry.h"
#include "ui/forms/EntryFrame.h"

class QGroupBox;
class QLabel;

namespace tolvek {

class TfDocument_In : public TfEntryFrame {
  Q_OBJECT
 public:
  TfDocument_In(const DocumentKind& kind, Session& session, Prompter& prompter,
                          QWidget* parent = nullptr);

  DocumentEntry& DocumentModel() { return *model_; }
  QGroupBox* InformationPanel() const { return info_; }

 public slots:
  void btnCustomerClick();
  void btnSaleAccountClick();

 protected:
  void FocusFirstField() override;

 private:
  TfDocument_In(std::unique_ptr<DocumentEntry> model, Session& session, Prompter& prompter,
                          QWidget* parent);
  void BuildBody();
  void BuildPrintMenus();
  void SetTabOrder();
  QGroupBox* BuildAccountGroup(QWidget* body);
  QGroupBox* BuildInformationPanel(QWidget* body);
  void RecordShown();
  void AfterApply();
  void ChooseInto(const char* field, const LookupQuery& lookup);

  std::unique_ptr<DocumentEntry> model_;
  Session& session_;
  Prompter& prompter_;
  QGroupBox* info_ = nullptr;
};

}  // namespace tolvek
