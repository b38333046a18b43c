#pragma once
// The entry screen of a customer or vendor over the core's PartyEntry: the id above the
// side's tabs, on the shared entry frame. What the sides share (the contact page, account
// fields with their picker, tax code, currency and terms lists, editability, the caption of
// a new record) is here; each side lays out its own tabs (`TfCust_In`, `TfVendor_In`).
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "core/documents/PartyEntry.h"
#include "core/program/Session.h"
#include "ui/forms/EntryFrame.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace tolvek {

class DataGrid;

class TfPartyEntry : public TfEntryFrame {
  Q_OBJECT
 public:
  PartyEntry& PartyModel() { return *model_; }
  QTabWidget* Tabs() const { return tabs_; }
  DataGrid* ContactGrid() const { return contacts_; }

 public slots:
  void NewContactClick();
  void EditContactClick();
  void DeleteContactClick();

 signals:
  // A party was saved or deleted (the list reloads).
  void partiesChanged();

 protected:
  TfPartyEntry(std::unique_ptr<PartyEntry> model, Session& session, Prompter& prompter,
               QWidget* parent);

  // The side's tabs, in order; called once by Build().
  virtual void BuildPages() = 0;
  // The side's own code lists and editability.
  virtual void FillSideLists() {}
  virtual void UpdateSideEditability() {}
  // Builds the body, binds the fields and shows the first record; the side's constructor
  // calls it last.
  void Build();

  // A line edit per row: caption, control name, characters.
  struct LineRow {
    const char* caption;
    const char* name;
    int length;
  };

  QWidget* NewPage(const char* name);
  // Line edits made in the given order (Tab follows it) and laid out as rows.
  void AddLines(QGridLayout* grid, int row, int column, std::initializer_list<LineRow> lines);
  // The "Company" page's grid with its left column: Company, Address, City, State, Zip Code,
  // Country (rows 0 to 5).
  QGridLayout* CompanyColumn(QWidget* page);
  QLineEdit* Line(const char* name, int length, QWidget* parent);
  QComboBox* CodeBox(const char* name, QWidget* parent);
  QWidget* AccountField(const char* field, const char* button, QWidget* parent);
  QWidget* BuildContactPage();
  QCheckBox* ImplicitBox(QWidget* parent);
  QComboBox* CurrencyBox(QWidget* parent);
  // Fills a combo box with codes, its signals blocked.
  static void FillBox(QComboBox* box, const std::vector<PartyChoice>& choices);
  // Label + control rows into a grid from `row` on, in columns `column` and `column` + 1.
  static void AddRows(QGridLayout* grid, int row, int column,
                      std::initializer_list<std::pair<const char*, QWidget*>> rows);

  void FocusFirstField() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  Session& session_;
  Prompter& prompter_;
  QTabWidget* tabs_ = nullptr;
  QComboBox* tax_code_ = nullptr;
  QComboBox* currency_ = nullptr;
  QComboBox* terms_ = nullptr;

 private:
  void FillLists();
  void RecordShown();
  void ShowCaption();
  void ShowContacts();
  void UpdateEditability();

  std::unique_ptr<PartyEntry> model_;
  QLineEdit* id_ = nullptr;
  QCheckBox* implicit_ = nullptr;
  QLineEdit* dp_account_ = nullptr;
  QPushButton* dp_button_ = nullptr;
  DataGrid* contacts_ = nullptr;
};

}  // namespace tolvek
