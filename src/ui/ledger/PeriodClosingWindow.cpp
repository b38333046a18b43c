/*
 * Runs period closing through ClosingSession and supplies the UI pieces it calls back. These are:
 * resetting the document area, which closes the open screens; a modal dialog that shows the closed
 * and the next period and confirms the closing; and the caller's function for ending the
 * application. The dialog confirms only when OK accepts it.
 */
#include "ui/ledger/PeriodClosingWindow.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/program/ClosingSession.h"
#include "ui/base/QtPrompter.h"
#include "ui/base/QtText.h"
#include "ui/program/DocumentArea.h"

namespace tolvek {

namespace {

// Period text shown bold in a sunken panel at least 220 pixels wide.
QLabel* PeriodLabel(const std::string& text, const char* name, QWidget* parent) {
  auto* label = new QLabel(ToQString(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setMinimumWidth(220);
  label->setContentsMargins(6, 2, 6, 2);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

}  // namespace

TfTutupBuku::TfTutupBuku(const ClosingDialog& periods, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TfTutupBuku"));
  setWindowTitle(QString::fromLatin1(ClosingDialog::kCaption));
  auto* fields = new QFormLayout;
  fields->setHorizontalSpacing(12);
  fields->setVerticalSpacing(8);
  fields->addRow(QString::fromLatin1(ClosingDialog::kClosedLabel),
                 PeriodLabel(periods.closed_period, "lblClosedPeriod", this));
  fields->addRow(QString::fromLatin1(ClosingDialog::kNextLabel),
                 PeriodLabel(periods.next_period, "lblNextPeriod", this));
  auto* ok = new QPushButton(QString::fromLatin1(ClosingDialog::kOkCaption), this);
  ok->setObjectName(QStringLiteral("btnOk"));
  auto* cancel = new QPushButton(QString::fromLatin1(ClosingDialog::kCancelCaption), this);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  // Cancel is the default, so pressing Enter declines the closing.
  cancel->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 12);
  layout->addLayout(fields);
  layout->addSpacing(12);
  layout->addLayout(buttons);
}

bool RunClosingPeriod(Session& session, DocumentArea& documents, QWidget* parent,
                      const std::function<void()>& end_application) {
  ClosingWindows windows;
  // Captures `documents` by reference, so the callback is valid only while the session runs inside
  // this call.
  windows.close_all_screens = [&documents] { documents.Reset(); };
  windows.confirm_periods = [parent](const ClosingDialog& periods) {
    // A fresh dialog is built for each confirmation and runs modally over `parent`.
    TfTutupBuku dialog(periods, parent);
    return dialog.exec() == QDialog::Accepted;
  };
  windows.end_application = end_application;
  // One progress object, parented to the caller's widget, serves the whole run.
  QtProgress progress(parent);
  return ClosingSession(session, std::move(windows)).Run(progress);
}

}  // namespace tolvek
