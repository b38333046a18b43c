/*
 * Writes reports as CSV and JSON, either from a whole report held in memory or streamed from a
 * paged report. CSV is the flattened table with a leading column naming each row's band kind. JSON
 * is a head object with the title lines and column definitions, a body of nested groups and
 * details, and an optional summary. The streamed JSON has the same shape but places each group's
 * row count after its body. The file also holds CSV field quoting, the formula guard for text
 * fields and JSON string escaping.
 */
#include "core/report/ReportText.h"

#include <cstdio>
#include <ostream>

#include "core/report/ReportFlow.h"
#include "core/report/ReportTable.h"
#include "core/report/ReportStream.h"

namespace tolvek {
namespace {

const char* KindName(CellKind kind) {
  switch (kind) {
    case CellKind::Text: return "text";
    case CellKind::Number: return "number";
    case CellKind::Date: return "date";
  }
  return "text";
}

std::string JsonValue(const CellValue& value) {
  // Empty cells become null; every other value, numbers and dates included, is written as its
  // plain text inside a JSON string.
  return value.IsEmpty() ? std::string("null") : JsonString(value.PlainText());
}

std::string JsonTotals(const Report& report, const FlowBand& band) {
  std::string out = "{";
  for (size_t i = 0; i < band.totals.size(); ++i) {
    if (i > 0) out += ",";
    // Totals are keyed by column name and written as decimal strings, not JSON numbers.
    out += JsonString(report.columns[band.totals[i].first].name) + ":" +
           JsonString(band.totals[i].second.ToString());
  }
  return out + "}";
}

std::string JsonRow(const Report& report, const CellRow& cells) {
  static const CellValue kEmpty;
  std::string out = "{";
  // Every column, visible or not, appears in each row; cells missing from a short row are null.
  for (size_t c = 0; c < report.columns.size(); ++c) {
    if (c > 0) out += ",";
    out += JsonString(report.columns[c].name) + ":" + JsonValue(c < cells.size() ? cells[c] : kEmpty);
  }
  return out + "}";
}

std::string JsonColumns(const Report& report) {
  std::string out = "[";
  for (size_t c = 0; c < report.columns.size(); ++c) {
    const TableColumn& column = report.columns[c];
    if (c > 0) out += ",";
    out += "{\"name\":" + JsonString(column.name) + ",\"caption\":" + JsonString(column.caption) +
           ",\"kind\":\"" + KindName(column.kind) + "\",\"mask\":" + JsonString(column.mask) +
           ",\"visible\":" + (column.visible ? "true" : "false") + "}";
  }
  return out + "]";
}

// The body as nested arrays: a group is {"text", "level", "rows", "body", "footer"}, a
// detail row is {"row": {...}}.
std::string JsonBody(const Report& report, const std::vector<FlowBand>& flow) {
  std::string out = "[";
  // A stack with one flag per open array: a heading pushes, its footer pops, and the top flag
  // decides whether a comma goes before the next element.
  std::vector<bool> first{true};  // per open array: nothing written into it yet
  auto separator = [&] {
    if (!first.back()) out += ",";
    first.back() = false;
  };
  for (const FlowBand& band : flow) {
    switch (band.kind) {
      case FlowKind::GroupHeader:
        separator();
        out += "{\"text\":" + JsonString(band.text) + ",\"level\":" + std::to_string(band.level) +
               ",\"rows\":" + std::to_string(band.row_count) + ",\"body\":[";
        first.push_back(true);
        break;
      case FlowKind::Detail:
        separator();
        out += "{\"row\":" + JsonRow(report, report.rows[band.row]) + "}";
        break;
      case FlowKind::GroupFooter:
        // The footer closes the group's body array and its object, so each heading needs its
        // footer later in the flow for the brackets to balance.
        out += "],\"footer\":{\"label\":" + JsonString(band.text) + ",\"totals\":" +
               JsonTotals(report, band) + "}}";
        first.pop_back();
        break;
      case FlowKind::Summary:
        // The summary is written after the body, by ReportToJson.
        break;
    }
  }
  return out + "]";
}

// The title lines and the columns, up to the body.
std::string JsonHead(const Report& report) {
  std::string notes = "[";
  for (size_t i = 0; i < report.notes.size(); ++i) notes += (i ? "," : "") + JsonString(report.notes[i]);
  notes += "]";
  return "{\"title\":" + JsonString(report.title) + ",\"company\":" + JsonString(report.company) +
         ",\"heading\":" + JsonString(report.heading) + ",\"period_line\":" + JsonString(report.period_line) +
         ",\"notes\":" + notes + ",\"footer\":" + JsonString(report.footer_text) + ",\"orientation\":" +
         (report.orientation == PageOrientation::Portrait ? "\"portrait\"" : "\"landscape\"") +
         ",\"columns\":" + JsonColumns(report);
}

std::string CsvHeader(const std::vector<TableColumn>& columns) {
  // The first field, "band", heads the kind column; the other columns are headed by their
  // captions, not their names.
  std::string out = "band";
  for (const TableColumn& column : columns) out += "," + CsvTextField(column.caption);
  return out + "\r\n";
}

std::string CsvLine(FlowKind kind, const CellRow& cells) {
  std::string out = FlowKindName(kind);
  for (const CellValue& cell : cells)
    out += "," + (cell.IsText() ? CsvTextField(cell.Text()) : CsvField(cell.PlainText()));
  return out + "\r\n";
}

}  // namespace

std::string CsvField(const std::string& text) {
  // Quotes a field holding a comma, quote or line break, or one starting or ending with a space,
  // and doubles inner quotes: a,b becomes "a,b" and say "hi" becomes "say ""hi""".
  const bool quote = text.find_first_of(",\"\r\n") != std::string::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string CsvTextField(const std::string& text) {
  const bool formula =
      !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
  return CsvField(formula ? "'" + text : text);
}

std::string JsonString(const std::string& text) {
  std::string out = "\"";
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string ReportToCsv(const Report& report) {
  const FlatReport flat = FlattenReport(report);
  std::string out = CsvHeader(flat.table.columns);
  // FlattenReport pushes one kind per row, so kinds and rows have the same length.
  for (size_t r = 0; r < flat.table.rows.size(); ++r) out += CsvLine(flat.kinds[r], flat.table.rows[r]);
  return out;
}

std::string ReportToJson(const Report& report) {
  const std::vector<FlowBand> flow = BuildReportFlow(report);
  std::string out = JsonHead(report) + ",\"body\":" + JsonBody(report, flow);
  // Each summary band found in the flow adds a summary key after the body.
  for (const FlowBand& band : flow) {
    if (band.kind == FlowKind::Summary) {
      out += ",\"summary\":{\"label\":" + JsonString(band.text) + ",\"totals\":" + JsonTotals(report, band) + "}";
    }
  }
  return out + "}\n";
}

void WriteCsv(PagedReport& report, std::ostream& out) {
  std::vector<TableColumn> columns;
  // Only visible columns head the file, matching the cells FlatRow produces.
  for (size_t c : report.definition.VisibleColumns()) columns.push_back(report.definition.columns[c]);
  out << CsvHeader(columns);
  ForEachFlatRow(report, [&out](FlowKind kind, size_t, const CellRow& cells) { out << CsvLine(kind, cells); });
}

// The body is written as the bands come; a group's row count follows its body, since it is
// known only at its end.
void WriteJson(PagedReport& report, std::ostream& out) {
  const Report& definition = report.definition;
  // Constructing the stream validates the definition, so an invalid one throws before the head is
  // written.
  FlowStream flow(definition);
  out << JsonHead(definition) << ",\"body\":[";
  std::vector<bool> first{true};
  auto separator = [&] {
    if (!first.back()) out << ",";
    first.back() = false;
  };
  // The summary arrives with the closing bands but belongs after the body array, so it is held
  // until that array is closed.
  std::string summary;
  report.source->Seek(SourceMark{});
  report.source->ReadToEnd();
  // The callback always answers true, so every row is read and the closing bands always arrive.
  StreamBands(*report.source, flow, [&](const std::vector<FlowBand>& bands, bool) {
    for (const FlowBand& band : bands) {
      switch (band.kind) {
        case FlowKind::GroupHeader:
          separator();
          out << "{\"text\":" << JsonString(band.text) << ",\"level\":" << band.level << ",\"body\":[";
          first.push_back(true);
          break;
        case FlowKind::Detail:
          separator();
          // Details read flow.Current(), the row the band was made from, since there is no table
          // to index with band.row.
          out << "{\"row\":" << JsonRow(definition, flow.Current()) << "}";
          break;
        case FlowKind::GroupFooter:
          out << "],\"rows\":" << band.row_count << ",\"footer\":{\"label\":" << JsonString(band.text)
              << ",\"totals\":" << JsonTotals(definition, band) << "}}";
          first.pop_back();
          break;
        case FlowKind::Summary:
          summary = ",\"summary\":{\"label\":" + JsonString(band.text) + ",\"totals\":" +
                    JsonTotals(definition, band) + "}";
          break;
      }
    }
    return true;
  });
  out << "]" << summary << "}\n";
}

}  // namespace tolvek
