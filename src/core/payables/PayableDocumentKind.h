#pragma once
// The payable side's documents: the bill (`tipe` "1", module "apbuy") and the debit note
// (`tipe` "2", module "apdn"), as rows of the shared document table.
#include "core/documents/DocumentKind.h"

namespace tolvek {

const DocumentKind& BillKind();
const DocumentKind& DebitNoteKind();

}  // namespace tolvek
