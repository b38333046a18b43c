// The receivable and payable reports: the ageing dialog and its preview ("Already Dued", so
// both the due and the late columns fill), and the payable list's preview.
#include <QAbstractButton>
#include <QAction>
#include <QDialog>

#include "ui/tools/ModalScript.h"
#include "ui/tools/Screens.h"

namespace tolvek::screens {

namespace {

using test::ModalScript;

void ShootPartyReport(Program& p, Shooter& shots, const char* command, const char* dialog_name,
                      const char* choice, const std::string& base) {
  ModalScript script;
  script
      .On(dialog_name,
          [&](QWidget* dialog) {
            if (auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(choice))) button->click();
            shots.Save(dialog, QString::fromStdString(base + "-dialog"));
            test::ClickLater(dialog, "btnPreview");
          })
      .On("TfReportPreview",
          [&](QWidget* preview) {
            preview->resize(1100, 800);
            // The landscape ageing is wider than the window at 100 %.
            if (auto* fit = preview->findChild<QAction*>(QStringLiteral("actPageWidth"))) fit->trigger();
            Settle();
            shots.Save(preview, QString::fromStdString(base + "-preview"));
            qobject_cast<QDialog*>(preview)->reject();
          })
      .On(dialog_name, [](QWidget* dialog) { qobject_cast<QDialog*>(dialog)->reject(); });
  p.Run(command);
  Settle();
  if (!script.Finished() || !script.Problems().empty()) shots.Fail(std::string(command) + ": " + script.Problems());
}

}  // namespace

void ShootPartyReportScreens(Program& p, Shooter& shots) {
  ShootPartyReport(p, shots, "AgingReport2", "TfPrARAge", "rbDued", "receivable-ageing");
  ShootPartyReport(p, shots, "APayableInvoice1", "TfPrAPInv", "rbAll", "payable-list");
}

}  // namespace tolvek::screens
