#pragma once
// The parameter dialogs of the receivable and payable reports over their core models: the
// ageing (`TfPrARAge`, `TfPrAPAge`), the document lists (`TfPrARInv`, `TfPrARInvSales`,
// `TfPrARInvArea`, `TfPrAPInv`), the balances (`TfPrARCust`, `TfPrAPVendor`) and the party
// lists (`TfPrCustList`, `TfPrVdrList`). One view per report serves both sides; each takes
// its form name and captions from the side. "Preview", "Print" and "Cancel" as the ledger
// reports; the customer and vendor fields carry the party picker.
#include <utility>

#include "core/partyreports/PartyAgeing.h"
#include "core/partyreports/PartyBalance.h"
#include "core/partyreports/PartyDocumentList.h"
#include "core/partyreports/PartyListReport.h"
#include "ui/ledger/LedgerReportDialogs.h"

class QCheckBox;
class QButtonGroup;

namespace tolvek {

class DateEditor;
struct ReportPreset;

// What the dialogs share: range rows of text or date fields, the party picker, radio groups.
class TfPrPartyReport : public TfLedgerReportDialog {
  Q_OBJECT
 protected:
  TfPrPartyReport(Session& session, Prompter& prompter, DocSide side, QWidget* parent);

  struct TextFields {
    QLineEdit* from;
    QLineEdit* to;
  };
  struct DateFields {
    DateEditor* from;
    DateEditor* to;
  };
  // One row: caption, "From" field, "To" and its field; with `picker` a party picker button
  // beside each field ("From" also fills an empty "To").
  TextFields AddTextRange(QGridLayout* grid, int row, const char* caption, const char* name, bool picker);
  DateFields AddDateRange(QGridLayout* grid, int row, const char* caption, const char* name, const DateSpan& value);
  DateEditor* AddDate(QGridLayout* grid, int row, const char* caption, const char* name, const Date& value);
  // A captioned row of radio buttons; the `checked` one is chosen.
  QButtonGroup* AddChoices(QGridLayout* grid, int row, const char* caption, const char* name,
                           const std::vector<std::pair<const char*, const char*>>& choices, int checked);
  static TextSpan RangeOf(const TextFields& fields);
  static DateSpan RangeOf(const DateFields& fields);
  // The context command "Display Template": the form's customisation applied again.
  void AddDisplayTemplateCommand();

  DocSide side_;

 private:
  void Pick(QLineEdit* field, QLineEdit* fill_empty);
};

// A dialog over its core model `M` (made for the session and the side, with `args` after
// them): each dialog only hands its fields to the model.
template <typename M>
class TfPrPartyReportOf : public TfPrPartyReport {
 public:
  M& Model() { return model_; }

 protected:
  template <typename... Args>
  TfPrPartyReportOf(Session& session, Prompter& prompter, DocSide side, QWidget* parent, Args&&... args)
      : TfPrPartyReport(session, prompter, side, parent),
        model_(session.Ledger().Db(), session.Main().State(), session.Formats(), side, std::forward<Args>(args)...) {}
  Report BuildReport() override {
    TakeFields();
    return model_.BuildReport();
  }
  virtual void TakeFields() = 0;

  M model_;
};

class TfPrPartyAge : public TfPrPartyReportOf<PartyAgeingDialog> {
  Q_OBJECT
 public:
  TfPrPartyAge(Session& session, Prompter& prompter, DocSide side, const ReportPreset& preset,
               QWidget* parent = nullptr);

 protected:
  void TakeFields() override;
  // Every open document can be many: the preview and print read them as pages need them.
  std::optional<PagedReport> BuildPagedReport() override;

 private:
  TextFields party_{}, sales_{};
  DateFields due_{}, invoice_{};
  QButtonGroup* mode_ = nullptr;
};

class TfPrPartyInv : public TfPrPartyReportOf<PartyDocumentListDialog> {
  Q_OBJECT
 public:
  TfPrPartyInv(Session& session, Prompter& prompter, DocSide side, ListGrouping grouping, const ReportPreset& preset,
               QWidget* parent = nullptr);

 protected:
  void TakeFields() override;

 private:
  QButtonGroup* status_ = nullptr;
  QButtonGroup* filter_ = nullptr;
  TextFields party_{}, sales_{}, area_{};
  DateFields due_{}, invoice_{};
  DateEditor* as_of_ = nullptr;
};

class TfPrPartyBalance : public TfPrPartyReportOf<PartyBalanceDialog> {
  Q_OBJECT
 public:
  TfPrPartyBalance(Session& session, Prompter& prompter, DocSide side, QWidget* parent = nullptr);

 protected:
  void TakeFields() override;

 private:
  TextFields party_{};
  DateEditor* as_of_ = nullptr;
  QCheckBox* summary_ = nullptr;
};

class TfPrPartyList : public TfPrPartyReportOf<PartyListDialog> {
  Q_OBJECT
 public:
  TfPrPartyList(Session& session, Prompter& prompter, DocSide side, QWidget* parent = nullptr);

 protected:
  void TakeFields() override;

 private:
  TextFields name_{};
};

// Attaches the receivable and payable report commands to the main window.
class TfMain;
void RegisterPartyReportScreens(TfMain& window, Session& session, Prompter& prompter);

}  // namespace tolvek
