// The cash and cheque reports over the sample vouchers and cheques: the cash book statement
// dialog and its preview, and the received cheques dialog with its preview sorted by owner.
#include <QRadioButton>

#include "ui/tools/Screens.h"

namespace tolvek::screens {

void ShootCashReportScreens(Program& p, Shooter& shots) {
  ShootReportPreview(p, shots, "CetakArusKasBank1", "TfPrCBFlow", "cashreports-cash-book-statement");
  ShootReportPreview(p, shots, "GiroTerima1", "TfPrGrTerima", "cashreports-received-cheques", [](QWidget* dialog) {
    if (auto* owner = dialog->findChild<QRadioButton*>(QStringLiteral("rbSort2"))) owner->setChecked(true);
  });
}

}  // namespace tolvek::screens
