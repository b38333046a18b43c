// The cheque lists over a few sample cheques: the received cheques on their three tabs with
// the deposit, batch deposit and replacement dialogs, and the issued cheques with the drawn
// dialog.
#include <QComboBox>
#include <QDialog>

#include "core/database/Properties.h"
#include "core/db/Connection.h"
#include "ui/cheques/ChequeScreens.h"
#include "ui/cheques/IncomingChequeWindow.h"
#include "ui/cheques/OutgoingChequeWindow.h"
#include "ui/forms/DataGrid.h"
#include "ui/tools/ModalScript.h"
#include "ui/tools/SampleData.h"
#include "ui/tools/Screens.h"

namespace tolvek::screens {

namespace {

using test::ModalScript;

// Sample cheques dated inside the open period, on a cheque account of their own.
void AddSampleCheques(Program& p) {
  // Deleting before inserting leaves a second run with one 1299-CHQ account and no duplicate SMP-
  // cheques.
  Connection& db = p.session.Ledger().Db();
  const AppState& s = p.main.State();
  db.Execute("delete from glacc where acccode='1299-CHQ'");
  db.Execute("insert into glacc(acccode,accname,subtipeacc,currency,isgeneral,ischeque) "
             "values ('1299-CHQ','Cheques received',20,?,0,1)",
             {LocalCurrency(db)});
  db.Execute("delete from giroin where nogiro like 'SMP-%'");
  db.Execute("delete from giroout where nogiro like 'SMP-%'");
  // All cheques are received three days into the period and fall due their due days later, so
  // SMP-CHQ-102 is due 3 + 14 = 17 days after the period start.
  const Date received = s.period_start.AddDays(3);
  struct Sample {
    const char* number;
    const char* bank;
    const char* owner;
    const char* amount;
    int due;
  };
  for (const Sample& c : {Sample{"SMP-CHQ-101", "Bank Mandiri", "PT Sinar Abadi", "2500000", 10},
                          Sample{"SMP-CHQ-102", "BCA", "CV Maju Terus", "1750000", 14},
                          Sample{"SMP-CHQ-103", "BNI", "Toko Sejahtera", "980000", 20}}) {
    // Each received cheque goes in with status 'N', the cheque account and the current user.
    db.Execute("insert into giroin(nogiro,nobukti,bankgiro,becreff,currency,rate,nilaigiro,tglgiro,jatuhtmp,"
               "keterangan,pemilik,giroacccode,status,islastprd,userid) "
               "values (?,'SMP-KM-01',?,1,?,1,?,?,?,'customer payment',?,'1299-CHQ','N',0,?)",
               {c.number, c.bank, LocalCurrency(db), Decimal::Parse(c.amount), received, received.AddDays(c.due),
                c.owner, s.user_id});
  }
  // One issued cheque, due seven days after the received date, gives the issued list a row.
  db.Execute("insert into giroout(nogiro,nobukti,becreff,currency,rate,nilaigiro,tglgiro,jatuhtmp,keterangan,"
             "giroacccode,status,lastprd,userid) values ('SMP-OUT-201','SMP-KK-01',1,?,1,1200000,?,?,"
             "'bill payment','1299-CHQ','N',0,?)",
             {LocalCurrency(db), received, received.AddDays(7), s.user_id});
}

// Shoots a dialog that `open` shows, then closes it unchanged.
void ShootDialog(Shooter& shots, const char* name, const char* shot, const std::function<void()>& open) {
  // The dialog is modal and shows inside open(), so the handler that shoots and rejects it is set
  // first; a handler that never ran fails the shot.
  ModalScript script;
  script.On(name, [&](QWidget* dialog) {
    shots.Save(dialog, QString::fromLatin1(shot));
    qobject_cast<QDialog*>(dialog)->reject();
  });
  open();
  Settle();
  if (!script.Finished() || !script.Problems().empty()) shots.Fail(std::string(shot) + ": " + script.Problems());
}

}  // namespace

void ShootChequeScreens(Program& p, Shooter& shots) {
  AddSampleCheques(p);
  p.Run("ChequeReceipt1");
  Settle();
  auto* in = qobject_cast<TfGiroIn_List*>(p.window->Documents().DockedInstance(kChequeReceiptScreen));
  if (in == nullptr) {
    shots.Fail("ChequeReceipt1 docked no screen");
    return;
  }
  shots.Save(p.window.get(), "cheque-receipt-outstanding");
  ShootDialog(shots, "TfGiroIn_Cair", "cheque-receipt-deposit-dialog", [in] { in->DepositClick(); });
  ShootDialog(shots, "TfDepoBatch", "cheque-receipt-batch-deposit", [in] { in->BatchDepositClick(); });
  // The carried-over dialog is shot only when the model offers it.
  if (in->Model().PopupAvailable())
    ShootDialog(shots, "TfGiroInLama", "cheque-receipt-carried-over", [in] { in->EnterLastPeriodClick(); });
  const tools::SampleAccounts accounts = tools::FindSampleAccounts(p.session);
  // The first outstanding cheque is deposited through the model, not the dialog, 15 days into the
  // period with the second date a day later, so the deposited tab has a row.
  in->Model().SetCurrent(IncomingTab::Outstanding, 0);
  try {
    in->Model().Deposit(DepositEntry{p.main.State().period_start.AddDays(15), accounts.bank,
                                     p.main.State().period_start.AddDays(16)});
  } catch (const std::exception& e) {
    shots.Fail(std::string("deposit: ") + e.what());
  }
  // Refreshed so the deposited tab shows the new row.
  in->RefreshClick();
  in->ShowTab(IncomingTab::Deposited);
  Settle();
  shots.Save(p.window.get(), "cheque-receipt-deposited");
  in->ShowTab(IncomingTab::Outstanding);
  // The bank rejects the next cheque.
  const IncomingCheque* next = in->Model().Current(IncomingTab::Outstanding);
  const std::string rejected = next ? next->nogiro : std::string();
  // Answers yes to the question CancelChequeClick asks.
  p.prompter.Answers({Answer::Yes});
  in->CancelChequeClick();
  // The company may hold canceled cheques of its own: the replacement is for this one.
  const std::vector<IncomingCheque>& canceled = in->Model().Rows(IncomingTab::Canceled);
  // The row of the rejected cheque is made current before the tab is shown, so the replacement
  // dialog opens on it.
  for (size_t i = 0; i < canceled.size(); ++i)
    if (canceled[i].nogiro == rejected) in->Grid(IncomingTab::Canceled)->SetCurrentRow(i);
  in->ShowTab(IncomingTab::Canceled);
  Settle();
  shots.Save(p.window.get(), "cheque-receipt-canceled");
  ShootDialog(shots, "TfAlasanTlkGiro", "cheque-receipt-replace-dialog", [in] { in->ReplaceClick(); });
  // Resets the documents before the issued cheques command runs.
  p.window->Documents().Reset();

  p.Run("ChequeIssued1");
  Settle();
  auto* out = qobject_cast<TfGiroOut_List*>(p.window->Documents().DockedInstance(kChequeIssuedScreen));
  if (out == nullptr) {
    shots.Fail("ChequeIssued1 docked no screen");
    return;
  }
  shots.Save(p.window.get(), "cheque-issued-outstanding");
  ShootDialog(shots, "TfGiroOut_Cair", "cheque-issued-drawn-dialog", [out] { out->DrawnClick(); });
  if (out->Model().PopupAvailable())
    ShootDialog(shots, "TfGiroOutLama", "cheque-issued-carried-over", [out] { out->EnterLastPeriodClick(); });
  p.window->Documents().Reset();
}

}  // namespace tolvek::screens
