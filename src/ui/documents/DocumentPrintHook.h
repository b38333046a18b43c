#pragma once
// The print commands of the document screens of customers and vendors (credit notes, bills,
// debit notes): "Print Template", the "Print" menu of template titles and "Print Batch". They
// belong to the printing views, which sit above the document screens: the printing views
// install their connector here at start-up (ui/printing/PartyDocumentPrinting.h); a document
// screen calls ConnectDocumentPrintCommands when it builds its menus. Without a connector the
// commands stay disabled.
#include <QMenu>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/base/Prompter.h"

class QAction;

namespace tolvek {

class Session;

struct DocumentPrintCommands {
  QAction* print_template = nullptr;
  QMenu* print_menu = nullptr;
  QAction* print_batch = nullptr;  // none on screens without a batch
};

// What the commands ask of the screen: the record number of the shown document (nullopt: no
// saved document), the save of a pending edit before a print (false: refused, nothing printed),
// and what to do after a print.
struct DocumentPrintScreen {
  std::function<std::optional<int64_t>()> current;
  std::function<bool()> save_pending;
  std::function<void()> printed;
};

// `template_id` is the kind's ("cn_", "apbuy_", "apdn_").
using DocumentPrintingConnector =
    std::function<void(const std::string& template_id, const DocumentPrintCommands& commands, QWidget* owner,
                       Session& session, Prompter& prompter, DocumentPrintScreen screen)>;

void SetDocumentPrintingConnector(DocumentPrintingConnector connector);

// Connects the commands through the installed connector, or disables them.
void ConnectDocumentPrintCommands(const std::string& template_id, const DocumentPrintCommands& commands,
                                  QWidget* owner, Session& session, Prompter& prompter, DocumentPrintScreen screen);

}  // namespace tolvek
