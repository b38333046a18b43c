/*
 * Adapts the session to the shapes the ledger views need: a rights check as a callable, form
 * defaults read from the customization store, and buttons and labels that carry object names.
 */
#include "ui/ledger/AccountViewSupport.h"

#include <QLabel>
#include <QPushButton>
#include <exception>

#include "core/forms/FormCustomization.h"
#include "ui/forms/FormCustomizer.h"

namespace tolvek {

RightCheck SessionRights(Session& session) {
  UserService& users = session.Users();
  // Captures the users service by reference, so the callable must not outlive the session.
  return [&users](const std::string& module, const std::string& right) { return users.HasRight(module, right); };
}

void ApplySessionFormDefaults(QWidget* form, Session& session) {
  try {
    UserService& users = session.Users();
    FormCustomization store(session.Main().Db(), session.Main().State(), session.Formats(),
                            [&users] { return users.IsServiceLogin(); });
    ApplyFormDefaults(form, store);
  } catch (const std::exception&) {
    // Without its customized captions the form is still fully usable.
  }
}

QPushButton* NamedButton(const QString& caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  // Auto-default is off so that Enter does not press this button.
  button->setAutoDefault(false);
  return button;
}

QLabel* NamedLabel(const QString& caption, const char* name, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

}  // namespace tolvek
