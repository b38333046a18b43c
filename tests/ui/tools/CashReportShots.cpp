// The cash and cheque reports over the sample vouchers and cheques: the cash book statement
// dialog and its preview, and the received cheques dialog with its preview sorted by owner.
#include <QDialog>
#include <QRadioButton>

#include "ui/cashreports/CashReportDialogs.h"
#include "ui/tools/ModalScript.h"
#include "ui/tools/Screens.h"

namespace tolvek::screens {

namespace {

using test::ModalScript;

// Opens the dialog by its command, lets `prepare` choose, shoots it and its preview.
void ShootCashReport(Program& p, Shooter& shots, const char* command, const char* form, const std::string& base,
                     const std::function<void(QWidget*)>& prepare) {
  ModalScript script;
  script
      .On(form,
          [&](QWidget* dialog) {
            prepare(dialog);
            shots.Save(dialog, QString::fromStdString(base + "-dialog"));
            test::ClickLater(dialog, "btnPreview");
          })
      .On("TfReportPreview",
          [&](QWidget* preview) {
            preview->resize(1100, 800);
            shots.Save(preview, QString::fromStdString(base + "-preview"));
            qobject_cast<QDialog*>(preview)->reject();
          })
      .On(form, [](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
  p.Run(command);
  Settle();
  if (!script.Finished() || !script.Problems().empty()) shots.Fail(std::string(command) + ": " + script.Problems());
}

}  // namespace

void ShootCashReportScreens(Program& p, Shooter& shots) {
  ShootCashReport(p, shots, "CetakArusKasBank1", "TfPrCBFlow", "cashreports-cash-book-statement", [](QWidget*) {});
  ShootCashReport(p, shots, "GiroTerima1", "TfPrGrTerima", "cashreports-received-cheques", [](QWidget* dialog) {
    if (auto* owner = dialog->findChild<QRadioButton*>(QStringLiteral("rbSort2"))) owner->setChecked(true);
  });
}

}  // namespace tolvek::screens
