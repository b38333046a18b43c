#pragma once
// The vendor entry screen `TfVendor_In`: "Vendor Id" above the tabs "Company", "Contact
// Person" and "Others", on the shared party entry screen. A pending edit is discarded and the
// screen closes when the focus moves to another window (its own dialogs and messages aside).
#include "ui/documents/PartyEntryWindow.h"

namespace tolvek {

class TfVendor_In : public TfPartyEntry {
  Q_OBJECT
 public:
  TfVendor_In(Session& session, Prompter& prompter, QWidget* parent = nullptr);
  // Stops watching the focus before the widgets go: destroying a child moves the focus, and
  // the watcher must not run on a screen half torn down.
  ~TfVendor_In() override;

  // The focus went from `old` to `now`: leaving for another window discards and closes.
  void FocusMoved(QWidget* old, QWidget* now);

 protected:
  void BuildPages() override;

 private:
  QWidget* BuildCompanyPage();
  QWidget* BuildOthersPage();
  bool Inside(const QWidget* widget) const;

  bool leaving_ = false;
  QMetaObject::Connection focus_watch_;
};

}  // namespace tolvek
