#pragma once
// The list screens of receivable documents over the core's ReceivableList: "Find
// Receivables" `TfARSAL` and "Find Credit Notes" `TfCN` on the shared list frame, with
// "History" (the payment history dialog `TfARHist`) and the record-lock dialog.
#include <memory>

#include "core/program/Session.h"
#include "core/receivables/ReceivableDocumentHistory.h"
#include "core/receivables/ReceivableList.h"
#include "ui/forms/ListFrame.h"

#include <QDialog>

namespace tolvek {

class TfReceivableDocumentList : public TfListFrame {
  Q_OBJECT
 public:
  TfReceivableDocumentList(const DocumentKind& kind, Session& session, Prompter& prompter,
                           QWidget* parent = nullptr);

  ReceivableList& ListModel() { return *model_; }

 public slots:
  void HistoryClick();

 private:
  TfReceivableDocumentList(std::unique_ptr<ReceivableList> model, Session& session, Prompter& prompter,
                           QWidget* parent);
  void RunLock(int row, bool lock);

  std::unique_ptr<ReceivableList> model_;
  Session& session_;
  Prompter& prompter_;
};

// The payment history dialog `TfARHist`: the document's figures and its settling vouchers.
class TfARHist : public QDialog {
  Q_OBJECT
 public:
  TfARHist(const PaymentHistory& history, const NumberFormats& formats, QWidget* parent = nullptr);
};

}  // namespace tolvek
