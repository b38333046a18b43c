#pragma once
// The vocabulary of the document printer: for each document kind (known by its template id,
// the start of its template files' names) the datasets a template may bind to and their
// fields. The designer's field list shows them; loading a template checks its fields
// against them; the preview fills them with sample values.
#include <string>
#include <string_view>
#include <vector>

#include "core/printing/PrintData.h"

namespace tolvek {

enum class PrintFieldType { Text, Number, Date };

struct PrintFieldInfo {
  std::string name;
  PrintFieldType type = PrintFieldType::Text;
};

struct PrintDatasetInfo {
  std::string name;
  bool lines = false;  // a dataset of lines: a detail band may repeat over it
  std::vector<PrintFieldInfo> fields;

  const PrintFieldInfo* Field(std::string_view field) const;
};

struct PrintKindInfo {
  std::string id;       // "cn_", "TRFUND_" ...
  std::string caption;  // "Credit Note" ...
  std::vector<PrintDatasetInfo> datasets;

  const PrintDatasetInfo* Dataset(std::string_view name) const;
};

// Every kind, in the order of the print flows.
const std::vector<PrintKindInfo>& PrintKinds();
// The kind of a template id, matched without regard to case; nullptr for an unknown one.
const PrintKindInfo* FindPrintKind(std::string_view id);
// The kind a template file belongs to by the start of its name (case-insensitive).
const PrintKindInfo* PrintKindOfFile(std::string_view file_name);

// Sample rows for every dataset of the kind (a few lines for line datasets), for the
// designer's preview before a real document is chosen.
PrintDataSource SamplePrintData(const PrintKindInfo& kind, size_t line_count = 4);

}  // namespace tolvek
