#include "ui/ledger/JournalWidgets.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "ui/forms/FieldEditors.h"
#include "ui/forms/LookupDialog.h"
#include "ui/base/QtText.h"
#include "ui/ledger/AccountPickerDialog.h"

namespace tolvek {

RightCheck CachedRights(UserService& users) {
  auto known = std::make_shared<std::map<std::pair<std::string, std::string>, bool>>();
  return [&users, known](const std::string& module, const std::string& right) {
    const auto key = std::make_pair(module, right);
    auto found = known->find(key);
    if (found == known->end()) found = known->emplace(key, users.HasRight(module, right)).first;
    return found->second;
  };
}

// ---- amounts ----

AmountDelegate::AmountDelegate(const NumberFormats& formats, QObject* parent)
    : QStyledItemDelegate(parent), formats_(formats) {}

QWidget* AmountDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex&) const {
  auto* edit = new DecimalEdit(parent);
  edit->setObjectName(QStringLiteral("edtAmount"));
  edit->SetPicture(formats_.amount_format, formats_.DecimalsForTag(0));
  edit->setFrame(false);
  return edit;
}

void AmountDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* edit = static_cast<DecimalEdit*>(editor);
  edit->SetValue(Decimal::ParseOrZero(ToStdString(index.data(Qt::EditRole).toString())));
  edit->selectAll();
}

void AmountDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
  auto* edit = static_cast<DecimalEdit*>(editor);
  // Text that does not read as a number keeps the last value, as the field itself does.
  const std::optional<Decimal> typed = DecimalEdit::ParseTyped(edit->text());
  const Decimal value = typed ? *typed : edit->Value();
  model->setData(index, ToQString(value.ToString()), Qt::EditRole);
}

QString AmountDelegate::displayText(const QVariant& value, const QLocale& locale) const {
  const QString text = value.toString();
  if (const std::optional<Decimal> plain = Decimal::TryParse(ToStdString(text)))
    return ToQString(formats_.FormatAmount(*plain));
  return QStyledItemDelegate::displayText(value, locale);
}

// ---- code cells with a lookup button ----

LookupEdit::LookupEdit(Lookup lookup, QWidget* parent)
    : QWidget(parent), lookup_(std::move(lookup)) {
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("edtCode"));
  edit_->setFrame(false);
  ForceUpperCase(edit_);
  button_ = new QToolButton(this);
  button_->setObjectName(QStringLiteral("btnLookup"));
  button_->setText(QStringLiteral("..."));
  button_->setFocusPolicy(Qt::NoFocus);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(edit_, 1);
  layout->addWidget(button_);
  setFocusProxy(edit_);
  edit_->installEventFilter(this);
  connect(button_, &QToolButton::clicked, this, [this] {
    if (!lookup_) return;
    picking_ = true;
    std::optional<std::string> code = lookup_(ToStdString(edit_->text()));
    picking_ = false;
    edit_->setFocus();
    if (code) {
      edit_->setText(ToQString(*code));
      emit chosen();
    }
  });
}

// The inner field has the focus, so the grid never sees the editor lose it: tell it.
bool LookupEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::FocusOut && !picking_ && isVisible()) {
    QWidget* now = QApplication::focusWidget();
    if (now != nullptr && !isAncestorOf(now) && now != this) emit focusLeft();
  }
  return QWidget::eventFilter(watched, event);
}

QString LookupEdit::Text() const { return edit_->text(); }
void LookupEdit::SetText(const QString& text) { edit_->setText(text); }

LookupDelegate::LookupDelegate(LookupEdit::Lookup lookup, QObject* parent)
    : QStyledItemDelegate(parent), lookup_(std::move(lookup)) {}

