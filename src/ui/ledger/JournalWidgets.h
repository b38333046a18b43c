#pragma once
// Small pieces the ledger screens share: the rights check they are given, the amount editor
// of their grids, an editor with a lookup button for code cells, and the account and cost
// centre pickers opened from those buttons.
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/formats/NumberFormats.h"
#include "core/users/Users.h"
#include "core/ledger/PeriodLock.h"

class QLabel;
class QLineEdit;
class QTableView;
class QToolButton;

namespace tolvek {

// The users service's HasRight, each right asked of the server once for the life of the
// screen that holds the check.
RightCheck CachedRights(UserService& users);

// Edits the amount cells of a grid (model EditRole: the plain decimal text) in a DecimalEdit
// with the company's amount picture; a cell holding plain decimal text shows through the
// picture too.
class AmountDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  AmountDelegate(const NumberFormats& formats, QObject* parent);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
  QString displayText(const QVariant& value, const QLocale& locale) const override;

 private:
  NumberFormats formats_;
};

// A code field with a lookup button beside it ("..."): the button asks `lookup` for a code,
// starting from the typed text.
class LookupEdit : public QWidget {
  Q_OBJECT
 public:
  using Lookup = std::function<std::optional<std::string>(const std::string& typed)>;
  LookupEdit(Lookup lookup, QWidget* parent);
  QLineEdit* Edit() const { return edit_; }
  QToolButton* Button() const { return button_; }
  QString Text() const;
  void SetText(const QString& text);

 signals:
  // A code was chosen with the button.
  void chosen();
  // The focus went elsewhere (not to the lookup): the cell's edit is over.
  void focusLeft();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Lookup lookup_;
  bool picking_ = false;
  QLineEdit* edit_;
  QToolButton* button_;
};

// Edits a code cell in a LookupEdit (upper case); a code chosen with the button, or the
// focus leaving the field, hands the value over at once. `parent` is the grid.
class LookupDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  LookupDelegate(LookupEdit::Lookup lookup, QObject* parent);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;

 private:
  LookupEdit::Lookup lookup_;
};

// A row of totals under a grid: each total sits under its column, wherever the column is
// moved, sized or scrolled to; a caption stands left of the first one.
class GridTotals : public QWidget {
  Q_OBJECT
 public:
  GridTotals(QTableView* grid, const QString& caption, QWidget* parent);
  // A total under the grid's column, named for tests and the form customization.
  QLabel* AddTotal(int column, const char* name);
  void Place();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QTableView* grid_;
  QLabel* caption_;
  std::vector<std::pair<int, QLabel*>> totals_;
};

// The account picker "Lookup Perkiraan" (TfGLACCLookUp): the detail accounts, positioned on
// the first code that starts with `typed`. Answers the chosen code; nullopt on Cancel.
std::optional<std::string> PickAccount(Connection& db, const std::string& typed, QWidget* parent);

// The cost-centre lookup over the ledger's cost-centre list (detail, active ones).
std::optional<std::string> PickCostCentre(Result rows, const std::string& typed, QWidget* parent);

}  // namespace tolvek
