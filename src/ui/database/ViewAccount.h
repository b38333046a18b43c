#pragma once
// The account viewer `TfViewAccount`: a read-only list of the accounts of an account-list
// template (code, name, type, normal balance, report class and level), shown by the new
// company wizard's "View Account List".
#include <QDialog>
#include <vector>

#include "core/database/AccountTemplates.h"

class QTableWidget;

namespace tolvek {

class TfViewAccount : public QDialog {
  Q_OBJECT
 public:
  TfViewAccount(const std::vector<PreviewAccount>& accounts, QWidget* parent = nullptr);

 private:
  QTableWidget* grid_;
};

}  // namespace tolvek