QWidget* LookupDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex& index) const {
  auto* editor = new LookupEdit(lookup_, parent);
  auto* self = const_cast<LookupDelegate*>(this);
  const QPersistentModelIndex at(index);
  auto finish = [self, editor, at] {
    // The view may have closed the editor already (Enter, Tab, another cell).
    auto* view = qobject_cast<QAbstractItemView*>(self->parent());
    if (view != nullptr && view->indexWidget(at) != editor) return;
    emit self->commitData(editor);
    emit self->closeEditor(editor, QAbstractItemDelegate::NoHint);
  };
  connect(editor, &LookupEdit::chosen, self, finish);
  connect(editor, &LookupEdit::focusLeft, self, finish);
  return editor;
}

void LookupDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* edit = static_cast<LookupEdit*>(editor);
  edit->SetText(index.data(Qt::EditRole).toString());
  edit->Edit()->selectAll();
}

void LookupDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
  model->setData(index, static_cast<LookupEdit*>(editor)->Text(), Qt::EditRole);
}

// ---- totals under a grid ----

GridTotals::GridTotals(QTableView* grid, const QString& caption, QWidget* parent)
    : QWidget(parent), grid_(grid) {
  setObjectName(QStringLiteral("pnlTotals"));
  setFixedHeight(fontMetrics().height() + 10);
  caption_ = new QLabel(caption, this);
  caption_->setObjectName(QStringLiteral("lblTotal"));
  caption_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QHeaderView* header = grid_->horizontalHeader();
  connect(header, &QHeaderView::sectionResized, this, &GridTotals::Place);
  connect(header, &QHeaderView::sectionMoved, this, &GridTotals::Place);
  connect(header, &QHeaderView::geometriesChanged, this, &GridTotals::Place);
  connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &GridTotals::Place);
}

QLabel* GridTotals::AddTotal(int column, const char* name) {
  auto* label = new QLabel(this);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setStyleSheet(QStringLiteral(
      "QLabel { border: 1px solid #b8c6d8; background: #f4f7fb; padding-right: 4px; }"));
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  totals_.emplace_back(column, label);
  Place();
  return label;
}

void GridTotals::Place() {
  QHeaderView* header = grid_->horizontalHeader();
  const int height = this->height() - 2;
  int first = -1;
  for (const auto& [column, label] : totals_) {
    const QPoint at =
        grid_->viewport()->mapToGlobal(QPoint(header->sectionViewportPosition(column), 0));
    const int x = mapFromGlobal(at).x();
    label->setGeometry(x, 1, header->sectionSize(column), height);
    label->setVisible(!grid_->isColumnHidden(column));
    if (first < 0 || x < first) first = x;
  }
  if (first >= 0) caption_->setGeometry(std::max(0, first - 90), 1, 84, height);
}

void GridTotals::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Place();
}

void GridTotals::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The grid's columns settle once the window is laid out.
  QTimer::singleShot(0, this, &GridTotals::Place);
}

// ---- pickers ----

namespace {

std::optional<std::string> Pick(const LookupSpec& spec, std::vector<LookupChoice> rows,
                                const std::string& typed, QWidget* parent) {
  LookupDialog dialog(spec, std::move(rows), parent);
  if (auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("grdLookup"))) {
    grid->hideColumn(2);
    grid->resizeColumnsToContents();
  }
  dialog.PositionOn(ToQString(typed));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const std::optional<LookupChoice> chosen = dialog.Chosen();
  if (!chosen) return std::nullopt;
  return chosen->data1;
}

}  // namespace

std::optional<std::string> PickAccount(Connection& db, const std::string& typed, QWidget* parent) {
  return TfGLACCLookUp::Choose(db, typed, parent);
}

std::optional<std::string> PickCostCentre(Result rows, const std::string& typed, QWidget* parent) {
  std::vector<LookupChoice> choices;
  for (Row row : rows)
    choices.push_back({row.Int("becreff"), row.Text("costid"), row.Text("costdesc"), {}});
  const LookupSpec spec{{}, "lookup cost center", "cost id", "description", {}};
  return Pick(spec, std::move(choices), typed, parent);
}

}  // namespace tolvek
