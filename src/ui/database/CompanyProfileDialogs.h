#pragma once
// The company profile dialog `TCompanyInfoSysPrd`, the period reset dialog `TfmysqlResetSys`,
// and the CompanyProfileDialogs the core's CompanyProfile shows them through.
#include <QPointer>
#include <optional>
#include <string>
#include <utility>

#include "core/database/CompanyProfile.h"
#include "ui/forms/GuardedDialog.h"

class QFormLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace tolvek {

class DateEditor;

// The first fiscal period's two dates and the "Next Fiscal Period" they lead to.
class FiscalPeriodFields : public QWidget {
  Q_OBJECT
 public:
  FiscalPeriodFields(const Date& start, const Date& end, QWidget* parent = nullptr);
  Date Start() const;
  Date End() const;
  // The rows' layout, so that a dialog can line its own labels up with these.
  QFormLayout* Form() const { return form_; }

 private:
  void RefreshNextFiscal();
  QFormLayout* form_;
  DateEditor* start_;
  DateEditor* end_;
  QLabel* next_;
};

class TCompanyInfoSysPrd : public GuardedDialog {
  Q_OBJECT
 public:
  // period_editable false: Change Company Name (the period panel shows but cannot change).
  TCompanyInfoSysPrd(Prompter& prompter, const CompanyProfileInput& preset, bool period_editable,
                     QWidget* parent = nullptr);
  CompanyProfileInput Input() const;

 public slots:
  void btnOkClick();

 private:
  bool period_editable_;
  QLineEdit* company_;
  QLineEdit* address1_;
  QLineEdit* address2_;
  FiscalPeriodFields* period_;
};

class TfmysqlResetSys : public QDialog {
  Q_OBJECT
 public:
  TfmysqlResetSys(const std::string& current_label, const Date& start, const Date& end,
                  QWidget* parent = nullptr);
  std::pair<Date, Date> Dates() const;

 private:
  FiscalPeriodFields* period_;
};

class QtCompanyProfileDialogs : public CompanyProfileDialogs {
 public:
  explicit QtCompanyProfileDialogs(Prompter& prompter, QWidget* parent = nullptr)
      : prompter_(prompter), parent_(parent) {}
  void SetParentWindow(QWidget* parent) { parent_ = parent; }

  std::optional<CompanyProfileInput> EditCompanyProfile(const CompanyProfileInput& preset,
                                                        bool period_editable) override;
  std::optional<std::pair<Date, Date>> EditResetPeriod(const std::string& current_label,
                                                       const Date& start,
                                                       const Date& end) override;

 private:
  Prompter& prompter_;
  QPointer<QWidget> parent_;
};

}  // namespace tolvek
