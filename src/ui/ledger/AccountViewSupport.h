#pragma once
// Small pieces the chart of accounts views and the ledger report dialogs share: the rights
// of the logged-in user as the core models ask them, the house style and caption overrides
// of a form, and named buttons and labels.
#include <QString>

#include "core/program/CommandMap.h"
#include "core/program/Session.h"

class QLabel;
class QPushButton;
class QWidget;

namespace tolvek {

// The logged-in user's rights, asked through the session's users service.
RightCheck SessionRights(Session& session);

// ApplyFormDefaults over the session's customization store; a form whose overrides cannot be
// read keeps its own captions and stays fully usable.
void ApplySessionFormDefaults(QWidget* form, Session& session);

QPushButton* NamedButton(const QString& caption, const char* name, QWidget* parent);
QLabel* NamedLabel(const QString& caption, const char* name, QWidget* parent);

}  // namespace tolvek
