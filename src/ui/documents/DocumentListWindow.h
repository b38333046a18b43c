#pragma once
// The document list screens over the core's DocumentList: "Find Receivables" `TfARSAL`,
// "Find Credit Notes" `TfCN`, "Find Bills" `TfAPBuy` and "Find Debit Notes" `TfAPDN` on the
// shared list frame, with "History" (the payment history dialog `TfARHist` / `TfAPHist`) and
// the record-lock dialog.
#include <memory>

#include "core/program/Session.h"
#include "core/documents/DocumentHistory.h"
#include "core/documents/DocumentList.h"
#include "ui/forms/ListFrame.h"

#include <QDialog>

namespace tolvek {

class TfDocumentList : public TfListFrame {
  Q_OBJECT
 public:
  TfDocumentList(const DocumentKind& kind, Session& session, Prompter& prompter,
                           QWidget* parent = nullptr);

  DocumentList& ListModel() { return *model_; }

 public slots:
  void HistoryClick();

 private:
  TfDocumentList(std::unique_ptr<DocumentList> model, Session& session, Prompter& prompter,
                           QWidget* parent);
  void RunLock(int row, bool lock);

  std::unique_ptr<DocumentList> model_;
  Session& session_;
  Prompter& prompter_;
};

// The payment history dialog (`TfARHist`, `TfAPHist`): the document's figures and its
// settling vouchers.
class TfDocumentHistory : public QDialog {
  Q_OBJECT
 public:
  TfDocumentHistory(const DocumentKind& kind, const PaymentHistory& history, const NumberFormats& formats,
                    QWidget* parent = nullptr);
};

}  // namespace tolvek
