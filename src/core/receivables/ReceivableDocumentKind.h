#pragma once
// The receivable side's documents: the receivable invoice (`tipe` "1", module "arsal") and the
// credit note (`tipe` "2", module "arcn"), as rows of the shared document table.
#include "core/documents/DocumentKind.h"

namespace tolvek {

const DocumentKind& InvoiceKind();
const DocumentKind& CreditNoteKind();

}  // namespace tolvek
